#include "game_states.h"

// The scene of this state is not built yet: its callbacks do nothing.
void QelbarLoseScreenLoad() {}
void QelbarLoseScreenInit() {}
void QelbarLoseScreenUpdate() {}
void QelbarLoseScreenDraw() {}
void GlitchLoseScreenLoad() {}
void GlitchLoseScreenInit() {}
void GlitchLoseScreenUpdate() {}
void GlitchLoseScreenDraw() {}
void WinScreenLoad() {}
void WinScreenInit() {}
void WinScreenUpdate() {}
void WinScreenDraw() {}
void EndScreenFree() {}
