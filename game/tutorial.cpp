#include "game_states.h"

// The scene of this state is not built yet: its callbacks do nothing.
void TutorialLoad() {}
void TutorialInit() {}
void TutorialUpdate() {}
void TutorialDraw() {}
void TutorialFree() {}
