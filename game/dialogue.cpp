#include "game_states.h"

// The scene of this state is not built yet: its callbacks do nothing.
void DialoguePart1ALoad() {}
void DialoguePart1AInit() {}
void DialoguePart1AUpdate() {}
void DialoguePart1ADraw() {}
void DialoguePart1BLoad() {}
void DialoguePart1BInit() {}
void DialoguePart1BUpdate() {}
void DialoguePart1BDraw() {}
void DialoguePart1BFree() {}
void DialoguePart2Load() {}
void DialoguePart2Init() {}
void DialoguePart2Update() {}
void DialoguePart2Draw() {}
void DialogueFree() {}
