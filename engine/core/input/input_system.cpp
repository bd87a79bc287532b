/*
 * Once per frame, inputHandle reads the watched virtual-key codes and the three mouse buttons
 * through the platform layer into previous/current pairs. The pressed, triggered and released
 * queries then compare this frame with the one before. It also moves the old cursor position to
 * the previous slot, reads the GLFW cursor and framebuffer size, and rescales the cursor to the
 * configured resolution with y up. Scroll arrives through a GLFW callback that only records the
 * latest offset, and mouseScroll hands each offset out once. All state lives in file-level tables,
 * which reset returns to zero.
 */
#include <array>

#include <GLFW/glfw3.h>

#include "core/config/configuration_file.h"
#include "core/input/input_sys.h"
#include "core/platform/key_state.h"
#include "core/startup/engine_sys.h"

namespace {

// Two frames of one key: triggered means current and not previous, released means the reverse.
struct KeySlot {
    bool previous = false;
    bool current = false;
};

// Virtual-key code of each key index. The arrows go Up, Down, Left, Right.
constexpr std::array<int, InputSys::kKeyCount> kKeyCodes = [] {
    std::array<int, InputSys::kKeyCount> codes{};
    // Letters and digits use their uppercase ASCII codes: index 0 is 65 and index 25 is 90.
    for (int i = 0; i < 26; ++i) codes[i] = 65 + i;       // A-Z
    for (int i = 0; i < 10; ++i) codes[26 + i] = 48 + i;  // 0-9
    codes[36] = 38;                                        // Up
    codes[37] = 40;                                        // Down
    codes[38] = 37;                                        // Left
    codes[39] = 39;                                        // Right
    codes[40] = 189;                                       // minus
    codes[41] = 187;                                       // equals / plus
    codes[42] = 16;                                        // Shift
    codes[43] = 17;                                        // Ctrl
    codes[44] = 18;                                        // Alt
    codes[45] = 32;                                        // Space
    codes[46] = 27;                                        // Escape
    codes[47] = 20;                                        // Caps Lock
    codes[48] = 9;                                         // Tab
    codes[49] = 13;                                        // Enter
    codes[50] = 8;                                         // Backspace
    // Index 51 is F1 (112) and index 62 is F12 (123).
    for (int i = 0; i < 12; ++i) codes[51 + i] = 112 + i;  // F1-F12
    codes[63] = 219;                                       // [
    codes[64] = 220;                                       // backslash
    codes[65] = 221;                                       // ]
    codes[66] = 186;                                       // ;
    codes[67] = 222;                                       // quote
    codes[68] = 188;                                       // ,
    codes[69] = 190;                                       // .
    codes[70] = 191;                                       // /
    codes[71] = 46;                                        // Delete
    return codes;
}();

// Button codes are read through the same platform key query as the keys.
constexpr std::array<int, InputSys::kButtonCount> kButtonCodes = {1, 2, 4};

std::array<KeySlot, InputSys::kKeyCount> keys{};
// Indexed by virtual-key code, not key index; 256 entries cover every code in kKeyCodes, the
// largest being 222.
std::array<bool, 256> lastSeen{};
std::array<KeySlot, InputSys::kButtonCount> buttons{};
std::array<bool, InputSys::kButtonCount> buttonLastSeen{};
Vector2D mouseCurrent;
Vector2D mousePrevious;
double scrollOffset = 0.0;
// Tells mouseScroll that an offset has arrived since it last read one.
bool scrollArrived = false;

// The horizontal offset is ignored.
void scrollCallback(GLFWwindow*, double, double yOffset) { InputSys::scrollEvent(yOffset); }

}  // namespace

