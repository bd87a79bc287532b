#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "core/startup/engine_sys.h"
#include "core/gsm/gsm_sys.h"
#include "core/log/logger.h"
#include "game_loop.h"
#include "game_states.h"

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

// Every path the game uses is relative to its run directory, the folder the
// executable lives in; entering it makes the game use its own files whatever
// folder it was started from.
void enterRunDirectory() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string dir = error ? std::string() : self.parent_path().string();
    if (!dir.empty()) std::filesystem::current_path(dir, error);
    if (dir.empty() || error) {
        std::cerr << "Cannot enter the run directory \"" << dir << "\"; using the working directory" << std::endl;
    }
}

}  // namespace

int main() {
    enterRunDirectory();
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
