// The game's own loop, run on the started engine with recording states.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <GLFW/glfw3.h>

#include "core/startup/engine_sys.h"
#include "core/gsm/gsm_sys.h"
#include "engine_run.h"
#include "game_loop.h"
#include "support/temp_dir.h"

// Last: Xlib defines names as macros (None, Status, Bool).
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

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

// Sends the window, through the X server, the two events a window manager
// sends when the player closes an unfocused window: the focus loss, then the
// close request. Both are in the queue when this returns, so the next poll
// takes in both.
void sendFocusLossAndCloseRequest(GLFWwindow* glfwWindow) {
    Display* display = glfwGetX11Display();
    const Window window = glfwGetX11Window(glfwWindow);
    XEvent focusOut{};
    focusOut.xfocus.type = FocusOut;
    focusOut.xfocus.window = window;
    focusOut.xfocus.mode = NotifyNormal;
    focusOut.xfocus.detail = NotifyNonlinear;
    XSendEvent(display, window, False, NoEventMask, &focusOut);
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XSync(display, False);
}

// The poll at the end of a frame takes in a focus loss and the close request
// together: no event follows. The loop must end without waiting for one. A
// watchdog posts an empty event should it wait anyway, so the test ends
// either way.
TEST_F(GameLoopTest, CloseRequestTakenInWithAFocusLossEndsTheLoopWithoutAnotherEvent) {
    startIn(GS_MAINMENU);
    GLFWwindow* window = EngineSys::Window();
    onFrame = [window](int, int frame) {
        if (frame == 2) sendFocusLossAndCloseRequest(window);
    };
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool woken = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!ended.wait_for(lock, std::chrono::seconds(30), [&] { return done; })) {
            woken = true;
            glfwPostEmptyEvent();
        }
    });
    runGame();
    {
        const std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    ended.notify_all();
    watchdog.join();
    const bool focusedAtTheEnd = EngineSys::isWindowFocus();
    // The focus comes back for the tests after this one.
    const GLFWwindowfocusfun focusChanged = glfwSetWindowFocusCallback(window, nullptr);
    glfwSetWindowFocusCallback(window, focusChanged);
    focusChanged(window, GLFW_TRUE);

    EXPECT_FALSE(woken) << "the loop waited for an event after the close request";
    EXPECT_FALSE(focusedAtTheEnd) << "the focus loss was not taken in";
    EXPECT_EQ(calls, (std::vector<std::string>{"0L", "0I", "0U", "0D", "0U", "0D", "0F", "0X"}));
}

}  // namespace
