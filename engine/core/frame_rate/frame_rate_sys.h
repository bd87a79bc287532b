#pragma once

#include "core/api/export.h"

// Facade over the frame-rate controller, on the steady clock.
namespace FrameRateSys {
OMBRELUNE_API void Init(double targetFps);
OMBRELUNE_API bool shouldUpdate();
OMBRELUNE_API double getDeltaTime();
OMBRELUNE_API double getFPS();
// Sleeps until shortly before the next frame is due (at once when it is that
// close already), so the loop polls shouldUpdate only for the last stretch
// instead of spinning a core for the whole frame.
OMBRELUNE_API void sleepUntilDue();
}  // namespace FrameRateSys