namespace InputSys {

int keyCode(unsigned key) { return key < kKeyCount ? kKeyCodes[key] : 0; }

void pollKeys() {
    // Each watched code is read once: the last-seen state becomes the
    // slot's previous state, the fresh read its current state.
    for (unsigned i = 0; i < kKeyCount; ++i) {
        int code = kKeyCodes[i];
        bool down = Platform::isKeyDown(code);
        keys[i].previous = lastSeen[code];
        keys[i].current = down;
        lastSeen[code] = down;
    }
    for (unsigned b = 0; b < kButtonCount; ++b) {
        bool down = Platform::isKeyDown(kButtonCodes[b]);
        buttons[b].previous = buttonLastSeen[b];
        buttons[b].current = down;
        buttonLastSeen[b] = down;
    }
}

Vector2D scaleMouse(double cursorX, double cursorY, int fbWidth, int fbHeight, int cfgWidth, int cfgHeight) {
    // A zero-sized framebuffer returns the origin instead of dividing by zero.
    if (fbWidth <= 0 || fbHeight <= 0) {
        return Vector2D();
    }
    // With a 1280x720 framebuffer, a 1920x1080 configuration and the cursor at (640, 180): x = 640
    // × 1.5 = 960 and y = (720 − 180) × 1.5 = 810.
    float x = static_cast<float>(cursorX) * (static_cast<float>(cfgWidth) / static_cast<float>(fbWidth));
    float y = (static_cast<float>(fbHeight) - static_cast<float>(cursorY)) *
              (static_cast<float>(cfgHeight) / static_cast<float>(fbHeight));
    return Vector2D(x, y);
}

void inputHandle() {
    pollKeys();
    // This runs before the window check, so with no window both positions end up equal and
    // movement reads as zero.
    mousePrevious = mouseCurrent;
    GLFWwindow* window = EngineSys::Window();
    if (!window) {
        return;
    }
    double cx = 0.0;
    double cy = 0.0;
    int fbw = 0;
    int fbh = 0;
    glfwGetCursorPos(window, &cx, &cy);
    glfwGetFramebufferSize(window, &fbw, &fbh);
    const configurationFile& cfg = configurationFile::getInstance();
    mouseCurrent = scaleMouse(cx, cy, fbw, fbh, cfg.width, cfg.height);
    // GLFW keeps one scroll callback per window, so setting it again each frame replaces it with
    // the same function.
    glfwSetScrollCallback(window, scrollCallback);
}

bool isKeyPressed(unsigned key) { return key < kKeyCount && keys[key].current; }
bool isKeyTriggered(unsigned key) { return key < kKeyCount && keys[key].current && !keys[key].previous; }
bool isKeyReleased(unsigned key) { return key < kKeyCount && !keys[key].current && keys[key].previous; }
bool isMousePressed(unsigned b) { return b < kButtonCount && buttons[b].current; }
bool isMouseTriggered(unsigned b) { return b < kButtonCount && buttons[b].current && !buttons[b].previous; }
bool isMouseReleased(unsigned b) { return b < kButtonCount && !buttons[b].current && buttons[b].previous; }

void scrollEvent(double yOffset) {
    scrollOffset = yOffset;
    scrollArrived = true;
}

Vector2D MouseCurrPos() { return mouseCurrent; }
Vector2D MousePrevPos() { return mousePrevious; }

// A scroll is reported exactly once: after an offset of 1.0 is recorded, two calls return 1 and
// then 0, until the next scroll.
float mouseScroll() {
    if (scrollArrived) {
        scrollArrived = false;
        return static_cast<float>(scrollOffset);
    }
    scrollOffset = 0.0;
    return 0.0f;
}

void setMousePositions(Vector2D current, Vector2D previous) {
    mouseCurrent = current;
    mousePrevious = previous;
}

// The GLFW scroll callback stays registered; only the tables and positions are cleared.
void reset() {
    keys = {};
    lastSeen = {};
    buttons = {};
    buttonLastSeen = {};
    mouseCurrent = Vector2D();
    mousePrevious = Vector2D();
    scrollOffset = 0.0;
    scrollArrived = false;
}

}  // namespace InputSys
