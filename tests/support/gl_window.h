#pragma once

struct GLFWwindow;

namespace testsupport {

// Opens a window of the given size with an OpenGL 4.1 core context (as the
// game asks for), makes it current and loads the GL entry points. Any error
// GLEW's start-up leaves behind is cleared. Null when no window or context
// could be had (no display, no GL).
GLFWwindow* openGlWindow(int width, int height, const char* title);

}  // namespace testsupport
