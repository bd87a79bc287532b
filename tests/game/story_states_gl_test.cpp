// The second and third dialogue states and the end screens, played on their
// committed scenes frame by frame: a fixed frame time, keys from a fake
// keyboard, the state's update and draw (the draw advances the screen fades
// and the typewriter, as in the game).
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/globals/globals.h"
#include "core/gsm/gsm_sys.h"
#include "core/input/input_sys.h"
#include "core/platform/key_state.h"
#include "core/startup/engine_sys.h"
#include "end_screen.h"
#include "engine_run.h"
#include "game_states.h"
#include "render/dialogue/dialogue_sys.h"
#include "render/graphics/graphics_sys.h"
#include "support/temp_dir.h"

namespace {

constexpr int kVkEnter = 13;
constexpr int kVkShift = 16;

std::set<int> down;
bool fakeKeys(int code) { return down.count(code) > 0; }

struct StateCalls {
    void (*load)();
    void (*init)();
    void (*update)();
    void (*draw)();
    void (*free)();
};

class StoryStates : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sEngine = new EngineRun(1920, 1080, 60, "Story states test"); }
    static void TearDownTestSuite() { delete sEngine; }

    void SetUp() override {
        ASSERT_NE(EngineSys::Window(), nullptr);
        down.clear();
        InputSys::reset();
        Platform::setKeyStateSource(fakeKeys);
        g_dt = 1.0 / 60.0;
    }
    void TearDown() override {
        if (mState.free) {
            mState.free();
            StateUnload();
        }
        Platform::setKeyStateSource(nullptr);
        InputSys::reset();
    }

    // Loads and starts the state; the keys held now count as held before it.
    void start(unsigned char id, const StateCalls& calls) {
        mState = calls;
        GSMSys::Init(id);
        GSMSys::tmpNextGS() = id;
        InputSys::pollKeys();
        mState.load();
        mState.init();
    }
    void frame() {
        InputSys::pollKeys();
        mState.update();
        mState.draw();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // A key held for six frames (100 ms) and let go.
    void tap(int key) {
        down.insert(key);
        frames(6);
        down.erase(key);
        frame();
    }
    // Frames until the predicate holds, at most `limit`; the frames taken, or -1.
    int frameUntil(const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            frame();
            if (done()) return i;
        }
        return -1;
    }

    StateCalls mState{};
    static inline EngineRun* sEngine = nullptr;
};

const StateCalls kPart1B{DialoguePart1BLoad, DialoguePart1BInit, DialoguePart1BUpdate, DialoguePart1BDraw,
                         DialoguePart1BFree};
const StateCalls kPart2{DialoguePart2Load, DialoguePart2Init, DialoguePart2Update, DialoguePart2Draw, DialogueFree};
const StateCalls kWin{WinScreenLoad, WinScreenInit, WinScreenUpdate, WinScreenDraw, EndScreenFree};
const StateCalls kGlitchLoss{GlitchLoseScreenLoad, GlitchLoseScreenInit, GlitchLoseScreenUpdate, GlitchLoseScreenDraw,
                             EndScreenFree};
const StateCalls kQelLoss{QelbarLoseScreenLoad, QelbarLoseScreenInit, QelbarLoseScreenUpdate, QelbarLoseScreenDraw,
                          EndScreenFree};

// A Shift still held from the state before does not skip the conversation
// before level 1; pressed and released here, it does.
TEST_F(StoryStates, AShiftHeldOverDoesNotSkipTheConversationBeforeLevelOne) {
    down.insert(kVkShift);
    start(GS_DIALOGUEPART1B, kPart1B);
    frames(20);
    down.erase(kVkShift);
    frames(30);
    EXPECT_EQ(GSMSys::tmpNextGS(), GS_DIALOGUEPART1B) << "the held-over Shift skipped the dialogue";
    EXPECT_FALSE(GraphicsSys::isFading(1));
    tap(kVkShift);
    EXPECT_EQ(GSMSys::tmpNextGS(), GS_LEVEL1);
    EXPECT_TRUE(GraphicsSys::isFading(1));
}

