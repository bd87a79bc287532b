#include "game_states.h"

// The scene of this state is not built yet: its callbacks do nothing.
void MainMenuLoad() {}
void MainMenuInit() {}
void MainMenuUpdate() {}
void MainMenuDraw() {}
void MainMenuFree() {}
