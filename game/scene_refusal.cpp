/*
 * Reports a scene that cannot play, then sends the game to the main menu.
 */
#include "scene_refusal.h"

#include <iostream>

#include "core/gsm/gsm_sys.h"
#include "core/log/logger.h"

void refuseSceneToMenu(const std::string& line) {
    std::cerr << line << std::endl;
    Logger::getLoggerType()->error(line);
    GSMSys::tmpNextGS() = GS_MAINMENU;
    GSMSys::GSNextLevel(GS_MAINMENU);
}
