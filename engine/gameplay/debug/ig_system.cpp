/*
 * Guards every Dear ImGui call of the debug layer behind two checks: a context with its GLFW and
 * OpenGL 3 back ends installed, and a frame in progress. NewFrame opens a frame once. The windows
 * draw only inside a frame. Render ends the frame and submits its draw data after the graphics
 * system prepares for drawing. The IGSys functions at the end forward to the singleton in the same
 * way.
 */
#include "gameplay/debug/ig_system.h"

#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>
#include <imgui_internal.h>

#include "core/debug/debug_performance.h"
#include "core/startup/engine_sys.h"
#include "gameplay/debug/console_system.h"
#include "gameplay/debug/ig_sys.h"
#include "render/graphics/graphics_system.h"

IGSystem* IGSystem::getInstance() {
    static IGSystem instance;
    return &instance;
}

bool IGSystem::BackendsReady() {
    // GetIO needs a context, so the context is checked first.
    if (ImGui::GetCurrentContext() == nullptr) return false;
    const ImGuiIO& io = ImGui::GetIO();
    // Each back end sets its user data when it is initialised, so both non-null means both are
    // installed.
    return io.BackendPlatformUserData != nullptr && io.BackendRendererUserData != nullptr;
}

bool IGSystem::FrameInProgress() {
    const ImGuiContext* context = ImGui::GetCurrentContext();
    // WithinFrameScope holds from ImGui::NewFrame until the frame is ended, which ImGui::Render
    // does.
    return context != nullptr && context->WithinFrameScope;
}

bool IGSystem::NewFrame() {
    if (!BackendsReady()) return false;
    // A second call within the same frame reports success without starting another frame.
    if (FrameInProgress()) return true;
    ImGui_ImplOpenGL3_NewFrame();  // builds the device objects on first use
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
    return true;
}

void IGSystem::Render() {
    // Without an open frame there is nothing to end or draw.
    if (!BackendsReady() || !FrameInProgress()) return;
    ImGui::Render();
    GraphicsSystem::getInstance().PrepareDraw();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void IGSystem::FrameRateDisplay(double fps) {
    if (!FrameInProgress()) return;
    ImGui::Begin("FrameRates Display");
    ImGui::Text("FPS: %f", fps);
    ImGui::End();
}

void IGSystem::PerformanceDisplay() {
    if (!FrameInProgress()) return;
    DebugPerformance* performance = DebugPerformance::getInstance();
    const double transform = performance->getPercentage(PERF_TRANSFORM);
    const double graphics = performance->getPercentage(PERF_GRAPHICS);
    const double collision = performance->getPercentage(PERF_COLLISION);
    const double physics = performance->getPercentage(PERF_PHYSICS);
    const double messages = performance->getPercentage(PERF_MESSAGES);

    ImGui::Begin("Perforamnce Display: ");
    ImGui::Text("Transform Performance: %.2lf%%", transform);
    ImGui::Text("Graphics Performance: %.2lf%%", graphics);
    ImGui::Text("Collision Performance: %.2lf%%", collision);
    ImGui::Text("Physics Performance: %.2lf%%", physics);
    ImGui::Text("Message Performance: %.2lf%%", messages);
    ImGui::End();
}

namespace {
// The console window's open flag, handed to ImGui by IGSys::Update.
bool consoleOpen = true;
}  // namespace

namespace IGSys {

void NewFrame() { IGSystem::getInstance()->NewFrame(); }

void Update() {
    IGSystem* layer = IGSystem::getInstance();
    // Without back ends no frame starts, so none of the windows below is drawn.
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
