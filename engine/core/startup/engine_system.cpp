/*
 * Runs engine start-up, the close of each frame and shut-down, and keeps the values the EngineSys
 * getters return in one function-local EngineState::Values. Init fixes the order: configuration
 * first, because sound and the window read it; then the window and GL context; then ImGui, the
 * entity store and the frame rate. Update presents the frame, handles the window shortcuts, polls
 * events and measures the frame time. Terminate releases the subsystems and writes the volume
 * back.
 */
#include "core/startup/engine_sys.h"

#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <sstream>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>

#include "core/config/configuration_file.h"
#include "core/config/volume_write_back.h"
#include "core/debug/debug_performance.h"
#include "core/debug/stats_sys.h"
#include "core/frame_rate/frame_rate_sys.h"
#include "core/frame_rate/frame_rate_system.h"
#include "core/globals/globals.h"
#include "core/gsm/gsm_timing.h"
#include "core/input/input_sys.h"
#include "core/log/logger.h"
#include "core/platform/path.h"
#include "core/startup/ecs_registration.h"
#include "core/startup/engine_state.h"
#include "core/window/window.h"
#include "render/graphics/window_present.h"
#include "gameplay/debug/ig_system.h"
#include "render/assets/asset_manager_sys.h"
#include "render/graphics/graphics_system.h"
#include "render/graphics/image_decode.h"
#include "render/sound/sound_sys.h"
#include "render/text/font_system.h"

namespace EngineState {
Values& values() {
    static Values v;
    return v;
}
}  // namespace EngineState

namespace {

// The window's contents may be gone (uncovered) or stale (the focus moved
// and frames stopped): the next frame is drawn and presented in full.
void windowUncovered(GLFWwindow*) { GraphicsSystem::getInstance().InvalidateFrames(); }
// GLFW keeps one focus callback per window, so this one forwards to windowFocusCallback, which
// keeps the engine's focus flag current, before invalidating frames.
void focusChanged(GLFWwindow* window, int focused) {
    windowFocusCallback(window, focused);
    GraphicsSystem::getInstance().InvalidateFrames();
}

// Index of the keys the end of frame watches.
constexpr unsigned kKeyCtrl = 43;
constexpr unsigned kKeyAlt = 44;
constexpr unsigned kKeyTab = 48;
constexpr unsigned kKeyDelete = 71;

void startImGui(GLFWwindow* window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableGamepad;
#ifdef IMGUI_HAS_DOCK
    io.ConfigFlags |= ImGuiConfigFlags_DockingEnable;
#endif
    ImGui_ImplGlfw_InitForOpenGL(window, true);
    // The GLSL version string the ImGui OpenGL back end puts in its shaders. The true passed on
    // the line above lets ImGui install its own GLFW input callbacks.
    ImGui_ImplOpenGL3_Init("#version 130");
}

void stopImGui() {
    // With no context, ImGui was never started or is already stopped, so there is nothing to shut
    // down.
    if (!ImGui::GetCurrentContext()) {
        return;
    }
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
}

std::string timingTitle() {
    std::ostringstream title;
    // Fixed notation: the rate with two decimals and the two durations with ten, e.g. "FPS: 60.00
    // | GAME LOOP RUNTIME: 0.0166666667 | ...".
    title << std::fixed << "FPS: " << std::setprecision(2) << FrameRateSys::getFPS()
          << " | GAME LOOP RUNTIME: " << std::setprecision(10) << g_dt
          << " | GRAPHICS RUNTIME: " << std::setprecision(10)
          << DebugPerformance::getInstance()->getDuration(PERF_GRAPHICS);
    return title.str();
}

}  // namespace

