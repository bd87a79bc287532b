/*
 * Starts the engine's window and GL context for real, runs a few frames and shuts it down, then
 * checks that start-up refuses a bad cursor image or window size. Each test writes its
 * configuration into a private temporary directory and points XDG_DATA_HOME there, so the log and
 * any written-back config stay inside it. The first test's order matters: Init, then Update only
 * when the frame-rate system says a frame is due, then Terminate. The death tests expect exit
 * status 1 with the specific reason followed by the general context failure.
 */
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include "core/frame_rate/frame_rate_system.h"
#include "core/startup/engine_sys.h"
#include "support/temp_dir.h"

namespace {

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

// A real cursor picture from the source tree, which start-up accepts.
const std::string kCursor = std::string(OMBRELUNE_SOURCE_DIR) + "/resources/textures/cursor.png";

// Builds a one-line JSON config; tests pass their own `size` text to inject bad window sizes while
// every other key stays valid.
std::string configText(const std::string& cursor, const std::string& size = R"("width":1280,"height":720)") {
    return "{" + size + R"(,"cellWidth":16,"cellHeight":9,"defaultVol":0.5,"fps":60,)"
           R"("customCursor":")" +
           cursor + R"(","customCursorX":0,"customCursorY":0})";
}

TEST(EngineSysWindow, StartsRunsFramesAndShutsDown) {
    TempDir dir;
    // The log is written under this directory, at xdg/Vornhale/game_logs.txt, as read back at the
    // end.
    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    writeFile(dir / "config.json", configText(kCursor));

    EngineSys::Init((dir / "config.json").string(), "Engine test");
    ASSERT_NE(EngineSys::Window(), nullptr);
    EXPECT_EQ(EngineSys::Title(), "Engine test");
    // Full screen on the only monitor: the framebuffer is the screen size.
    EXPECT_GT(EngineSys::WindowWidth(), 0);
    EXPECT_GT(EngineSys::WindowHeight(), 0);
    // No frame has run yet, so both rates still read zero.
    EXPECT_EQ(EngineSys::FPS(), 0.0);
    EXPECT_EQ(EngineSys::DeltaTime(), 0.0);
    // The config's 1280 x 720 over a 16 x 9 cell grid gives 1280 / 16 = 720 / 9 = 80.
    EXPECT_FLOAT_EQ(EngineSys::CellSize(), 80.0f);
    // Taken from the configured size, not from the full-screen framebuffer checked above.
    EXPECT_FLOAT_EQ(EngineSys::AspectRatio(), 1280.0f / 720.0f);
    EXPECT_TRUE(EngineSys::isWindowFocus());

    int frames = 0;
    // Busy-waits, counting a frame only when one is due, so the three updates have real time
    // between them and a nonzero delta.
    while (frames < 3) {
        if (FrameRateSystem::getInstance().shouldUpdate(FrameRateSystem::steadyNowNs())) {
            FrameRateSystem::getInstance().getDeltaTime();
            EngineSys::Update();
            ++frames;
        }
    }
    EXPECT_GT(EngineSys::DeltaTime(), 0.0);
    // The reported rate is the inverse of the last frame's delta.
    EXPECT_NEAR(EngineSys::FPS(), 1.0 / EngineSys::DeltaTime(), 1e-9);

    EngineSys::Terminate((dir / "config.json").string());
    EXPECT_EQ(EngineSys::Window(), nullptr);
    std::string config = readFile(dir / "config.json");
    // Terminate writes the config back on one line and keeps the volume it was given.
    EXPECT_EQ(config.find('\n'), std::string::npos);
    EXPECT_NE(config.find(R"("defaultVol":0.5)"), std::string::npos) << config;

    std::string log = readFile(dir / "xdg/Vornhale/game_logs.txt");
    EXPECT_NE(log.find("GAME INITILIZE"), std::string::npos);
    EXPECT_NE(log.find("CLEAN UP"), std::string::npos);
}

TEST(EngineSysWindowDeathTest, BadCursorStopsStartUpWithStatus1) {
    // The threadsafe style re-runs the test binary in the child instead of forking a process that
    // may already hold GL state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    writeFile(dir / "not_an_image.png", "plain text");
    struct Case {
        std::string cursor;
        const char* message;
    };
    // Two cursors that cannot be decoded at all, and one that decodes but has the wrong size.
    const Case cases[] = {
        {(dir / "missing.png").string(), "Failed to load cursor image"},
        {(dir / "not_an_image.png").string(), "Failed to load cursor image"},
        {std::string(OMBRELUNE_SOURCE_DIR) + "/tests/core/fixtures/cursor64.png", "Cursor image dimensions do not match"},
    };
    for (const Case& c : cases) {
        writeFile(dir / "config.json", configText(c.cursor));
        // The specific reason, then any text including newlines, then the general start-up failure
        // line.
        EXPECT_EXIT(EngineSys::Init((dir / "config.json").string(), "t"), testing::ExitedWithCode(1),
                    std::string(c.message) + "\n(.|\n)*Unable to create OPENGL context")
            << c.cursor;
    }
}

// GLFW aborts on a negative window size; start-up must instead stop as for a
// zero size, with GLFW's reason on a line of its own before the general one.
TEST(EngineSysWindowDeathTest, NegativeOrZeroSizeStopsStartUpWithGlfwsReason) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    // Negative width, negative height, and zero width.
    for (const char* size : {R"("width":-1280,"height":720)", R"("width":1280,"height":-1)",
                             R"("width":0,"height":720)"}) {
        writeFile(dir / "config.json", configText(kCursor, size));
        EXPECT_EXIT(EngineSys::Init((dir / "config.json").string(), "t"), testing::ExitedWithCode(1),
                    "GLFW error [0-9]+: Invalid window size[^\n]*\n(.|\n)*Unable to create OPENGL context")
            << size;
    }
}

}  // namespace
