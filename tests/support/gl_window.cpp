/*
 * Opens a fixed-size test window and makes its GL context current on the calling thread, so GL
 * calls can follow right away.
 */
#include "support/gl_window.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

namespace testsupport {

GLFWwindow* openGlWindow(int width, int height, const char* title) {
    if (!glfwInit()) {
        return nullptr;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(width, height, title, nullptr, nullptr);
    if (!window) {
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    // Without this flag GLEW may skip core-profile entry points the driver does not list as
    // extensions.
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        glfwDestroyWindow(window);
        return nullptr;
    }
    // Drains the whole error queue.
    while (glGetError() != GL_NO_ERROR) {
    }
    return window;
}

}  // namespace testsupport
