#pragma once

// Helpers shared by the audio-layer and sound-system tests.

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/log/logger.h"

namespace audiotest {

// Set in the child process of the recorded-output test, which must reach
// OpenAL Soft's wave-file writer instead of the null output.
inline constexpr const char* kWaveChildVariable = "OMBRELUNE_AUDIO_WAVE_CHILD";

// No test reaches a sound card: a default-device open finds OpenAL Soft's
// null output. Set at start-up, before any device is opened.
inline const bool kNullDriver = (std::getenv(kWaveChildVariable) || setenv("ALSOFT_DRIVERS", "null", 0) == 0);

// The time line that drives the silent device in tests.
struct FakeClock {
    static inline double now = 0.0;
    static double read() { return now; }
};

// Routes the game logger into a string for the life of the object.
class LevelLogCapture {
public:
    LevelLogCapture() : mSaved(Logger::getLoggerType()) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(mStream);
        auto logger = std::make_shared<spdlog::logger>("audio-test-capture", sink);
        logger->set_pattern("%l|%v");
        logger->set_level(spdlog::level::trace);
        Logger::getLoggerType() = logger;
    }
    ~LevelLogCapture() { Logger::getLoggerType() = mSaved; }
    LevelLogCapture(const LevelLogCapture&) = delete;
    LevelLogCapture& operator=(const LevelLogCapture&) = delete;

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream in(mStream.str());
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(line);
        return out;
    }
    // Lines logged at the level, named as spdlog names it ("error", "info").
    std::vector<std::string> linesAt(const std::string& level) const {
        std::vector<std::string> out;
        for (const auto& line : lines())
            if (line.rfind(level + "|", 0) == 0) out.push_back(line.substr(level.size() + 1));
        return out;
    }

private:
    std::ostringstream mStream;
    std::shared_ptr<spdlog::logger> mSaved;
};

}  // namespace audiotest