// Line 10 of the conversation between the levels stops the input; Enter then
// fades to black over 0.75 s, line 11 comes up with the fade back, and the
// input returns once the screen is clear.
TEST_F(StoryStates, TheMidSceneFadeStopsTheInputThenBringsTheNextLine) {
    start(GS_DIALOGUEPART2, kPart2);
    frames(20);  // the opening fade
    std::vector<std::string> lines{DialogueSys::getLine()};
    for (int presses = 0; presses < 60 && lines.size() < 11; ++presses) {
        tap(kVkEnter);
        if (DialogueSys::getLine() != lines.back()) lines.push_back(DialogueSys::getLine());
    }
    ASSERT_EQ(lines.size(), 11u) << "line 10 was not reached";
    const std::string line10 = lines.back();

    // The line is typed out (or cut short): Enter no longer advances.
    tap(kVkEnter);
    frames(120);
    EXPECT_FALSE(GraphicsSys::isFading(0));
    tap(kVkEnter);
    EXPECT_EQ(DialogueSys::getLine(), line10);
    EXPECT_TRUE(GraphicsSys::isFading(1)) << "Enter on line 10 starts the fade to black";
    const int toBlack = frameUntil([&] { return DialogueSys::getLine() != line10; }, 120);
    // The fade started on the release frame: 45 frames of 1/60 s to black.
    EXPECT_GE(toBlack, 44);
    EXPECT_LE(toBlack, 47) << "the fade to black takes 0.75 s";
    const std::string line11 = DialogueSys::getLine();
    EXPECT_TRUE(GraphicsSys::isFading(2)) << "the next line comes with the fade back";

    // No advance while the screen clears; afterwards Enter works again.
    tap(kVkEnter);
    tap(kVkEnter);
    EXPECT_EQ(DialogueSys::getLine(), line11);
    frames(60);
    EXPECT_FALSE(GraphicsSys::isFading(0));
    tap(kVkEnter);
    tap(kVkEnter);
    EXPECT_NE(DialogueSys::getLine(), line11);
    EXPECT_EQ(GSMSys::tmpNextGS(), GS_DIALOGUEPART2);
}

// Each end picture runs to its frame, then its loop plays, and the prompt to
// go back to the title shows under it.
TEST_F(StoryStates, EndScreensLoopFromTheirFrameAndShowThePrompt) {
    struct Case {
        const char* name;
        unsigned char id;
        StateCalls calls;
        const char* before;  // the animation the loop follows
        float frame;         // its last frame before the loop
        const char* loop;
    };
    const Case cases[] = {
        {"win", GS_WINSCREEN, kWin, "WinAnim", 15.0f, "WinAnimLoop"},
        {"glitch loss", GS_GLITCHLOSESCREEN, kGlitchLoss, "GlitchLoseAnim2", 8.0f, "GlitchLoseAnimLoop"},
        {"qel loss", GS_QELBARLOSESCREEN, kQelLoss, "QelbarLoseAnim", 22.0f, "QelbarLoseAnimLoop"},
    };
    const auto promptPixels = [] {
        // The prompt's band (window rows counted from the bottom) in its colour.
        std::vector<unsigned char> rgb(1300 * 70 * 3);
        glReadBuffer(GL_BACK);
        glReadPixels(620, 1080 - 1040, 1300, 70, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        int count = 0;
        for (std::size_t i = 0; i < rgb.size(); i += 3) {
            if (std::abs(rgb[i] - 59) < 12 && std::abs(rgb[i + 1] - 72) < 12 && std::abs(rgb[i + 2] - 146) < 12) {
                ++count;
            }
        }
        return count;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.id, c.calls);
        ASSERT_NE(EndScreen::Picture(), nullptr);
        std::string lastName;
        float lastFrame = 0.0f;
        int before = 0;
        const int toLoop = frameUntil(
            [&] {
                if (std::string(EndScreen::CurrentName()) == c.loop) return true;
                lastName = EndScreen::CurrentName();
                lastFrame = EndScreen::Picture()->mFrameX;
                before = promptPixels();
                return false;
            },
            60 * 30);
        const int after = promptPixels();
        mState.free();
        StateUnload();
        mState = {};
        ASSERT_GT(toLoop, 0) << "the loop never started";
        EXPECT_EQ(lastName, c.before);
        EXPECT_EQ(lastFrame, c.frame) << "the loop took over at another frame";
        EXPECT_LT(before, 50) << "the prompt's colour before the loop";
        EXPECT_GT(after, 500) << "no prompt drawn with the loop";
    }
}

}  // namespace
