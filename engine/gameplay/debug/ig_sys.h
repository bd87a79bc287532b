#pragma once

#include "core/api/export.h"

// The engine's Dear ImGui debug layer: the console, a frame-rate window and a
// performance panel. EngineSys::Init creates the ImGui context and its GLFW
// and OpenGL 3 back ends; call these on the main thread between Init and
// Terminate. Outside that span, or outside a frame, the drawing calls do
// nothing.
namespace IGSys {
// Starts an ImGui frame (OpenGL 3 back end, GLFW back end, ImGui).
OMBRELUNE_API void NewFrame();
// One whole debug frame: new frame, the console "Console:", the frame-rate
// window with the engine frame rate, the performance panel, render.
OMBRELUNE_API void Update();
// Ends the frame and draws it with the OpenGL 3 back end.
OMBRELUNE_API void Render();
// A window "FrameRates Display" showing the given frame rate.
OMBRELUNE_API void FrameRateDisplay(double fps);
// A window with each timing category's share of the last frame.
OMBRELUNE_API void PerformanceDisplay();
}  // namespace IGSys
