#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/startup/engine_sys.h"
#include "support/temp_dir.h"

// The engine started for a test suite, as the game starts it: in the run
// directory, with a window of the given size, the silent sound device and a
// per-user data folder of its own; stopped again at the suite's end.
class EngineRun {
public:
    EngineRun(int width, int height, int fps, const char* title) {
        setenv("XDG_DATA_HOME", (mDir / "xdg").c_str(), 1);
        setenv("ALSOFT_DRIVERS", "null", 0);
        mPrevious = std::filesystem::current_path();
        std::filesystem::current_path(OMBRELUNE_RUN_DIR);
        testsupport::writeFile(mDir / "config.json",
                               "{\"width\":" + std::to_string(width) + ",\"height\":" + std::to_string(height) +
                                   R"(,"cellWidth":16,"cellHeight":9,"defaultVol":0.5,"fps":)" + std::to_string(fps) +
                                   R"(,"customCursor":"resources/textures/cursor.png","customCursorX":0,)"
                                   R"("customCursorY":0})");
        EngineSys::Init(config(), title);
    }
    ~EngineRun() {
        EngineSys::Terminate(config());
        std::filesystem::current_path(mPrevious);
    }
    EngineRun(const EngineRun&) = delete;
    EngineRun& operator=(const EngineRun&) = delete;

private:
    std::string config() const { return (mDir / "config.json").string(); }

    testsupport::TempDir mDir;
    std::filesystem::path mPrevious;
};
