#include "player_controls.h"

#include "core/globals/globals.h"
#include "core/input/input_sys.h"
#include "core/message/message.h"
#include "core/message/message_sys.h"

namespace PlayerControls {

namespace {

bool held(unsigned a, unsigned b) { return InputSys::isKeyPressed(a) || InputSys::isKeyPressed(b); }

bool changed(unsigned key) { return InputSys::isKeyTriggered(key) || InputSys::isKeyReleased(key); }

void postMouseInput() {
    InputMessage message(MSG_MOUSE_INPUT);
    MessageSys::Dispatch(message);
}

}  // namespace

unsigned WalkBits() {
    unsigned bits = 0;
    if (held(kKeyW, kKeyUp)) bits |= MOVE_UP;
    if (held(kKeyS, kKeyDown)) bits |= MOVE_DOWN;
    if (held(kKeyA, kKeyLeft)) bits |= MOVE_LEFT;
    if (held(kKeyD, kKeyRight)) bits |= MOVE_RIGHT;
    return bits;
}

bool ButtonEdge() { return changed(kKeySpace) || changed(kKeyF); }

int PostMouseMessages() {
    int posted = 0;
    if (InputSys::isMousePressed(0)) {
        postMouseInput();
        ++posted;
    }
    if (InputSys::isMouseReleased(0)) {
        postMouseInput();
        ++posted;
    }
    if (posted == 0 && ButtonEdge()) {
        postMouseInput();
        ++posted;
    }
    return posted;
}

void PostPlayerMessages(Entity player) {
    if (player == NO_ENTITY) return;
    InputMessage walk(MSG_PLAYER_WALK);
    walk.mReceiver = player;
    walk.mInput = WalkBits();
    MessageSys::Dispatch(walk);

    InputMessage highlight(MSG_HIGHLIGHT);
    highlight.mReceiver = player;
    MessageSys::Dispatch(highlight);

    InputMessage bubble(MSG_THOUGHT_BUBBLE);
    bubble.mSender = player;
    MessageSys::Dispatch(bubble);
}

}  // namespace PlayerControls
