#include "render/graphics/window_present.h"

#include <GL/glx.h>
#include <GLFW/glfw3.h>

#include <dlfcn.h>

#include "render/graphics/plain_frames.h"

namespace WindowPresent {

namespace {

using CopySubBuffer = void (*)(Display*, GLXDrawable, int, int, int, int);

// GLFW's X11 access, looked up when the game runs: a GLFW built without X11
// (for Wayland) lacks these functions, and the window is then swapped.
using GetDisplay = Display* (*)();
using GetDrawable = GLXWindow (*)(GLFWwindow*);

Display* x11Display() {
    static const auto get = reinterpret_cast<GetDisplay>(dlsym(RTLD_DEFAULT, "glfwGetX11Display"));
    return get ? get() : nullptr;
}

GLXWindow glxWindow(GLFWwindow* window) {
    static const auto get = reinterpret_cast<GetDrawable>(dlsym(RTLD_DEFAULT, "glfwGetGLXWindow"));
    return get ? get(window) : 0;
}

bool hasWord(std::string_view list, std::string_view word) {
    for (std::size_t at = list.find(word); at != std::string_view::npos; at = list.find(word, at + 1)) {
        const bool starts = at == 0 || list[at - 1] == ' ';
        const std::size_t end = at + word.size();
        if (starts && (end == list.size() || list[end] == ' ')) return true;
    }
    return false;
}

// The way chosen for a window, looked up at its first present.
struct Way {
    GLFWwindow* window = nullptr;
    CopySubBuffer copy = nullptr;
    Display* display = nullptr;
    GLXWindow drawable = 0;
    // The window's size at the last present.
    int width = 0;
    int height = 0;
};
Way chosen;

void choose(GLFWwindow* window) {
    chosen = Way{};
    chosen.window = window;
    Display* display = x11Display();
    const GLXWindow drawable = glxWindow(window);
    chosen.drawable = drawable;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!display || drawable == 0 || !renderer) return;
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (!extensions || !CopySuits(renderer, extensions) || PlainFrames::requested()) return;
    chosen.copy = reinterpret_cast<CopySubBuffer>(
        glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
    chosen.display = display;
}

}  // namespace

bool CopySuits(std::string_view renderer, std::string_view glxExtensions) {
    const bool software =
        renderer.find("llvmpipe") != std::string_view::npos || renderer.find("softpipe") != std::string_view::npos;
    return software && hasWord(glxExtensions, "GLX_MESA_copy_sub_buffer");
}

bool Present(GLFWwindow* window) {
    if (!window) return false;
    // A window made where an earlier one was has a drawable of its own.
    if (chosen.window != window || chosen.drawable != glxWindow(window)) choose(window);
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    const bool resized = width != chosen.width || height != chosen.height;
    chosen.width = width;
    chosen.height = height;
    // The back buffer takes a new window size at a swap: the frame after a
    // change of size is swapped.
    if (!chosen.copy || resized) {
        glfwSwapBuffers(window);
        return false;
    }
    // The copy flushes the context's commands first.
    chosen.copy(chosen.display, chosen.drawable, 0, 0, width, height);
    return true;
}

}  // namespace WindowPresent
