#include "shared/tuning_reader.h"

#include <fstream>
#include <iostream>
#include <iterator>

#include <rapidjson/error/en.h>

#include "core/flags/type_flags.h"
#include "core/gsm/gsm_sys.h"
#include "render/assets/asset_manager_sys.h"

namespace Tuning {

const char* ErrorLine(const std::string& section) {
    if (section == "chopping") return "error loading data (chopping)";
    if (section == "frying") return "error loading data (frying)";
    if (section == "boiling") return "errorv loading data (boiling)";
    if (section == "tasks") return "errorv loading data (tasks)";
    return "errorv loading data (fixing)";
}

std::string FilePath() {
    // The lookup creates an empty entry for a state without the role; that
    // path then fails to open like any other missing file.
    return AssetManagerSys::ScenePath()[GSMSys::CheckCurr()]["Minigames"];
}

bool ReadSection(const std::string& path, const std::string& section,
                 const std::function<void(const rapidjson::Value&)>& read) {
    std::ifstream file(path, std::ios::binary);
    std::string text;
    if (!file) {
        std::cerr << "Failed to open the file for loading: " << path << '\n';
    } else {
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // A byte-order mark is not JSON; skip it like the engine's other readers.
    const std::size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str() + start, text.size() - start);
    if (doc.HasParseError() || !file) {
        std::cerr << "Failed to parse the JSON content from: " << path << '\n';
        return false;
    }
    if (!doc.IsObject() || !doc.HasMember("minigames") || !doc["minigames"].IsArray()) {
        std::cerr << path << ": no \"minigames\" array, section \"" << section << "\" not read\n";
        return false;
    }
    for (const rapidjson::Value& element : doc["minigames"].GetArray()) {
        if (!element.IsObject() || !element.HasMember(section.c_str())) {
            std::cerr << ErrorLine(section) << std::endl;
            continue;
        }
        read(element[section.c_str()]);
        return true;
    }
    return false;
}

namespace {

void readKey(const std::string& section, const rapidjson::Value& values, const Key& key) {
    const char* wanted = key.kind == Kind::Number ? "a number" : "an integer";
    if (!values.IsObject() || !values.HasMember(key.name.c_str())) {
        std::cerr << "Tuning section \"" << section << "\": key \"" << key.name << "\" missing, default kept\n";
        return;
    }
    const rapidjson::Value& v = values[key.name.c_str()];
    if (key.kind == Kind::Number && v.IsNumber()) {
        *key.number = v.GetFloat();
    } else if (key.kind == Kind::Integer && v.IsInt()) {
        *key.integer = v.GetInt();
    } else {
        std::cerr << "Tuning section \"" << section << "\": key \"" << key.name << "\" is not " << wanted
                  << ", default kept\n";
    }
}

}  // namespace

bool ReadKeysFrom(const std::string& path, const std::string& section, const std::vector<Key>& keys) {
    return ReadSection(path, section, [&](const rapidjson::Value& values) {
        for (const Key& key : keys) readKey(section, values, key);
    });
}

bool ReadKeys(const std::string& section, const std::vector<Key>& keys) {
    return ReadKeysFrom(FilePath(), section, keys);
}

std::vector<unsigned long long> ReadTasksFrom(const std::string& path) {
    std::vector<unsigned long long> words;
    ReadSection(path, "tasks", [&](const rapidjson::Value& names) {
        if (!names.IsArray()) {
            std::cerr << "Tuning section \"tasks\" is not an array, no tasks read\n";
            return;
        }
        unsigned long long word = 0;
        bool half = false;
        for (const rapidjson::Value& name : names.GetArray()) {
            if (!name.IsString()) {
                std::cerr << "Tuning section \"tasks\": an item is not a string, skipped\n";
                continue;
            }
            const auto found = TypeFlagNames.find(name.GetString());
            if (found != TypeFlagNames.end()) word |= found->second;
            if (half) {
                words.push_back(word);
                word = 0;
            }
            half = !half;
        }
    });
    return words;
}

std::vector<unsigned long long> ReadTasks() { return ReadTasksFrom(FilePath()); }

}  // namespace Tuning
