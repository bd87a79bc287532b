#pragma once

#include <string_view>

struct GLFWwindow;

// How a finished frame reaches the window. Under a software renderer that
// offers GLX_MESA_copy_sub_buffer the back buffer is copied to the front,
// which leaves the back buffer as it is: the next frame may start from the
// pixels it holds. Elsewhere the buffers are swapped (the back buffer then
// holds nothing known); a GPU driver may tear or slow down on the copy, and
// draws the whole window cheaply anyway. Plain frames (PlainFrames) are
// swapped too.
namespace WindowPresent {

// Whether the copy suits a renderer (GL_RENDERER) and the GLX extensions.
bool CopySuits(std::string_view renderer, std::string_view glxExtensions);

// Presents the back buffer of the window, whose context is current. True
// when the back buffer still holds the presented frame afterwards.
bool Present(GLFWwindow* window);

}  // namespace WindowPresent
