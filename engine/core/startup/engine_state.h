#pragma once

#include <string>

struct GLFWwindow;

// The engine-wide values kept by start-up and window creation, read through
// the EngineSys getters. Internal to the engine library.
namespace EngineState {
struct Values {
    GLFWwindow* window = nullptr;
    int windowWidth = 0;
    int windowHeight = 0;
    std::string title;
    double deltaTime = 0.0;
    double fps = 0.0;
    bool focus = true;
};
Values& values();
}  // namespace EngineState
