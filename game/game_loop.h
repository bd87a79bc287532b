#pragma once

// The game loop: one visit per state (load unless restarting, init, frames,
// free, unload unless restarting) until the window is asked to close or the
// quit request is current. The engine must be up and the states registered.
void runGame();
