#include "core/window/window.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <stb_image.h>
#include <stb_image_resize.h>

#include "core/config/configuration_file.h"
#include "core/startup/engine_state.h"
#include "core/log/logger.h"
#include "core/platform/path.h"
#include "core/startup/engine_state.h"

namespace {

constexpr int kCursorSize = 32;
unsigned char* cursorPixels = nullptr;

void giveUp(GLFWwindow* window) {
    if (window) {
        glfwDestroyWindow(window);
    }
    EngineState::values().window = nullptr;
    glfwTerminate();
}

// Loads the configured cursor image, scales it by the window's content scale
// and installs it. False when the image is missing, not an image, or not 32
// by 32 pixels.
bool installCursor(GLFWwindow* window) {
    const configurationFile& cfg = configurationFile::getInstance();
    std::FILE* file = std::fopen(Platform::nativePath(cfg.customCursor).c_str(), "rb");
    int w = 0;
    int h = 0;
    int channels = 0;
    unsigned char* image = file ? stbi_load_from_file(file, &w, &h, &channels, 4) : nullptr;
    if (file) {
        std::fclose(file);
    }
    if (!image) {
        std::cerr << "Failed to load cursor image" << std::endl;
        return false;
    }
    if (w != kCursorSize || h != kCursorSize) {
        std::cerr << "Cursor image dimensions do not match" << std::endl;
        stbi_image_free(image);
        return false;
    }
    float sx = 1.0f;
    float sy = 1.0f;
    glfwGetWindowContentScale(window, &sx, &sy);
    int newW = static_cast<int>(kCursorSize * sx);
    int newH = static_cast<int>(kCursorSize * sy);
    if (newW <= 0 || newH <= 0) {
        newW = kCursorSize;
        newH = kCursorSize;
    }
    delete[] cursorPixels;
    cursorPixels = new unsigned char[static_cast<std::size_t>(newW) * newH * 4];
    stbir_resize_uint8(image, w, h, 0, cursorPixels, newW, newH, 0, 4);
    stbi_image_free(image);

    GLFWimage cursorImage{newW, newH, cursorPixels};
    GLFWcursor* cursor = glfwCreateCursor(&cursorImage, cfg.customCursorX, cfg.customCursorY);
    if (cursor) {
        glfwSetCursor(window, cursor);
    }
    return true;
}

// GLFW's own reason for a failure (no display, a refused size, no GL), one
// line, so the generic start-up failure that follows has a cause beside it.
void reportGlfwError(int code, const char* description) {
    std::cerr << "GLFW error " << code << ": " << (description ? description : "") << std::endl;
    Logger::getLoggerType()->error("GLFW error {}: {}", code, description ? description : "");
}

}  // namespace

bool createWindow(int width, int height, std::string title) {
    // GLFW aborts on a negative size but refuses a zero one with an error:
    // a negative configured size takes the zero path.
    width = std::max(width, 0);
    height = std::max(height, 0);
    EngineState::Values& engine = EngineState::values();
    engine.windowWidth = width;
    engine.windowHeight = height;
    engine.title = title;

    glfwSetErrorCallback(reportGlfwError);
    if (!glfwInit()) {
        std::cerr << "GLFW unable to create OPENGL context" << std::endl;
        return false;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);

    GLFWwindow* window = glfwCreateWindow(width, height, title.c_str(), glfwGetPrimaryMonitor(), nullptr);
    if (!window) {
        std::cerr << "GLFW unable to create OPENGL context" << std::endl;
        glfwTerminate();
        return false;
    }
    engine.window = window;

    if (!installCursor(window)) {
        giveUp(window);
        return false;
    }

    glfwGetFramebufferSize(window, &engine.windowWidth, &engine.windowHeight);
    glfwMakeContextCurrent(window);

    // Without its entry points OpenGL cannot be used at all, so a failed GLEW
    // start counts as a failed window creation.
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        std::cerr << "Failed to initialize GLEW" << std::endl;
        giveUp(window);
        return false;
    }
    glViewport(0, 0, engine.windowWidth, engine.windowHeight);
    return true;
}

void windowFocusCallback(GLFWwindow*, int focused) { EngineState::values().focus = (focused == 1); }

void freeCursorPixels() {
    delete[] cursorPixels;
    cursorPixels = nullptr;
}
