#pragma once

#include <string>

#include "core/api/export.h"

struct GLFWwindow;

// Brings the engine up in one call, closes every frame and takes the engine
// down again; also answers the window and configuration queries.
namespace EngineSys {
OMBRELUNE_API void Init(std::string configPath, std::string title);
OMBRELUNE_API void Update();
OMBRELUNE_API void Terminate(std::string configPath);

OMBRELUNE_API bool isWindowFocus();
OMBRELUNE_API int WindowWidth();
OMBRELUNE_API int WindowHeight();
OMBRELUNE_API GLFWwindow* Window();
OMBRELUNE_API std::string Title();
OMBRELUNE_API double FPS();
OMBRELUNE_API double DeltaTime();
OMBRELUNE_API float AspectRatio();
OMBRELUNE_API float CellWidth();
OMBRELUNE_API float CellHeight();
OMBRELUNE_API float CellSize();
}  // namespace EngineSys
