#pragma once

namespace Platform {

// Answers whether the key or mouse button with the given virtual-key code is
// down right now (mouse buttons: 1 left, 2 right, 4 middle).
using KeyStateSource = bool (*)(int virtualKey);

// The state of the game window's keys and buttons as GLFW reports them.
// Either Shift, Ctrl or Alt counts; keypad Enter counts as Enter. Codes with
// no matching key answer false, as does everything when there is no window.
// A press released again before it was read still reads as down once.
bool windowKeyState(int virtualKey);

// The source the input poll reads; tests replace it to feed key states.
void setKeyStateSource(KeyStateSource source);
bool isKeyDown(int virtualKey);

}  // namespace Platform
