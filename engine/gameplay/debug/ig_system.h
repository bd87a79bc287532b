#pragma once

#include <cstdint>
#include <set>

// The ImGui debug layer behind the IGSys facade. One instance, created on
// first use; EngineSys::Init takes it before it creates the ImGui context.
//
// Every drawing call checks the ImGui state first, so calling the debug layer
// before the context and back ends exist, after they are gone, or outside a
// frame does nothing instead of tripping ImGui's assertions.
class IGSystem {
public:
    static IGSystem* getInstance();

    IGSystem(const IGSystem&) = delete;
    IGSystem& operator=(const IGSystem&) = delete;

    // A context exists and both the GLFW and the OpenGL 3 back ends are set up.
    static bool BackendsReady();
    // An ImGui frame has been started and not yet ended.
    static bool FrameInProgress();

    // Starts a frame: the OpenGL 3 back end (creating its device objects when
    // they do not exist yet), the GLFW back end, then ImGui. Returns whether a
    // frame is in progress afterwards; a frame already started is kept.
    bool NewFrame();
    // Ends the frame and draws it with the OpenGL 3 back end.
    void Render();

    void FrameRateDisplay(double fps);
    // The share of the last frame spent in transform, graphics, collision,
    // physics and messages.
    void PerformanceDisplay();

    // Kept for symmetry with the engine's systems; nothing fills it.
    std::set<std::uint32_t> mEntitySet;

private:
    IGSystem() = default;
    ~IGSystem() = default;
};
