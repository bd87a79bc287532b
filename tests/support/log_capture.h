#pragma once

#include <memory>
#include <sstream>
#include <string>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include "core/log/logger.h"

// Sends the game logger's lines into a string for the scope (message text
// only, one line each), so they stay off the standard error stream.
class LogCapture {
public:
    LogCapture() : mPrevious(Logger::getLoggerType()) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(mStream);
        sink->set_pattern("%v");
        auto logger = std::make_shared<spdlog::logger>("test-capture", sink);
        logger->set_level(spdlog::level::trace);
        Logger::getLoggerType() = logger;
    }
    ~LogCapture() { Logger::getLoggerType() = mPrevious; }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string text() const { return mStream.str(); }

private:
    std::ostringstream mStream;
    std::shared_ptr<spdlog::logger> mPrevious;
};
