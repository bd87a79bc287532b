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
    RegisterGameStates();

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
