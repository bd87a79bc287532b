/*
 * Turns this frame's keys into the player's messages. WalkBits maps the direction keys to movement
 * bits and keeps swallowedKeys between frames, so it must run once per frame. PostMouseMessages
 * turns mouse and button keys into mouse messages, and PostPlayerMessages sends the walk,
 * highlight and thought-bubble messages.
 */
#include "player_controls.h"

#include <cstddef>
#include <iterator>

#include "core/ecs/components/components.h"
#include "core/ecs/coordinator.h"
#include "core/globals/globals.h"
#include "core/input/input_sys.h"
#include "core/message/message.h"
#include "core/message/message_sys.h"

namespace PlayerControls {

namespace {

struct WalkKey {
    unsigned key;
    unsigned bit;
};

// Two keys per direction; entry i owns bit i of swallowedKeys.
const WalkKey kWalkKeys[] = {
    {kKeyW, MOVE_UP},     {kKeyUp, MOVE_UP},     {kKeyS, MOVE_DOWN},  {kKeyDown, MOVE_DOWN},
    {kKeyA, MOVE_LEFT},   {kKeyLeft, MOVE_LEFT}, {kKeyD, MOVE_RIGHT}, {kKeyRight, MOVE_RIGHT},
};

// One bit per entry of kWalkKeys: went down while the controls were frozen
// and has not been let go since.
unsigned swallowedKeys = 0;

bool minigameOpen() { return Minigame_Chopping || Minigame_Boiling || Minigame_Frying || Minigame_Fixing; }

bool changed(unsigned key) { return InputSys::isKeyTriggered(key) || InputSys::isKeyReleased(key); }

void postMouseInput() {
    InputMessage message(MSG_MOUSE_INPUT);
    MessageSys::Dispatch(message);
}

}  // namespace

bool ControlsFrozen() { return GamePause || minigameOpen() || isDancing; }

unsigned WalkBits() {
    const bool frozen = ControlsFrozen();
    unsigned bits = 0;
    // Example: W (entry 0) goes down during a pause, so bit 0 is set. After unpausing, holding W
    // still adds nothing. Releasing W clears bit 0, and pressing it again walks.
    for (std::size_t i = 0; i < std::size(kWalkKeys); ++i) {
        const unsigned mine = 1u << i;
        if (!InputSys::isKeyPressed(kWalkKeys[i].key)) {
            swallowedKeys &= ~mine;
            continue;
        }
        if (frozen && InputSys::isKeyTriggered(kWalkKeys[i].key)) swallowedKeys |= mine;
        if (!frozen && (swallowedKeys & mine) == 0) bits |= kWalkKeys[i].bit;
    }
    return bits;
}

bool ButtonEdge() {
    if (minigameOpen() && changed(kKeyF)) return false;
    return changed(kKeySpace) || changed(kKeyF);
}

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
    // Space or F only count in frames with no mouse message, so a frame posts at most two.
    if (posted == 0 && ButtonEdge()) {
        postMouseInput();
        ++posted;
    }
    return posted;
}

void PostPlayerMessages(Entity player) {
    if (player == NO_ENTITY) return;
    // Motion is zeroed only when the entity and its Motion component exist; the messages are sent
    // either way.
    if (ControlsFrozen() && ECS.checkEntityExist(player) && ECS.checkCompExist<Motion>(player)) {
        Motion& motion = ECS.getComponent<Motion>(player);
        motion.mMagnitude = Vector2D(0.0f, 0.0f);
        motion.mVelocity = Vector2D(0.0f, 0.0f);
    }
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
