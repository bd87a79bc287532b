#pragma once

#include <string>

#include <rapidjson/document.h>

// Reading JSON files for the asset code and the entity files.
namespace JsonFile {

// The whole file as bytes; false when it cannot be opened or read. The path
// may use '\' as separator.
bool readText(const std::string& path, std::string& text);

// Parses text as one JSON document. A leading UTF-8 byte order mark is
// skipped, embedded NUL bytes are parsed as data, and the parser does not
// recurse, so deeply nested input cannot exhaust the stack. False on a parse
// error (the document then says which and where).
bool parse(const std::string& text, rapidjson::Document& document);

// Parses raw bytes the same way.
bool parse(const char* data, std::size_t size, rapidjson::Document& document);

// Writes the value pretty-printed (four blanks a level) to the file,
// truncating it. False when the file cannot be opened or written.
bool writePretty(const std::string& path, const rapidjson::Value& value);

// The value pretty-printed, as text.
std::string toPrettyText(const rapidjson::Value& value);

// The first member of that name of an object value; nullptr when the value is
// not an object or has no such member.
const rapidjson::Value* member(const rapidjson::Value& object, const char* name);

// The member when it is a string, else nullptr.
const rapidjson::Value* stringMember(const rapidjson::Value& object, const char* name);

// A float from a JSON number: the double narrowed to the nearest float, or
// an infinity of its sign for magnitudes beyond the float range.
float toFloat(double value);

}  // namespace JsonFile
