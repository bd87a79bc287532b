#include "core/platform/key_state.h"

#include <GLFW/glfw3.h>

#include "core/startup/engine_sys.h"

namespace Platform {

namespace {

KeyStateSource source = &windowKeyState;

bool key(GLFWwindow* w, int k) { return glfwGetKey(w, k) == GLFW_PRESS; }

// Both keys are read: with sticky keys a read also clears a press that was
// released since, which must not wait for a later frame.
bool keyEither(GLFWwindow* w, int a, int b) {
    const bool first = key(w, a);
    const bool second = key(w, b);
    return first || second;
}

// The keys are read once a frame. A press released again before the next
// read (a short tap on a slow frame) would be lost, so GLFW is asked to keep
// each press until it has been read once: the tap counts as down for one
// frame. Set the first time a window's keys are read.
void keepShortPresses(GLFWwindow* w) {
    static GLFWwindow* kept = nullptr;
    if (w == kept) return;
    glfwSetInputMode(w, GLFW_STICKY_KEYS, GLFW_TRUE);
    glfwSetInputMode(w, GLFW_STICKY_MOUSE_BUTTONS, GLFW_TRUE);
    kept = w;
}

}  // namespace

bool windowKeyState(int vk) {
    GLFWwindow* w = EngineSys::Window();
    if (!w) {
        return false;
    }
    keepShortPresses(w);
    if (vk >= 'A' && vk <= 'Z') return key(w, GLFW_KEY_A + (vk - 'A'));
    if (vk >= '0' && vk <= '9') return key(w, GLFW_KEY_0 + (vk - '0'));
    if (vk >= 112 && vk <= 123) return key(w, GLFW_KEY_F1 + (vk - 112));
    switch (vk) {
        case 1: return glfwGetMouseButton(w, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS;
        case 2: return glfwGetMouseButton(w, GLFW_MOUSE_BUTTON_RIGHT) == GLFW_PRESS;
        case 4: return glfwGetMouseButton(w, GLFW_MOUSE_BUTTON_MIDDLE) == GLFW_PRESS;
        case 8: return key(w, GLFW_KEY_BACKSPACE);
        case 9: return key(w, GLFW_KEY_TAB);
        case 13: return keyEither(w, GLFW_KEY_ENTER, GLFW_KEY_KP_ENTER);
        case 16: return keyEither(w, GLFW_KEY_LEFT_SHIFT, GLFW_KEY_RIGHT_SHIFT);
        case 17: return keyEither(w, GLFW_KEY_LEFT_CONTROL, GLFW_KEY_RIGHT_CONTROL);
        case 18: return keyEither(w, GLFW_KEY_LEFT_ALT, GLFW_KEY_RIGHT_ALT);
        case 20: return key(w, GLFW_KEY_CAPS_LOCK);
        case 27: return key(w, GLFW_KEY_ESCAPE);
        case 32: return key(w, GLFW_KEY_SPACE);
        case 37: return key(w, GLFW_KEY_LEFT);
        case 38: return key(w, GLFW_KEY_UP);
        case 39: return key(w, GLFW_KEY_RIGHT);
        case 40: return key(w, GLFW_KEY_DOWN);
        case 46: return key(w, GLFW_KEY_DELETE);
        case 186: return key(w, GLFW_KEY_SEMICOLON);
        case 187: return key(w, GLFW_KEY_EQUAL);
        case 188: return key(w, GLFW_KEY_COMMA);
        case 189: return key(w, GLFW_KEY_MINUS);
        case 190: return key(w, GLFW_KEY_PERIOD);
        case 191: return key(w, GLFW_KEY_SLASH);
        case 219: return key(w, GLFW_KEY_LEFT_BRACKET);
        case 220: return key(w, GLFW_KEY_BACKSLASH);
        case 221: return key(w, GLFW_KEY_RIGHT_BRACKET);
        case 222: return key(w, GLFW_KEY_APOSTROPHE);
        default: return false;
    }
}

void setKeyStateSource(KeyStateSource s) { source = s ? s : &windowKeyState; }

bool isKeyDown(int vk) { return source(vk); }

}  // namespace Platform
