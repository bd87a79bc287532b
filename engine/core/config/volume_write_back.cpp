#include "core/config/volume_write_back.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

bool writeVolumeBack(const std::string& path, float volume) {
    std::ifstream in(path);
    if (!in.is_open()) {
        std::cerr << "Failed to open input file." << std::endl;
        return false;
    }
    // JSON carries no meaning in line breaks, so the lines are joined as they
    // are read.
    std::string text;
    for (std::string line; std::getline(in, line);) {
        text += line;
    }
    in.close();

    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError()) {
        std::cerr << "Failed to parse JSON." << std::endl;
        return false;
    }
    if (doc.IsObject()) {
        auto it = doc.FindMember("defaultVol");
        if (it != doc.MemberEnd()) {
            it->value.SetDouble(static_cast<double>(volume));
        }
    }

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc.Accept(writer);

    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc | std::ios::binary);
        if (!out.is_open()) {
            std::cerr << "Failed to open output file." << std::endl;
            return false;
        }
        out.write(buffer.GetString(), static_cast<std::streamsize>(buffer.GetSize()));
        out.close();
        if (!out) {
            std::cerr << "Failed to open output file." << std::endl;
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::cerr << "Failed to open output file." << std::endl;
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
