/*
 * Reads and writes the scene list, which maps game-state ids to the JSON files of each scene by
 * role. parse checks the document shape, reads each member name as an integer id, and merges every
 * string role into the table. read loads a file and hands its text to parse. write builds the same
 * one-element "scenes" layout back from the table.
 */
#include "render/assets/scene_list.h"

#include <climits>
#include <iostream>
#include <optional>

#include "render/assets/asset_log.h"
#include "core/config/json_file.h"

namespace SceneList {

namespace {

// The member name as std::stoi reads it: leading white space, an optional
// sign, then at least one decimal digit; trailing text is ignored. Nothing
// when there is no number or it does not fit an int.
std::optional<int> leadingInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    // Consumes at most one sign and remembers whether it was a minus.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t firstDigit = i;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Stopping once the value passes INT_MAX + 1 (2147483648, the size of INT_MIN) keeps
        // "-2147483648" accepted. The value before the check is at most 21474836489, so the long
        // long cannot overflow.
        if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    // No digit after the blanks and sign, as in "", "-" or "abc", gives nothing.
    if (i == firstDigit) return std::nullopt;
    if (negative) value = -value;
    // Here "2147483648" without a minus is rejected, while its negative passed the loop and fits.
    if (value > INT_MAX || value < INT_MIN) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

bool parse(const char* data, std::size_t size, const std::string& name, ScenePathTable& table) {
    rapidjson::Document document;
    // A root that parses but is not an object, such as an array, is rejected before any member
    // lookup.
    if (!JsonFile::parse(data, size, document) || !document.IsObject()) {
        AssetLog::errorAndInfo("Invalid .json format in reading Asset Manager: " + name);
        return false;
    }
    const rapidjson::Value* scenes = JsonFile::member(document, "scenes");
    if (!scenes || !scenes->IsArray()) {
        std::cout << "Failed to find 'scenes' or 'scenes' is not an array." << std::endl;
        return false;
    }
    if (scenes->Empty()) {
        AssetLog::error("The scene list " + name + " has an empty 'scenes' array; no scene is known");
        return false;
    }
    // Any further elements of "scenes" are ignored.
    const rapidjson::Value& states = (*scenes)[0];
    if (!states.IsObject()) {
        AssetLog::error("The first element of 'scenes' in " + name + " is not an object; no scene is known");
        return false;
    }
    for (const auto& state : states.GetObject()) {
        const std::string idText(state.name.GetString());
        const std::optional<int> id = leadingInt(idText);
        if (!id) {
            AssetLog::error("Scene id \"" + idText + "\" in " + name + " is not a number; the entry is skipped");
            continue;
        }
        if (!state.value.IsObject()) {
            AssetLog::error("Scene " + idText + " in " + name + " is not an object of file paths; skipped");
            continue;
        }
        // The conversion keeps the value modulo 256, so "256" maps to state 0 and "-1" to state
        // 255.
        const auto key = static_cast<unsigned char>(*id);
        // Whether the id existed is taken before operator[] inserts it, so the erase below removes
        // only entries this call created.
        const bool known = table.count(key) != 0;
        auto& roles = table[key];
        for (const auto& role : state.value.GetObject()) {
            const std::string roleName(role.name.GetString());
            if (!role.value.IsString()) {
                AssetLog::error("Scene " + idText + " role \"" + roleName + "\" in " + name +
                                " is not a string; skipped");
                continue;
            }
            // A role already held for this id is overwritten; roles the file does not mention
            // stay.
            roles[roleName] = role.value.GetString();
        }
        // An id without any usable role leaves no entry behind.
        if (!known && roles.empty()) table.erase(key);
    }
    return true;
}

bool read(const std::string& path, ScenePathTable& table) {
    std::string text;
    if (!JsonFile::readText(path, text)) {
        AssetLog::errorAndInfo("Unable to load .json asset file: " + path);
        return false;
    }
    // The path doubles as the file's name in parse's reports.
    return parse(text.data(), text.size(), path, table);
}

bool write(const std::string& path, const ScenePathTable& table) {
    rapidjson::Document document(rapidjson::kObjectType);
    auto& allocator = document.GetAllocator();
    rapidjson::Value states(rapidjson::kObjectType);
    for (const auto& [id, roles] : table) {
        rapidjson::Value files(rapidjson::kObjectType);
        for (const auto& [role, file] : roles) {
            files.AddMember(rapidjson::Value(role.c_str(), allocator), rapidjson::Value(file.c_str(), allocator),
                            allocator);
        }
        // The id is promoted to int for std::to_string, so it is written as decimal "0" to "255",
        // which parse reads back to the same key.
        states.AddMember(rapidjson::Value(std::to_string(id).c_str(), allocator), files, allocator);
    }
    rapidjson::Value scenes(rapidjson::kArrayType);
    // Everything goes into the single first element, the only one parse reads.
    scenes.PushBack(states, allocator);
    document.AddMember("scenes", scenes, allocator);
    if (!JsonFile::writePretty(path, document)) {
        AssetLog::error("failed to open output file for writing: " + path);
        return false;
    }
    return true;
}

}  // namespace SceneList
