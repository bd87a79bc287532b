/*
 * Reads and writes music lists that pair music keys with file paths and loop flags. savePathFor
 * derives where a list is saved. write emits both tables in key order, and read merges a list's
 * entries into the tables, reporting each failure on standard error.
 */
#include "render/assets/music_list.h"

#include "render/assets/asset_log.h"
#include "core/config/json_file.h"

namespace MusicList {

std::string savePathFor(const std::string& file) {
    std::string path = file;
    const std::size_t separator = path.find_last_of("\\/");
    // The separator found is reused, so "a\\b.json" gains "bgm\\" and "a/b.json" gains "bgm/". A
    // path with no separator gets no folder: "forest.json" becomes "forest_bgm.json".
    if (separator != std::string::npos) path.insert(separator + 1, std::string("bgm") + path[separator]);
    // The search runs after the folder insert, and "bgm" cannot contain ".json", so the position
    // still points into the file name.
    const std::size_t extension = path.rfind(".json");
    if (extension != std::string::npos) path.insert(extension, "_bgm");
    return path;
}

bool write(const std::string& path, const AssetPathTable& paths, const AssetFlagTable& loops) {
    rapidjson::Document document(rapidjson::kObjectType);
    auto& allocator = document.GetAllocator();
    rapidjson::Value list(rapidjson::kArrayType);
    for (const auto& [key, file] : paths) {
        const auto loop = loops.find(key);
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("key", rapidjson::Value(key.c_str(), allocator), allocator);
        entry.AddMember("path", rapidjson::Value(file.c_str(), allocator), allocator);
        // A key with no entry in the loop table is written with false.
        entry.AddMember("loop", loop != loops.end() && loop->second, allocator);
        list.PushBack(entry, allocator);
    }
    document.AddMember("bgms", list, allocator);
    if (!JsonFile::writePretty(path, document)) {
        AssetLog::error("Failed to open the file for saving: " + path);
        return false;
    }
    return true;
}

bool read(const std::string& path, AssetPathTable& paths, AssetFlagTable& loops) {
    std::string text;
    if (!JsonFile::readText(path, text)) {
        AssetLog::error("Failed to open the file: " + path);
        return false;
    }
    rapidjson::Document document;
    if (!JsonFile::parse(text, document)) {
        AssetLog::error("Music list " + path + " is not valid JSON; nothing is read");
        return false;
    }
    const rapidjson::Value* list = JsonFile::member(document, "bgms");
    if (!list || !list->IsArray()) {
        AssetLog::error("Music list " + path + " has no \"bgms\" array; nothing is read");
        return false;
    }
    // Tables are not cleared first. A key already present, or repeated later in the same list, is
    // overwritten by the last entry read.
    for (const rapidjson::Value& entry : list->GetArray()) {
        const rapidjson::Value* key = JsonFile::stringMember(entry, "key");
        const rapidjson::Value* file = JsonFile::stringMember(entry, "path");
        if (!key || !file) {
            AssetLog::error("Music list " + path + ": an entry without string \"key\" and \"path\" is skipped");
            continue;
        }
        const rapidjson::Value* loop = JsonFile::member(entry, "loop");
        const std::string keyText(key->GetString());
        paths[keyText] = file->GetString();
        // Only the JSON literal true counts: a missing "loop", 1 or "true" all store false.
        loops[keyText] = loop && loop->IsTrue();
    }
    return true;
}

}  // namespace MusicList
