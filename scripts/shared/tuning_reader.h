#pragma once

#include <functional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

// Reads one section of the scene's minigame tuning file. Every plug-in reads
// its numbers through here, so the messages and the accepted kinds are the
// same everywhere.
//
// The file is the "Minigames" path of the current game state's scene-list
// entry: {"minigames": [ {<section>: {...}, ...}, ... ]}. The first element
// holding the section is read; each element before it without the section
// prints the section's error line. Nothing is kept between calls: each read
// opens and parses the file again.
//
// A value is stored only when its key is present with the expected kind
// (number: any JSON number; integer: a JSON integer that fits an int, so 30.0
// is refused) and lies within what the game can serve (a table in the
// reader: speeds, times, counts, places on the 16 x 9 cell screen; any
// finite float for a key not in it). Anything else leaves the caller's value
// as it was, which is the documented safe default beside each reader, and
// prints one line naming the section and key (an out-of-range value: once
// per file, key and value, with the file's name). Failures go to the
// standard error stream.
namespace Tuning {

enum class Kind { Number, Integer };

struct Key {
    std::string name;
    Kind kind;
    float* number = nullptr;
    int* integer = nullptr;
};

inline Key number(std::string name, float& target) { return Key{std::move(name), Kind::Number, &target, nullptr}; }
inline Key integer(std::string name, int& target) { return Key{std::move(name), Kind::Integer, nullptr, &target}; }

// The plug-in's line for an element without its section, e.g.
// "error loading data (chopping)".
const char* ErrorLine(const std::string& section);

// The tuning file of the current game state ("" when it names none).
std::string FilePath();

// Finds the section in the file and hands its value to `read`. False when
// the file cannot be read or no element holds the section.
bool ReadSection(const std::string& path, const std::string& section,
                 const std::function<void(const rapidjson::Value&)>& read);

// Reads the keys, in order, from the section of the current scene's file.
bool ReadKeys(const std::string& section, const std::vector<Key>& keys);
bool ReadKeysFrom(const std::string& path, const std::string& section, const std::vector<Key>& keys);

// The "tasks" section: names taken in pairs, each pair's bits OR-ed into one
// task word. Unknown names add no bit; items that are not strings are
// dropped. A list with no names or an odd number of them is refused whole
// with a line naming the file: no task is read.
std::vector<unsigned long long> ReadTasks();
std::vector<unsigned long long> ReadTasksFrom(const std::string& path);

}  // namespace Tuning
