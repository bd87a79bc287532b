#pragma once

#include <any>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>

#include "core/api/export.h"

// A store of named statistics of any of thirteen value types (int, float,
// std::string, bool, unsigned int, long, unsigned long, unsigned long long,
// long long, double, short, char, unsigned short), printed to the console or
// to this run's numbered CSV file in the per-user data folder.
class OMBRELUNE_API StatsSystem {
public:
    // The engine's shared instance, created on first use.
    static StatsSystem* getInstance();

    // A separate store; the engine itself only uses getInstance().
    StatsSystem();
    StatsSystem(const StatsSystem&) = delete;
    StatsSystem& operator=(const StatsSystem&) = delete;

    // Opens this run's file game_stats<N>.csv in the per-user data folder.
    // Keeps the current file when one is already open.
    void Init();
    // Closes the file; later file prints write nothing.
    void Terminate();

    void AddStat(const std::string& name, const std::any& value);
    void SetStats(const std::string& name, const std::any& value);
    void RemoveStat(const std::string& name);
    void ClearStats();
    // Adds value to the statistic (strings are appended). The types must match
    // exactly; otherwise an error line goes to the standard error stream.
    void IncrementStats(const std::string& name, const std::any& value);
    // Subtracts value from the statistic; strings cannot be decremented.
    void DecrementStats(const std::string& name, const std::any& value);

    void SetHeader(std::string text);
    void SetFooter(std::string text);

    void PrintStatsToConsole();
    void PrintStatsToFile();
    void PrintStatsToCSVConsole();
    void PrintStatsToCSVFile();

    // The statistic of that name, or null.
    const std::any* FindStat(const std::string& name) const;
    // True while the statistics file is open and writable.
    bool IsFileOpen() const;

    // The number for the next statistics file in folder: one more than the
    // highest number found in names holding "game_stats", 0 when none.
    static long long NextFileNumber(const std::filesystem::path& folder);
    // Reads the number in a statistics file name the way std::stoi reads text
    // (leading blanks and a sign allowed, stops at the first non-digit), but
    // into a wide integer. Returns nothing and sets error on failure.
    static std::optional<long long> ParseFileNumber(const std::string& text, std::string& error);

private:
    void openFileIn(const std::filesystem::path& folder);
    void printKeyValue(std::ostream& out);
    void printCSV(std::ostream& out, bool& namesWritten);

    std::unordered_map<std::string, std::any> mStats;
    std::ofstream mFile;
    std::string mHeader;
    std::string mFooter;
    // The CSV name line is written once per target.
    bool mConsoleNamesWritten = false;
    bool mFileNamesWritten = false;
};
