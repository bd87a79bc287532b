#pragma once

// The game loop: one visit per state (load unless restarting, init, frames,
// free, unload unless restarting) until the window is asked to close or the
// quit request is current. The engine must be up and the states registered.
void runGame();

// Clears the window's colour. The states that draw straight into the window
// start their draw with it; the others copy their off-screen picture over
// every pixel of the window, which needs no clear.
void clearWindow();
