// User-interface entities turn the mouse, Space and F into their named
// events, with their pressed / released animations and click sounds; the
// direction-pad display shows the held direction keys.
#include <string>

#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "core/input/input_sys.h"
#include "gameplay/logic/handler_support.h"
#include "gameplay/logic/logic_handlers.h"

using namespace HandlerSupport;

namespace {

// Key indices of the direction keys.
constexpr unsigned kKeyW = 22, kKeyUp = 36, kKeyS = 18, kKeyDown = 37;
constexpr unsigned kKeyA = 0, kKeyLeft = 38, kKeyD = 3, kKeyRight = 39;

// Steps for one key held or released (Space and F alike). False ends the
// whole reaction.
bool keyDown(Entity e, unsigned key, const char* event, const char* soundEvent) {
    if (!InputSys::isKeyPressed(key)) return true;
    if (!isActive(e)) return false;
    if (hasEvent(e, event)) {
        if (minigameRuns()) return false;
        postAnimation(e, "Pressed");
    }
    if (InputSys::isKeyTriggered(key) && hasEvent(e, soundEvent)) {
        if (minigameRuns()) return false;
        postSound(e, "Click");
    }
    return true;
}

bool keyReleased(Entity e, unsigned key, const char* event) {
    if (!InputSys::isKeyReleased(key)) return true;
    if (!isActive(e)) return false;
    if (hasEvent(e, event)) {
        runEvent(e, event);
        if (minigameRuns()) return false;
        postAnimation(e, "notPressed");
    }
    return true;
}

// Left button steps; false ends the whole reaction.
bool mouseButton(Entity e) {
    if (InputSys::isMouseTriggered(kMouseLeft)) {
        if (!isActive(e)) return false;
        if (mouseOver(e)) {
            runEvent(e, "MouseTriggered");
            if (hasEvent(e, "MouseClickSoundPress")) postSound(e, "Click");
        }
    }
    if (InputSys::isMouseReleased(kMouseLeft)) {
        // The button springs back even while hidden.
        if (has<Animation>(e)) postAnimation(e, "notPressed");
        if (!isActive(e)) return false;
        // Wherever the mouse is: buttons that care test it themselves.
        runEvent(e, "MouseClick");
    } else if (InputSys::isMousePressed(kMouseLeft)) {
        if (!isActive(e)) return false;
        runEvent(e, "MouseHeld");
        if (has<Animation>(e) && has<Collision>(e)) postAnimation(e, mouseOver(e) ? "Pressed" : "notPressed");
    }
    return true;
}

}  // namespace

void HandleMouseInput(Message& message) {
    const Entity e = message.mReceiver;
    if (fadeRunning() || HTP) return;
    if (GamePause && !hasFlag(e, PAUSE_UI)) return;
    if (!mouseButton(e)) return;
    if (!keyDown(e, kKeySpace, "SpacePress", "MouseClickSoundPress")) return;
    if (!keyReleased(e, kKeySpace, "SpacePress")) return;
    if (!keyDown(e, kKeyF, "FPress", "FPressSound")) return;
    keyReleased(e, kKeyF, "FPress");
}

void HandleDPadKeypress(Message& message) {
    if (isActive(message.mReceiver)) runEvent(message.mReceiver, "DPad_Keypress");
}

void HandleDPadAnimation(Entity e) {
    if (!has<Animation>(e)) return;
    const auto held = [](unsigned a, unsigned b) { return InputSys::isKeyPressed(a) || InputSys::isKeyPressed(b); };
    const int dy = static_cast<int>(held(kKeyW, kKeyUp)) - static_cast<int>(held(kKeyS, kKeyDown));
    const int dx = static_cast<int>(held(kKeyD, kKeyRight)) - static_cast<int>(held(kKeyA, kKeyLeft));
    // Rows dy = 1, 0, -1; columns dx = 1, 0, -1.
    static const char* const kNames[3][3] = {{"UR", "U", "UL"}, {"R", "0", "L"}, {"DR", "D", "DL"}};
    const std::string next = kNames[1 - dy][1 - dx];
    const std::string current = currentAnimation(e);
    if (next == current || Minigame_Fixing) return;

    // One click per axis that gains a direction; letting go is silent.
    const auto gains = [&](char side) {
        return current.find(side) == std::string::npos && next.find(side) != std::string::npos;
    };
    if (gains('R')) postSound(e, "audio_left_right_button");
    if (gains('L')) postSound(e, "audio_left_right_button");
    if (gains('U')) postSound(e, "audio_up_down_button");
    if (gains('D')) postSound(e, "audio_up_down_button");
    changeAnimation(e, next);
}
