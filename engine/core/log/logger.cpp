#include "core/log/logger.h"

#include <iostream>

#include <GLFW/glfw3.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "core/platform/user_folder.h"
#include "core/startup/engine_sys.h"

std::shared_ptr<spdlog::logger> Logger::gameLogger;
std::shared_ptr<spdlog::logger> Logger::performanceLogger;

namespace {

constexpr std::size_t kMaxLogSize = 5242880;  // 5 MiB, then one rotated copy
constexpr std::size_t kMaxLogFiles = 1;
constexpr const char* kGameLoggerName = "OmbreluneLogger";
constexpr const char* kPerformanceLoggerName = "Performance Logger";

// A logger on the standard error stream, used whenever the file logger could
// not be set up, so later writes are never made on a null logger.
std::shared_ptr<spdlog::logger> makeFallback(const std::string& name) {
    auto logger = std::make_shared<spdlog::logger>(name, std::make_shared<spdlog::sinks::stderr_sink_mt>());
    return logger;
}

// Replaces any logger registered under the same name: registering a name
// twice throws, which would otherwise make a second set-up fail.
void install(std::shared_ptr<spdlog::logger>& member, std::shared_ptr<spdlog::logger> logger,
             spdlog::level::level_enum level) {
    spdlog::drop(logger->name());
    // spdlog's default pattern in local time; lines end in CR LF.
    logger->set_formatter(std::make_unique<spdlog::pattern_formatter>(spdlog::pattern_time_type::local, "\r\n"));
    member = std::move(logger);
    spdlog::register_logger(member);
    member->set_level(level);
    // Every line reaches the file at once, so a crash or a kill never loses
    // the end of the log.
    member->flush_on(spdlog::level::trace);
}

void setUp(std::shared_ptr<spdlog::logger>& member, const char* name, const char* fileName,
           spdlog::level::level_enum level, const char* where) {
    auto folder = Platform::userDataFolder();
    if (!folder) {
        std::cerr << "Failed to retrieve AppData folder path." << std::endl;
        Logger::getLoggerType()->error("Failed to retrieve AppData folder path - {}.", where);
        install(member, makeFallback(name), level);
        return;
    }
    try {
        std::string path = (*folder / fileName).string();
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, kMaxLogSize, kMaxLogFiles, false);
        install(member, std::make_shared<spdlog::logger>(name, sink), level);
    } catch (const std::exception& e) {
        std::cerr << "Failed to open log file " << fileName << ": " << e.what() << std::endl;
        install(member, makeFallback(name), level);
    }
}

}  // namespace

void Logger::saveLogToAppData() {
    setUp(gameLogger, kGameLoggerName, "game_logs.txt", spdlog::level::trace, "saveLogToAppData()");
}

void Logger::savePerformanceLogToAppData() {
    setUp(performanceLogger, kPerformanceLoggerName, "performance_logger.txt", spdlog::level::info,
          "savePerformanceLogToAppData()");
}

std::shared_ptr<spdlog::logger>& Logger::getLoggerType() {
    if (!gameLogger) {
        gameLogger = makeFallback(kGameLoggerName);
        gameLogger->set_level(spdlog::level::trace);
    }
    return gameLogger;
}

std::shared_ptr<spdlog::logger>& Logger::getPerformanceLogger() {
    if (!performanceLogger) {
        performanceLogger = makeFallback(kPerformanceLoggerName);
        performanceLogger->set_level(spdlog::level::info);
    }
    return performanceLogger;
}

void Logger::logException(const std::string& message, const char* file, int line) {
    std::string base = file ? file : "";
    std::size_t cut = base.find_last_of("/\\");
    if (cut != std::string::npos) {
        base = base.substr(cut + 1);
    }
    std::string text = message + " in file " + base + " at line " + std::to_string(line);
    std::cerr << text;
    getLoggerType()->error(text);
}

void Logger::logWindowStats() {
    int width = 0;
    int height = 0;
    if (GLFWwindow* window = EngineSys::Window()) {
        glfwGetWindowSize(window, &width, &height);
    }
    getPerformanceLogger()->info("Window Size: {}x{}, Average FPS: {}", width, height, EngineSys::FPS());
}

void Logger::logDeltaTime(const std::string& name, float seconds) {
    std::cout << name << " " << seconds << "\r";
    std::cout.flush();
    getPerformanceLogger()->info("{} system delta time: {} seconds", name, seconds);
}
