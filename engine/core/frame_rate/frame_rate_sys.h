#pragma once

#include "core/api/export.h"

// Facade over the frame-rate controller, on the steady clock.
namespace FrameRateSys {
OMBRELUNE_API void Init(double targetFps);
OMBRELUNE_API bool shouldUpdate();
OMBRELUNE_API double getDeltaTime();
OMBRELUNE_API double getFPS();
}  // namespace FrameRateSys
