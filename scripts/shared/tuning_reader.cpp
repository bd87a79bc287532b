#include "shared/tuning_reader.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>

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

// What the game can serve for each key: the screen is 16 x 9 cells, the
// minigames' tracks are fractions of their width, the longest wait is an
// hour, a heat sequence a few dozen. The numbered keys ("fixingTime3")
// share their base name's range; a key not listed (the boiling zone width,
// which the minigame narrows itself) only has to be a finite float.
struct Range {
    const char* section;
    const char* base;
    double lo;
    double hi;
};
constexpr Range kRanges[] = {
    {"chopping", "BracketIncrementSpd", 0, 1000},
    {"chopping", "BracketDecrementSpd", 0, 1000},
    {"chopping", "BarMoveTimeMin", 0.05, 60},
    {"chopping", "BarMoveTimeMax", 0.05, 60},
    {"chopping", "BarStopTimeMin", 0.05, 60},
    {"chopping", "BarStopTimeMax", 0.05, 60},
    {"chopping", "SliderIncrementSpd", 0, 1000},
    {"chopping", "SliderDecrementSpd", 0, 1000},
    {"chopping", "TimeLimit", 1, 600},
    {"chopping", "SuccessTimerLimit", 0, 60},
    {"chopping", "ProgressIncrementSpd", 0, 100},
    {"chopping", "ProgressDecrementSpd", 0, 100},
    {"boiling", "SliderIncrementSpd", 0, 1000},
    {"boiling", "SliderDecrementSpd", 0, 1000},
    {"boiling", "HeatLvlTxtX", 0, 1920},
    {"boiling", "HeatLvlTxtY", 0, 1080},
    {"boiling", "TimeLimit", 1, 600},
    {"boiling", "SuccessTimerLimit", 0, 60},
    {"boiling", "numOfHeat", 1, 30},
    {"frying", "SliderIncrementSpd", 0, 1000},
    {"frying", "SliderDecrementSpd", 0, 1000},
    {"frying", "minibar_originalWidth", 0.01, 1},
    {"frying", "minibar_Width2", 0.01, 1},
    {"frying", "minibar_Width3", 0.01, 1},
    {"frying", "TimeLimit", 1, 600},
    {"frying", "SuccessTimerLimit", 0, 60},
    {"fixing", "qelMeterMaxTime", 1, 3600},
    {"fixing", "fixingMaxNum", 1, 12},
    {"fixing", "fixingMinNum", 1, 12},
    {"fixing", "fixingTime", 1, 600},
    {"fixing", "glitchAlpha", 0, 1},
    {"fixing", "glitchTime", 1, 3600},
    {"fixing", "minCoordinatePossibleX", 0, 16},
    {"fixing", "maxCoordinatePossibleX", 0, 16},
    {"fixing", "minCoordinatePossibleY", 0, 9},
    {"fixing", "maxCoordinatePossibleY", 0, 9},
    {"fixing", "minDistanceOverall", 0, 16},
    {"fixing", "minDistanceX", 0, 16},
    {"fixing", "SuccessTimerLimit", 0, 60},
    {"fixing", "glitchSoundMin", 0.1, 600},
    {"fixing", "glitchSoundMax", 0.1, 600},
};

// The key's range; any finite float for a key not in the table.
std::pair<double, double> rangeOf(const std::string& section, const std::string& key) {
    std::string base = key;
    while (!base.empty() && std::isdigit(static_cast<unsigned char>(base.back()))) base.pop_back();
    for (const Range& r : kRanges) {
        if (section == r.section && base == r.base) return {r.lo, r.hi};
    }
    return {-FLT_MAX, FLT_MAX};
}

// The value as the file most likely wrote it: whole numbers in full.
std::string shown(double value) {
    std::ostringstream out;
    if (std::fabs(value) < 1e15 && value == std::floor(value)) {
        out << static_cast<long long>(value);
    } else {
        out << value;
    }
    return out.str();
}

// Says once per file, key and value (the readers parse the file again for
// every state they build) that the value is refused.
void refuse(const std::string& path, const std::string& section, const std::string& key, double value,
            std::pair<double, double> range, const std::string& kept) {
    static std::set<std::string> said;
    std::ostringstream line;
    line << path << ": tuning \"" << section << "." << key << "\" = " << shown(value) << " is outside [" << range.first
         << ", " << range.second << "]; the default " << kept << " is used";
    if (said.insert(line.str()).second) std::cerr << line.str() << '\n';
}

void readKey(const std::string& path, const std::string& section, const rapidjson::Value& values, const Key& key) {
    const char* wanted = key.kind == Kind::Number ? "a number" : "an integer";
    if (!values.IsObject() || !values.HasMember(key.name.c_str())) {
        std::cerr << "Tuning section \"" << section << "\": key \"" << key.name << "\" missing, default kept\n";
        return;
    }
    const rapidjson::Value& v = values[key.name.c_str()];
    const bool fits = key.kind == Kind::Number ? v.IsNumber() : v.IsInt();
    if (!fits) {
        std::cerr << "Tuning section \"" << section << "\": key \"" << key.name << "\" is not " << wanted
                  << ", default kept\n";
        return;
    }
    const double value = v.GetDouble();
    const auto range = rangeOf(section, key.name);
    if (!std::isfinite(value) || value < range.first || value > range.second) {
        std::ostringstream kept;
        if (key.kind == Kind::Number) {
            kept << *key.number;
        } else {
            kept << *key.integer;
        }
        refuse(path, section, key.name, value, range, kept.str());
    } else if (key.kind == Kind::Number) {
        *key.number = static_cast<float>(value);
    } else {
        *key.integer = v.GetInt();
    }
}

}  // namespace

bool ReadKeysFrom(const std::string& path, const std::string& section, const std::vector<Key>& keys) {
    return ReadSection(path, section, [&](const rapidjson::Value& values) {
        for (const Key& key : keys) readKey(path, section, values, key);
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
        std::vector<const char*> strings;
        for (const rapidjson::Value& name : names.GetArray()) {
            if (name.IsString()) {
                strings.push_back(name.GetString());
            } else {
                std::cerr << "Tuning section \"tasks\": an item is not a string, skipped\n";
            }
        }
        // A name without its partner means the list is not what its author
        // meant; playing part of it (or none: a level won at once) is worse
        // than saying so.
        if (strings.empty() || strings.size() % 2 != 0) {
            std::cerr << path << ": the task list holds " << strings.size()
                      << " names, not pairs of an ingredient and a cooking; no task is read\n";
            return;
        }
        for (std::size_t i = 0; i < strings.size(); i += 2) {
            unsigned long long word = 0;
            for (const char* name : {strings[i], strings[i + 1]}) {
                const auto found = TypeFlagNames.find(name);
                if (found != TypeFlagNames.end()) word |= found->second;
            }
            words.push_back(word);
        }
    });
    return words;
}

std::vector<unsigned long long> ReadTasks() { return ReadTasksFrom(FilePath()); }

}  // namespace Tuning
