/*
 * Thin helpers over rapidjson for reading, parsing and writing JSON files and for looking up
 * members. Every path goes through Platform::nativePath before a stream is opened. Both streams
 * use binary mode, so line endings pass through untranslated.
 */
#include "core/config/json_file.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "core/platform/path.h"

namespace JsonFile {

bool readText(const std::string& path, std::string& text) {
    std::ifstream in(Platform::nativePath(path), std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file still succeeds with empty text, since only the input stream's bad bit is
    // checked. The caller's text is assigned only on success.
    if (in.bad()) return false;
    text = buffer.str();
    return true;
}

bool parse(const char* data, std::size_t size, rapidjson::Document& document) {
    // The size check keeps the mark test from reading past a buffer shorter than three bytes.
    if (size >= 3 && static_cast<unsigned char>(data[0]) == 0xEF && static_cast<unsigned char>(data[1]) == 0xBB &&
        static_cast<unsigned char>(data[2]) == 0xBF) {
        data += 3;
        size -= 3;
    }
    document.Parse<rapidjson::kParseIterativeFlag>(data, size);
    return !document.HasParseError();
}

bool parse(const std::string& text, rapidjson::Document& document) {
    return parse(text.data(), text.size(), document);
}

std::string toPrettyText(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 4);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool writePretty(const std::string& path, const rapidjson::Value& value) {
    const std::string text = toPrettyText(value);
    // Opening truncates the file before any byte is written. The flush makes buffered write errors
    // show in the stream state that is returned.
    std::ofstream out(Platform::nativePath(path), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

const rapidjson::Value* stringMember(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* value = member(object, name);
    return value && value->IsString() ? value : nullptr;
}

float toFloat(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // 1e39 becomes +infinity and -1e39 becomes -infinity, while 0.1 becomes the nearest float.
    if (value > kMax) return std::numeric_limits<float>::infinity();
    if (value < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

}  // namespace JsonFile
