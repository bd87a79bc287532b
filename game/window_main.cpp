#include <chrono>
#include <exception>
#include <thread>
#include <typeinfo>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "core/debug/debug_performance.h"
#include "core/frame_rate/frame_rate_sys.h"
#include "core/globals/globals.h"
#include "core/gsm/gsm_sys.h"
#include "core/input/input_sys.h"
#include "core/log/logger.h"
#include "core/message/message.h"
#include "core/message/message_sys.h"
#include "core/startup/engine_sys.h"
#include "game_states.h"
#include "render/sound/sound_sys.h"

namespace {

const char* const kConfigPath = "resources\\file\\config_file\\config.json";
const char* const kTitle = "Vornhale";

void registerStates() {
    GSMSys::AddLevel(GS_MAINMENU, MainMenuLoad, MainMenuInit, MainMenuUpdate, MainMenuDraw, MainMenuFree,
                     StateUnload);
    GSMSys::AddLevel(GS_LEVEL1, Level1Load, Level1Init, Level1Update, Level1Draw, LevelFree, StateUnload);
    GSMSys::AddLevel(GS_LEVEL2, Level2Load, Level2Init, Level2Update, Level2Draw, LevelFree, StateUnload);
    GSMSys::AddLevel(GS_DIALOGUEPART1A, DialoguePart1ALoad, DialoguePart1AInit, DialoguePart1AUpdate,
                     DialoguePart1ADraw, DialogueFree, StateUnload);
    GSMSys::AddLevel(GS_DIALOGUEPART1B, DialoguePart1BLoad, DialoguePart1BInit, DialoguePart1BUpdate,
                     DialoguePart1BDraw, DialoguePart1BFree, StateUnload);
    GSMSys::AddLevel(GS_DIALOGUEPART2, DialoguePart2Load, DialoguePart2Init, DialoguePart2Update, DialoguePart2Draw,
                     DialogueFree, StateUnload);
    GSMSys::AddLevel(GS_TUTORIAL, TutorialLoad, TutorialInit, TutorialUpdate, TutorialDraw, TutorialFree,
                     StateUnload);
    GSMSys::AddLevel(GS_QELBARLOSESCREEN, QelbarLoseScreenLoad, QelbarLoseScreenInit, QelbarLoseScreenUpdate,
                     QelbarLoseScreenDraw, EndScreenFree, StateUnload);
    GSMSys::AddLevel(GS_GLITCHLOSESCREEN, GlitchLoseScreenLoad, GlitchLoseScreenInit, GlitchLoseScreenUpdate,
                     GlitchLoseScreenDraw, EndScreenFree, StateUnload);
    GSMSys::AddLevel(GS_WINSCREEN, WinScreenLoad, WinScreenInit, WinScreenUpdate, WinScreenDraw, EndScreenFree,
                     StateUnload);
}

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
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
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
            }
        } else {
            std::this_thread::sleep_until(passStart + std::chrono::milliseconds(100));
            glfwWaitEvents();
        }
        if (hadFocus && !focused) {
            SoundSys::PauseAll();
        }
        hadFocus = focused;
    }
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

}  // namespace

int main() {
    EngineSys::Init(kConfigPath, kTitle);
    GSMSys::Init(GS_MAINMENU);
    registerStates();

    try {
        runGame();
    } catch (const std::exception& e) {
        Logger::logException(e.what(), __FILE__, __LINE__);
    } catch (...) {
        Logger::logException("Unknown exception occurred!", __FILE__, __LINE__);
    }

    EngineSys::Terminate(kConfigPath);
    return 0;
}
