#pragma once

#include <string>

struct GLFWwindow;

// Opens the one game window full screen on the primary monitor with an
// OpenGL 4.1 core context and the custom cursor. False when start-up must
// stop; the reason is on the standard error stream.
bool createWindow(int width, int height, std::string title);

// GLFW's focus callback: keeps the engine's focus flag current.
void windowFocusCallback(GLFWwindow* window, int focused);

// Frees the scaled cursor pixels (at shut-down).
void freeCursorPixels();
