// The game's own loop, run on the started engine with recording states.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>

#include "core/startup/engine_sys.h"
#include "core/gsm/gsm_sys.h"
#include "engine_run.h"
#include "game_loop.h"
#include "support/temp_dir.h"

namespace {


std::vector<std::string> calls;
std::map<int, int> framesOf;  // update calls in the current visit, by state
// What a state's update does on a frame: (state, frame number from 1).
std::function<void(int, int)> onFrame;

template <int Id, char Kind>
void record() {
    calls.push_back(std::to_string(Id) + Kind);
    if (Kind == 'I') framesOf[Id] = 0;
    if (Kind == 'U' && onFrame) onFrame(Id, ++framesOf[Id]);
}

template <int Id>
void addState() {
    GSMSys::AddLevel(Id, record<Id, 'L'>, record<Id, 'I'>, record<Id, 'U'>, record<Id, 'D'>, record<Id, 'F'>,
                     record<Id, 'X'>);
}

class GameLoopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sEngine = new EngineRun(640, 360, 120, "Game loop test"); }
    static void TearDownTestSuite() { delete sEngine; }

    void SetUp() override {
        ASSERT_NE(EngineSys::Window(), nullptr);
        calls.clear();
        framesOf.clear();
        onFrame = nullptr;
        glfwSetWindowShouldClose(EngineSys::Window(), GLFW_FALSE);
    }

    static void startIn(unsigned char state) {
        GSMSys::Init(state);
        addState<0>();
        addState<1>();
        addState<2>();
        addState<3>();
        addState<5>();
        addState<6>();
        addState<7>();
        addState<8>();
        addState<9>();
        addState<10>();
    }

    static inline EngineRun* sEngine = nullptr;
};

TEST_F(GameLoopTest, EachVisitRunsLoadInitFramesFreeUnloadUntilQuit) {
    startIn(GS_MAINMENU);
    onFrame = [](int state, int frame) {
        if (state == 0 && frame == 2) GSMSys::GSNextLevel(GS_LEVEL1);
        if (state == 1 && frame == 1) GSMSys::GSNextLevel(GS_QUIT);
    };
    runGame();
    EXPECT_EQ(calls, (std::vector<std::string>{"0L", "0I", "0U", "0D", "0U", "0D", "0F", "0X",  //
                                               "1L", "1I", "1U", "1D", "1F", "1X"}));
    EXPECT_TRUE(GSMSys::CheckCurr(GS_QUIT));
    EXPECT_EQ(GSMSys::Previous(), GS_LEVEL1);
}

TEST_F(GameLoopTest, RestartRunsInitAgainWithoutUnloadOrLoad) {
    startIn(GS_LEVEL2);
    int visits = 0;
    onFrame = [&visits](int state, int frame) {
        ASSERT_EQ(state, 2);
        if (frame != 1) return;
        GSMSys::GSNextLevel(++visits == 1 ? GS_RESTART : GS_QUIT);
    };
    runGame();
    EXPECT_EQ(calls, (std::vector<std::string>{"2L", "2I", "2U", "2D", "2F",  //
                                               "2I", "2U", "2D", "2F", "2X"}));
    EXPECT_TRUE(GSMSys::CheckCurr(GS_QUIT));
}

TEST_F(GameLoopTest, CloseRequestEndsTheFrameAfterDrawAndStillFreesAndUnloads) {
    startIn(GS_MAINMENU);
    onFrame = [](int, int frame) {
        if (frame == 2) glfwSetWindowShouldClose(EngineSys::Window(), GLFW_TRUE);
    };
    runGame();
    EXPECT_EQ(calls, (std::vector<std::string>{"0L", "0I", "0U", "0D", "0U", "0D", "0F", "0X"}));
    EXPECT_TRUE(GSMSys::CheckCurr(GS_MAINMENU));
}

}  // namespace
