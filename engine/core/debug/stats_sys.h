/*
 * Declares exported free functions that mirror most of StatsSystem's public operations, each
 * acting on the shared instance.
 */
#pragma once

#include <any>
#include <string>

#include "core/api/export.h"

// Named statistics with console and CSV-file printing; forwards to the shared
// StatsSystem.
namespace StatsSys {
OMBRELUNE_API void Init();
OMBRELUNE_API void Terminate();
OMBRELUNE_API void AddStat(const std::string& name, const std::any& value);
OMBRELUNE_API void SetStats(const std::string& name, const std::any& value);
OMBRELUNE_API void RemoveStat(const std::string& name);
OMBRELUNE_API void ClearStats();
// Increment and Decrement need value to hold exactly the stat's current type; for example, an int
// stat rejects 1L.
OMBRELUNE_API void IncrementStats(const std::string& name, const std::any& value);
OMBRELUNE_API void DecrementStats(const std::string& name, const std::any& value);
OMBRELUNE_API void SetHeader(std::string text);
OMBRELUNE_API void SetFooter(std::string text);
OMBRELUNE_API void PrintStatsToConsole();
OMBRELUNE_API void PrintStatsToFile();
OMBRELUNE_API void PrintStatsToCSVConsole();
OMBRELUNE_API void PrintStatsToCSVFile();
}  // namespace StatsSys
