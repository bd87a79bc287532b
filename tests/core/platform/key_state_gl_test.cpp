// Real key presses (through the X server's test extension) reach the engine's
// key indices through GLFW: either Shift, Ctrl or Alt, both Enter keys, and
// the keys the game states read.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <GLFW/glfw3.h>

#include "core/startup/engine_state.h"
#include "core/input/input_sys.h"
#include "core/platform/key_state.h"
#include "support/gl_window.h"

namespace {

class KeyStateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sWindow = testsupport::openGlWindow(640, 360, "key test");
        if (sWindow) EngineState::values().window = sWindow;
    }
    static void TearDownTestSuite() {
        EngineState::values().window = nullptr;
        if (sWindow) glfwDestroyWindow(sWindow);
        glfwTerminate();
    }
    void SetUp() override {
        ASSERT_NE(sWindow, nullptr);
        Platform::setKeyStateSource(nullptr);
        InputSys::reset();
    }

    // The key indices held down once GLFW has seen the key go `action`
    // (polled until the given index changes, one second at most).
    static std::vector<unsigned> sendAndPoll(const std::string& xKey, const char* action, unsigned index,
                                             bool wantDown) {
        const std::string command = "xdotool " + std::string(action) + " " + xKey;
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        do {
            glfwPollEvents();
            InputSys::pollKeys();
            if (InputSys::isKeyPressed(index) == wantDown) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (std::chrono::steady_clock::now() < until);
        std::vector<unsigned> held;
        for (unsigned i = 0; i < InputSys::kKeyCount; ++i) {
            if (InputSys::isKeyPressed(i)) held.push_back(i);
        }
        return held;
    }

    static inline GLFWwindow* sWindow = nullptr;
};

TEST_F(KeyStateTest, EachKeyReachesItsIndexAndNoOther) {
    struct Case {
        const char* xKey;
        unsigned index;
    };
    std::vector<Case> cases = {
        {"Shift_L", 42}, {"Shift_R", 42},  {"Control_L", 43}, {"Control_R", 43}, {"Alt_L", 44},
        {"Alt_R", 44},   {"Return", 49},   {"KP_Enter", 49},  {"Escape", 46},    {"space", 45},
        {"Up", 36},      {"Down", 37},     {"Left", 38},      {"Right", 39},     {"Tab", 48},
        {"BackSpace", 50}, {"Delete", 71}, {"0", 26},         {"9", 35},
    };
    static const char* const kLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                           "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
    for (unsigned i = 0; i < 26; ++i) cases.push_back({kLetters[i], i});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.xKey);
        EXPECT_EQ(sendAndPoll(c.xKey, "keydown", c.index, true), std::vector<unsigned>{c.index});
        EXPECT_EQ(sendAndPoll(c.xKey, "keyup", c.index, false), std::vector<unsigned>{});
    }
}

// A tap that goes down and up between two frames' reads is still seen: down
// for one frame, released the next (Space starts cooking on its release).
TEST_F(KeyStateTest, ATapBetweenTwoFramesIsSeenOnce) {
    for (const unsigned index : {45u, 0u}) {
        const std::string xKey = index == 45 ? "space" : "a";
        SCOPED_TRACE(xKey);
        InputSys::pollKeys();  // a frame has read the keys before the tap
        const std::string command = "xdotool keydown " + xKey + " keyup " + xKey;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        // Both events reach the window before the frame reads the keys.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (std::chrono::steady_clock::now() < until) {
            glfwPollEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        InputSys::pollKeys();
        EXPECT_TRUE(InputSys::isKeyTriggered(index));
        glfwPollEvents();
        InputSys::pollKeys();
        EXPECT_TRUE(InputSys::isKeyReleased(index));
        glfwPollEvents();
        InputSys::pollKeys();
        EXPECT_FALSE(InputSys::isKeyPressed(index));
    }
}

}  // namespace
