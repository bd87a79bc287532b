#pragma once

#include "core/api/export.h"
#include "core/math/vector2d.h"

// Keyboard and mouse state, polled once per frame. Keys are asked for by the
// engine's key index (0-71), buttons by 0 left, 1 right, 2 middle. An index
// outside the tables answers false.
namespace InputSys {

constexpr unsigned kKeyCount = 72;
constexpr unsigned kButtonCount = 3;

OMBRELUNE_API void inputHandle();

OMBRELUNE_API bool isKeyPressed(unsigned key);
OMBRELUNE_API bool isKeyTriggered(unsigned key);
OMBRELUNE_API bool isKeyReleased(unsigned key);
OMBRELUNE_API bool isMousePressed(unsigned button);
OMBRELUNE_API bool isMouseTriggered(unsigned button);
OMBRELUNE_API bool isMouseReleased(unsigned button);

OMBRELUNE_API Vector2D MouseCurrPos();
OMBRELUNE_API Vector2D MousePrevPos();
OMBRELUNE_API float mouseScroll();

// The virtual-key code watched by a key index (0 when out of range).
OMBRELUNE_API int keyCode(unsigned key);

// A cursor position in window pixels (origin top left) turned into the
// configured resolution with y growing upwards.
OMBRELUNE_API Vector2D scaleMouse(double cursorX, double cursorY, int framebufferWidth, int framebufferHeight,
                                  int configWidth, int configHeight);

// Polls keys and buttons only (no window needed); used by inputHandle and by
// tests that feed key states through the platform layer.
OMBRELUNE_API void pollKeys();

// What the scroll callback records: the latest vertical offset.
OMBRELUNE_API void scrollEvent(double yOffset);

// Sets the mouse positions of this and the previous frame (configured
// resolution, y up), as a poll would; for tests and scripted input.
OMBRELUNE_API void setMousePositions(Vector2D current, Vector2D previous);

// Clears every table, as at library load.
OMBRELUNE_API void reset();

}  // namespace InputSys
