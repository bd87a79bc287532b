#pragma once

#include <string>

// Refuses the scene a state cannot play: the line goes to the error stream
// and the game log, and the game goes back to the main menu (the pending
// state too, so the menu's opening fade keeps it there).
void refuseSceneToMenu(const std::string& line);
