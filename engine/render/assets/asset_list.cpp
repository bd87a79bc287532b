/*
 * Builds the asset manager's path tables by kind, either from a JSON asset list or by listing
 * fixed folders. parse checks the document root, then readMember fills one table per member; read
 * only puts file reading in front of parse. scanFolders runs scanFolder on each folder, and
 * scanFolder keys every entry by that kind's rule in keyOf. Every table write replaces an earlier
 * value of the same key, so the last source or entry wins.
 */
#include "render/assets/asset_list.h"

#include <filesystem>
#include <system_error>

#include "core/platform/path.h"
#include "render/assets/asset_log.h"
#include "core/config/json_file.h"

namespace AssetList {

namespace {

// Reads the entries of one member ("texture", ...) into its table.
void readMember(const rapidjson::Value& root, const char* member, const std::string& name, AssetPathTable& table,
                AssetFlagTable* loops) {
    const rapidjson::Value* list = JsonFile::member(root, member);
    // A missing member is not an error and is passed over without a report.
    if (!list) return;
    if (!list->IsArray()) {
        AssetLog::error(std::string("Asset list ") + name + ": \"" + member + "\" is not an array; skipped");
        return;
    }
    rapidjson::SizeType index = 0;
    for (const rapidjson::Value& entry : list->GetArray()) {
        // The index advances for every entry, skipped ones included, so a report names the entry's
        // position in the array.
        const rapidjson::SizeType at = index++;
        const rapidjson::Value* key = JsonFile::stringMember(entry, "key");
        const rapidjson::Value* path = JsonFile::stringMember(entry, "path");
        if (!key || !path) {
            AssetLog::error("Asset list " + name + ": entry " + std::to_string(at) + " of \"" + member +
                            "\" has no string \"key\" and \"path\"; skipped");
            continue;
        }
        const std::string keyText(key->GetString());
        // Assigning through operator[] lets a later entry with the same key replace an earlier
        // one.
        table[keyText] = Platform::nativePath(path->GetString());
        if (loops) {
            // Only the sound member passes loops; a missing or non-bool "loop" leaves any flag
            // already stored for that key unchanged.
            const rapidjson::Value* loop = JsonFile::member(entry, "loop");
            if (loop && loop->IsBool()) (*loops)[keyText] = loop->GetBool();
        }
    }
}

// Which part of a file name becomes its key; see keyOf.
enum class KeyRule { Stem, NoDots, WholeName };

std::string keyOf(const std::filesystem::path& file, KeyRule rule) {
    const std::string whole = file.filename().string();
    switch (rule) {
        case KeyRule::Stem: {
            // rfind takes only the last extension: "bg.png" gives "bg", "ui.big.png" gives
            // "ui.big", and a name with no dot stays whole.
            const std::size_t dot = whole.rfind('.');
            return dot == std::string::npos ? whole : whole.substr(0, dot);
        }
        case KeyRule::NoDots: {
            std::string key;
            for (const char c : whole) {
                // For example, "basic.vert" becomes "basicvert" and "basic.frag" becomes
                // "basicfrag", so shaders that differ only in extension keep distinct keys.
                if (c != '.') key += c;
            }
            return key;
        }
        case KeyRule::WholeName:
            // Falls to the return below, which leaves the name unchanged.
            break;
    }
    return whole;
}

void scanFolder(const char* folder, AssetPathTable& table, KeyRule rule) {
    // The error_code overloads report failures through error instead of throwing.
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) {
        AssetLog::error(std::string("Asset folder ") + folder + " cannot be read (" + error.message() +
                        "); skipped");
        return;
    }
    // increment(error) uses the non-throwing form too; an error ends the listing and is reported
    // after the loop, and the entries already added are kept.
    for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        const std::filesystem::path& entry = it->path();
        // The path joins the folder and the bare file name with '/'. Two files with the same key,
        // such as bg.png and bg.jpg, leave whichever the listing yields last, and std::filesystem
        // does not fix that order.
        table[keyOf(entry, rule)] = std::string(folder) + "/" + entry.filename().string();
    }
    if (error) {
        AssetLog::error(std::string("Asset folder ") + folder + " could not be read to the end (" +
                        error.message() + ")");
    }
}

}  // namespace

bool parse(const char* data, std::size_t size, const std::string& name, AssetPaths& paths) {
    rapidjson::Document document;
    // Only a syntax failure or a non-object root makes parse fail; skipped members and entries
    // still return true.
    if (!JsonFile::parse(data, size, document) || !document.IsObject()) {
        AssetLog::errorAndInfo("Invalid .json format in reading Asset Manager: " + name);
        return false;
    }
    // Each kind goes into its own table, so the same key can appear under two kinds without a
    // clash.
    readMember(document, "texture", name, paths.texture, nullptr);
    readMember(document, "shader", name, paths.shader, nullptr);
    readMember(document, "font", name, paths.font, nullptr);
    readMember(document, "sound", name, paths.sound, &paths.soundLoop);
    readMember(document, "mesh", name, paths.mesh, nullptr);
    readMember(document, "script", name, paths.script, nullptr);
    return true;
}

bool read(const std::string& path, AssetPaths& paths) {
    std::string text;
    if (!JsonFile::readText(path, text)) {
        AssetLog::errorAndInfo("Unable to load .json asset file: " + path);
        return false;
    }
    // The file's path doubles as the name used in the reports.
    return parse(text.data(), text.size(), path, paths);
}

void scanFolders(AssetPaths& paths) {
    // The folder paths are relative, so they resolve against the process's working directory.
    scanFolder("resources/assets/art", paths.texture, KeyRule::Stem);
    scanFolder("resources/assets/sound", paths.sound, KeyRule::Stem);
    scanFolder("resources/fonts", paths.font, KeyRule::Stem);
    scanFolder("resources/shaders", paths.shader, KeyRule::NoDots);
    scanFolder("resources/file/data", paths.mesh, KeyRule::Stem);
    scanFolder("resources/scripts", paths.script, KeyRule::WholeName);
}

}  // namespace AssetList
