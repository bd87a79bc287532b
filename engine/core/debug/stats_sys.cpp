/*
 * Free-function front end: each call fetches StatsSystem::getInstance() and forwards its arguments
 * unchanged, so every user of these functions shares one store, header, footer and statistics
 * file.
 */
#include "core/debug/stats_sys.h"

#include <utility>

#include "core/debug/stats_system.h"

namespace StatsSys {

// Init must run before PrintStatsToFile or PrintStatsToCSVFile for them to reach a file; until
// then the stream is not open and their writes are dropped.
void Init() { StatsSystem::getInstance()->Init(); }
void Terminate() { StatsSystem::getInstance()->Terminate(); }
void AddStat(const std::string& name, const std::any& value) { StatsSystem::getInstance()->AddStat(name, value); }
void SetStats(const std::string& name, const std::any& value) { StatsSystem::getInstance()->SetStats(name, value); }
void RemoveStat(const std::string& name) { StatsSystem::getInstance()->RemoveStat(name); }
void ClearStats() { StatsSystem::getInstance()->ClearStats(); }
void IncrementStats(const std::string& name, const std::any& value) {
    StatsSystem::getInstance()->IncrementStats(name, value);
}
void DecrementStats(const std::string& name, const std::any& value) {
    StatsSystem::getInstance()->DecrementStats(name, value);
}
// The text is taken by value and moved through, so a temporary argument is not copied again.
void SetHeader(std::string text) { StatsSystem::getInstance()->SetHeader(std::move(text)); }
void SetFooter(std::string text) { StatsSystem::getInstance()->SetFooter(std::move(text)); }
void PrintStatsToConsole() { StatsSystem::getInstance()->PrintStatsToConsole(); }
void PrintStatsToFile() { StatsSystem::getInstance()->PrintStatsToFile(); }
void PrintStatsToCSVConsole() { StatsSystem::getInstance()->PrintStatsToCSVConsole(); }
void PrintStatsToCSVFile() { StatsSystem::getInstance()->PrintStatsToCSVFile(); }

}  // namespace StatsSys
