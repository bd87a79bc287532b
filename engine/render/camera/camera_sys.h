#pragma once

#include "core/api/export.h"
#include "core/math/vector2d.h"

// The camera of the draw pass (see render/camera/camera_system.h).
namespace CameraSys {

// Position is clamped to the bounds when bound mode is on; Move never clamps.
OMBRELUNE_API void SetPosition(Vector2D position);
OMBRELUNE_API void Move(Vector2D delta);
OMBRELUNE_API Vector2D GetPosition();
OMBRELUNE_API void SetZoom(float zoom);
OMBRELUNE_API void Zoom(float delta);
OMBRELUNE_API float GetZoom();

// The window size turns viewport mode off; a size not larger than the window
// turns it on; anything else is ignored.
OMBRELUNE_API void SetViewportSize(int width, int height);
// Places the viewport: anchor 0 centre, 1 top-left, 2 top-right,
// 3 bottom-left, 4 bottom-right, 5 top middle, 6 bottom middle, 7 left
// middle, 8 right middle.
OMBRELUNE_API void SetViewportPos(Vector2D point, int anchor);

// The current / previous mouse position in world pixels.
OMBRELUNE_API Vector2D MouseCurr();
OMBRELUNE_API Vector2D MousePrev();

// Bound flags: 1 left, 2 right, 4 top, 8 bottom.
OMBRELUNE_API void SetBoundMode(bool on);
OMBRELUNE_API void SetBoundFlag(unsigned flags = 15);
OMBRELUNE_API void UnsetBoundFlag(unsigned flags = 15);
OMBRELUNE_API void SetBound(Vector2D topLeft, Vector2D bottomRight);
OMBRELUNE_API void SetBound(float value, unsigned flags);
OMBRELUNE_API void SetShake(float seconds, float magnitude);

}  // namespace CameraSys
