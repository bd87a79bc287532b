/*
 * Tests Logger's file output. Pointing XDG_DATA_HOME at a temporary folder makes the game log and
 * the performance log land in a per-user subfolder there, and the tests read those files back
 * after flushing. They check the line format, that a second set-up keeps the logger usable and
 * appends, and the base name logException reports. They also check the fall-back to standard error
 * when the folder cannot be used.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/log/logger.h"
#include "support/temp_dir.h"

namespace {

using testsupport::readFile;
using testsupport::TempDir;

class LoggerFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument overwrites any existing value; it must be set before the two set-up
        // calls so they pick this folder.
        setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
        Logger::saveLogToAppData();
        Logger::savePerformanceLogToAppData();
    }
    std::string gameLog() {
        // Flushes first, since buffered lines may not have reached the file yet.
        Logger::getLoggerType()->flush();
        return readFile(dir / "Vornhale/game_logs.txt");
    }
    TempDir dir;
};

TEST_F(LoggerFiles, WritesBothLogsInThePerUserFolder) {
    Logger::getLoggerType()->trace("GAME INITILIZE");
    std::string log = gameLog();
    EXPECT_NE(log.find("] [OmbreluneLogger] [trace] GAME INITILIZE\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.front(), '[');

    testing::internal::CaptureStdout();
    Logger::logDeltaTime("Main game loop", 0.016666668f);
    // The console line ends in a carriage return, not a newline, and shows six significant digits,
    // while the file keeps nine (0.016666668).
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Main game loop 0.0166667\r");
    Logger::getPerformanceLogger()->flush();
    std::string perf = readFile(dir / "Vornhale/performance_logger.txt");
    EXPECT_NE(perf.find("[Performance Logger] [info] Main game loop system delta time: 0.016666668 seconds"),
              std::string::npos)
        << perf;
}

TEST_F(LoggerFiles, SecondSetUpReplacesTheLoggerAndAppends) {
    Logger::getLoggerType()->info("first");
    // Comparing the find positions shows the file was appended to, not truncated, by the second
    // set-up.
    Logger::saveLogToAppData();  // the name is already registered: must not throw or go null
    ASSERT_TRUE(Logger::getLoggerType());
    Logger::getLoggerType()->info("second");
    std::string log = gameLog();
    EXPECT_LT(log.find("first"), log.find("second"));
}

TEST_F(LoggerFiles, LogExceptionUsesTheFileBaseName) {
    struct Case {
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        {"dir/sub\\main", "oops in file main at line 42"},
        {"main.cpp", "oops in file main.cpp at line 42"},
        {"a/b/", "oops in file  at line 42"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        Logger::logException("oops", c.file, 42);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
        EXPECT_NE(gameLog().find(std::string("[error] ") + c.expected + "\r\n"), std::string::npos);
    }
}

TEST(LoggerFallback, UnusableFolderFallsBackToStandardError) {
    TempDir dir;
    // A plain file at the data-home path means no folder can be made under it; the logger must
    // still exist and accept a line.
    testsupport::writeFile(dir / "file", "not a folder");
    setenv("XDG_DATA_HOME", (dir / "file").c_str(), 1);
    testing::internal::CaptureStderr();
    Logger::saveLogToAppData();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Failed to retrieve AppData folder path."), std::string::npos);
    ASSERT_TRUE(Logger::getLoggerType());
    Logger::getLoggerType()->info("still safe");
}

}  // namespace
