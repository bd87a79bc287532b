#include "game_loop.h"

#include <chrono>
#include <thread>
#include <typeinfo>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "core/debug/debug_performance.h"
#include "core/startup/engine_sys.h"
#include "core/frame_rate/frame_rate_sys.h"
#include "core/globals/globals.h"
#include "core/gsm/gsm_sys.h"
#include "core/input/input_sys.h"
#include "core/log/logger.h"
#include "core/message/message.h"
#include "core/message/message_sys.h"
#include "render/sound/sound_sys.h"

namespace {

// First frame after the focus came back: the cooking levels pause the game,
// every other state resumes its sounds.
void regainFocus() {
    if (GSMSys::CheckCurr(GS_LEVEL1) || GSMSys::CheckCurr(GS_LEVEL2)) {
        GamePause = true;
        Message pause(MSG_PAUSE);
        MessageSys::Dispatch(pause);
        MessageSys::Resolve(typeid(Message));
    } else {
        SoundSys::ResumeAll();
    }
}

// Runs frames of the current state until it hands over to another one or the
// window is asked to close.
void runFrames() {
    bool hadFocus = true;
    DebugPerformance* performance = DebugPerformance::getInstance();
    while (GSMSys::LoopCheck()) {
        const auto passStart = std::chrono::steady_clock::now();
        bool focused = EngineSys::isWindowFocus();
        if (focused) {
            if (FrameRateSys::shouldUpdate()) {
                performance->oStart();
                g_dt = FrameRateSys::getDeltaTime();
                g_apptime += g_dt;
                InputSys::inputHandle();
                if (!hadFocus && !GamePause) {
                    regainFocus();
                }
                GSMSys::GSUpdate();
                GSMSys::GSDraw();
                if (glfwWindowShouldClose(EngineSys::Window())) {
                    break;
                }
                EngineSys::Update();
                performance->oEnd();
                performance->reset();
            } else {
                FrameRateSys::sleepUntilDue();
            }
        } else {
            std::this_thread::sleep_until(passStart + std::chrono::milliseconds(100));
            // A close request is the last event an unfocused window may get:
            // waiting for the focus to return first would leave the game
            // blocked in the next wait for good. It is looked at before each
            // wait, as the poll that took in the focus loss may have taken in
            // the close request with it, and then no event follows to end
            // the wait.
            if (glfwWindowShouldClose(EngineSys::Window())) {
                break;
            }
            glfwWaitEvents();
        }
        if (hadFocus && !focused) {
            SoundSys::PauseAll();
        }
        hadFocus = focused;
    }
}

}  // namespace

void clearWindow() {
    // Nothing tests depth: only the colour is cleared (a depth clear is a
    // full-window pass for a software rasteriser).
    glClear(GL_COLOR_BUFFER_BIT);
}

void runGame() {
    Logger::getLoggerType()->trace("GAME LOOP START");
    while (!glfwWindowShouldClose(EngineSys::Window()) && !GSMSys::CheckCurr(GS_QUIT)) {
        if (GSMSys::CheckCurr(GS_RESTART)) {
            GSMSys::Restart();
        } else {
            GSMSys::Update();
            GSMSys::GSLoad();
            Logger::getLoggerType()->trace("NEW LEVEL");
        }
        GSMSys::GSInit();
        runFrames();
        GSMSys::GSFree();
        if (GSMSys::CheckEndLevel()) {
            GSMSys::GSUnload();
        }
        GSMSys::ResetNext();
    }
}
