#include "core/config/serialization.h"

#include <fstream>
#include <iostream>

#include <rapidjson/ostreamwrapper.h>
#include <rapidjson/prettywriter.h>

#include "core/config/json_file.h"

rapidjson::Value Serialization::serialize(rapidjson::Document::AllocatorType&) const {
    return rapidjson::Value();
}

int Serialization::deserialize(const rapidjson::Value&) { return 0; }

void Serialization::saveFile(Serialization& source, const std::string& path) {
    rapidjson::Document doc;
    rapidjson::Value value = source.serialize(doc.GetAllocator());
    doc.CopyFrom(value, doc.GetAllocator());
    std::ofstream out(path, std::ios::trunc);
    if (!out.is_open()) {
        std::cerr << "Failed to open the file for saving: " << path << "\n";
        return;
    }
    rapidjson::OStreamWrapper wrapper(out);
    rapidjson::PrettyWriter<rapidjson::OStreamWrapper> writer(wrapper);
    writer.SetIndent(' ', 4);
    doc.Accept(writer);
}

// Read through the same reader as the asset and entity files: a byte order
// mark is accepted, and the parse does not recurse, so a deeply nested file
// cannot exhaust the stack.
int Serialization::loadFile(Serialization& target, const std::string& path) {
    std::string text;
    if (!JsonFile::readText(path, text)) {
        std::cerr << "Failed to open the file for loading: " << path << "\n";
        return 0;
    }
    rapidjson::Document doc;
    if (!JsonFile::parse(text, doc)) {
        std::cerr << "Failed to parse the JSON content from: " << path << "\n";
        return 0;
    }
    int result = target.deserialize(doc);
    return result > 0 ? result : 0;
}
