#include "game_states.h"

// The scene of this state is not built yet: its callbacks do nothing.
void Level1Load() {}
void Level1Init() {}
void Level1Update() {}
void Level1Draw() {}
void Level2Load() {}
void Level2Init() {}
void Level2Update() {}
void Level2Draw() {}
void LevelFree() {}