namespace EngineSys {

void Init(std::string configPath, std::string title) {
    // Pictures are decoded on worker threads and freed on this one.
    ImageDecode::shareOneHeap();
    Logger::saveLogToAppData();
    Logger::savePerformanceLogToAppData();
    auto& log = Logger::getLoggerType();

    StatsSys::Init();

    // A write-back killed mid-way leaves its temporary file; the
    // configuration itself is whole either way.
    removeVolumeWriteBackLeftover(Platform::nativePath(configPath));

    configurationFile& cfg = configurationFile::getInstance();
    // A failed load is only reported; start-up goes on with whatever values the configuration
    // object already holds.
    if (!cfg.loadFile(cfg, Platform::nativePath(configPath))) {
        std::cerr << "Could not load JSON file" << "\n";
        log->error("Could not open JSON file in configuration");
    }

    SoundSys::Init(cfg.defaultVol);

    if (!createWindow(cfg.width, cfg.height, title)) {
        std::cerr << "Unable to create OPENGL context" << std::endl;
        log->error("Unable to create OPENGL context");
        // Nothing later works without the window and its GL context, so the process ends with
        // status 1.
        std::exit(1);
    }
    EngineState::Values& engine = EngineState::values();
    glViewport(0, 0, engine.windowWidth, engine.windowHeight);

    log->trace("GAME INITILIZE");

    AssetManagerSys::SceneManagerInit();

    IGSystem::getInstance();
    startImGui(engine.window);

    // Components come before systems, because registerSystems builds its signatures from their
    // type ids.
    registerComponents();
    registerSystems();

    FrameRateSys::Init(static_cast<double>(cfg.fps));

    FontSystem::getInstance();

    glEnable(GL_MULTISAMPLE);
    glEnable(GL_BLEND);
    // Alpha blending: each drawn pixel is mixed with what lies behind it by its alpha.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    glfwSetWindowFocusCallback(engine.window, focusChanged);
    glfwSetWindowRefreshCallback(engine.window, windowUncovered);

    Logger::logWindowStats();
    Logger::logDeltaTime("Main game loop", static_cast<float>(engine.deltaTime));
}

void Update() {
    EngineState::Values& engine = EngineState::values();
    GLFWwindow* window = engine.window;

    if (InputSys::isKeyPressed(kKeyAlt) && InputSys::isKeyTriggered(kKeyTab) && engine.focus) {
        glfwIconifyWindow(window);
    }
    glfwSetWindowTitle(window, timingTitle().c_str());
    // A frame that drew nothing new leaves the window as it is.
    GraphicsSystem& graphics = GraphicsSystem::getInstance();
    // FinishFrame answers whether the frame drew anything; only then is it presented, and
    // GraphicsSystem is told Present's result.
    if (graphics.FinishFrame()) graphics.Presented(WindowPresent::Present(window));
    if (InputSys::isKeyPressed(kKeyCtrl) && InputSys::isKeyPressed(kKeyAlt) && InputSys::isKeyTriggered(kKeyDelete) &&
        engine.focus) {
        glfwIconifyWindow(window);
    }
    // GLFW callbacks such as focusChanged and windowUncovered run inside this call.
    glfwPollEvents();

    engine.deltaTime = FrameRateSys::getDeltaTime();
    // Example: a frame time of 0.016 s gives 62.5; a zero frame time gives infinity.
    engine.fps = 1.0 / engine.deltaTime;

    Logger::logWindowStats();
    Logger::logDeltaTime("Main game loop", static_cast<float>(engine.deltaTime));
    GSMTiming::framePresented(FrameRateSystem::steadyNowNs());
}

void Terminate(std::string configPath) {
    StatsSys::Terminate();
    // The ImGui back ends are shut down while GLFW is still running, before glfwTerminate below.
    stopImGui();
    AssetManagerSys::Clear();
    SoundSys::Terminate();
    glfwTerminate();
    // glfwTerminate destroys the window, so the stored pointer is cleared and Window() returns
    // nullptr from here on.
    EngineState::values().window = nullptr;
    freeCursorPixels();
    writeVolumeBack(Platform::nativePath(configPath), SoundSys::soundSlider());
    Logger::getLoggerType()->trace("CLEAN UP");
}

bool isWindowFocus() { return EngineState::values().focus; }
int WindowWidth() { return EngineState::values().windowWidth; }
int WindowHeight() { return EngineState::values().windowHeight; }
GLFWwindow* Window() { return EngineState::values().window; }
std::string Title() { return EngineState::values().title; }
double FPS() { return EngineState::values().fps; }
double DeltaTime() { return EngineState::values().deltaTime; }
// These four read the loaded configuration, not the window state.
float AspectRatio() { return configurationFile::getInstance().aspectRatio; }
float CellWidth() { return configurationFile::getInstance().cellWidth; }
float CellHeight() { return configurationFile::getInstance().cellHeight; }
float CellSize() { return configurationFile::getInstance().cellSize; }

}  // namespace EngineSys
