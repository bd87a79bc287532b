#pragma once

#include <memory>
#include <string>

#include <spdlog/spdlog.h>

#include "core/api/export.h"

// The game log and the performance log, each an spdlog logger with a rotating
// file sink in the per-user data folder.
class OMBRELUNE_API Logger {
public:
    static void saveLogToAppData();
    static void savePerformanceLogToAppData();

    // The game logger. Never null: before set-up (or after a failed one) it is
    // a logger writing to the standard error stream, so every caller may log.
    static std::shared_ptr<spdlog::logger>& getLoggerType();
    static std::shared_ptr<spdlog::logger>& getPerformanceLogger();

    static void logException(const std::string& message, const char* file, int line);
    static void logWindowStats();
    static void logDeltaTime(const std::string& name, float seconds);

private:
    static std::shared_ptr<spdlog::logger> gameLogger;
    static std::shared_ptr<spdlog::logger> performanceLogger;
};
