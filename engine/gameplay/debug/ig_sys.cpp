/*
 * Forwards each IGSys call to the IGSystem singleton. Update draws one debug frame in a fixed
 * order: start a frame, the console, the frame-rate window, the performance panel, then render.
 * When no frame can start, it draws nothing.
 */
#include "gameplay/debug/ig_sys.h"

#include "core/startup/engine_sys.h"
#include "gameplay/debug/console.h"
#include "gameplay/debug/ig_system.h"

namespace {
// The console window's open flag, handed to ImGui by IGSys::Update.
bool consoleOpen = true;
}  // namespace

namespace IGSys {

void NewFrame() { IGSystem::getInstance()->NewFrame(); }

void Update() {
    IGSystem* layer = IGSystem::getInstance();
    if (!layer->NewFrame()) return;
    Console::getInstance().Draw("Console:", &consoleOpen);
    layer->FrameRateDisplay(EngineSys::FPS());
    layer->PerformanceDisplay();
    layer->Render();
}

void Render() { IGSystem::getInstance()->Render(); }

void FrameRateDisplay(double fps) { IGSystem::getInstance()->FrameRateDisplay(fps); }

void PerformanceDisplay() { IGSystem::getInstance()->PerformanceDisplay(); }

}  // namespace IGSys
