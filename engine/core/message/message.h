#pragma once

#include <cstdint>
#include <string>

#include "core/api/export.h"
#include "core/ecs/ecs_types.h"
#include "core/math/vector2d.h"

// Kinds of message. 14 has no name and no handling.
enum MESSAGE_TYPE : std::uint32_t {
    MSG_PLAYER_WALK = 0,
    MSG_PLAYER_SCALE = 1,
    MSG_PLAYER_ADD_ROTATION = 2,
    MSG_MOUSE_INPUT = 3,
    MSG_HOVER = 4,
    MSG_DPAD_KEYPRESS = 5,
    MSG_PICK_UP = 6,
    MSG_PUT_DOWN = 7,
    MSG_ENTER_STATION = 8,
    MSG_COLLISION_QUERY = 9,
    MSG_COLLISION_RESOLVE = 10,
    MSG_PLAY_SOUND = 11,
    MSG_STOP_SOUND = 12,
    MSG_SET_ANIMATION = 13,
    MSG_CRATE_TAKE = 15,
    MSG_MASTER_INGREDIENT = 16,
    MSG_PAUSE = 17,
    MSG_SHOW_HOW_TO_PLAY = 18,
    MSG_HIDE_HOW_TO_PLAY = 19,
    MSG_SHOW_QUIT_UI = 20,
    MSG_HIDE_QUIT_UI = 21,
    MSG_SHOW_MM_UI = 22,
    MSG_HIDE_MM_UI = 23,
    MSG_SHOW_MINIGAME_FRY = 24,
    MSG_HIDE_MINIGAME_FRY = 25,
    MSG_SHOW_MINIGAME_BOIL = 26,
    MSG_HIDE_MINIGAME_BOIL = 27,
    MSG_SHOW_MINIGAME_SLICE = 28,
    MSG_HIDE_MINIGAME_SLICE = 29,
    MSG_SHOW_MINIGAME_FIX = 30,
    MSG_HIDE_MINIGAME_FIX = 31,
    MSG_CLOSE_MINIGAME_FIX = 32,
    MSG_HIDE_INSTRUCTIONS = 33,
    MSG_SHOW_XMARK = 34,
    MSG_CALL_EVENT = 35,
    MSG_GLITCH_LEVEL = 36,
    MSG_GLITCH_FIX_SOUND = 37,
    MSG_GLITCH_LEVEL_SOUND = 38,
    MSG_ITEM_COOKED = 39,
    MSG_ITEM_TRASHED = 40,
    MSG_HIGHLIGHT = 41,
    MSG_JUDGE_TABLE = 42,
    MSG_THOUGHT_BUBBLE = 43,
    MSG_GRADER = 44,
};

// A message to one entity's Logic or to every subscriber of its type. Senders
// build it on their stack; the message system queues a copy, which it moves
// (names included) rather than copies again while it sorts the queue.
class OMBRELUNE_API Message {
public:
    explicit Message(MESSAGE_TYPE type);
    Message(const Message&) = default;
    Message(Message&&) = default;
    Message& operator=(const Message&) = default;
    Message& operator=(Message&&) = default;
    virtual ~Message();

    MESSAGE_TYPE mType;
    // NO_ENTITY when nobody in particular posts it.
    Entity mSender = NO_ENTITY;
    // NO_ENTITY when nobody in particular is addressed.
    Entity mReceiver = NO_ENTITY;
};

// Input directions, scaling and rotation; also the plain payload of most UI
// and minigame messages.
class OMBRELUNE_API InputMessage : public Message {
public:
    explicit InputMessage(MESSAGE_TYPE type);
    InputMessage(const InputMessage&) = default;
    InputMessage(InputMessage&&) = default;
    InputMessage& operator=(const InputMessage&) = default;
    InputMessage& operator=(InputMessage&&) = default;
    ~InputMessage() override;

    std::uint32_t mInput = 0;
    std::int32_t mScaleInput = 0;
    std::int32_t mRotationInput = 0;
};

// A range of collision-grid cells, first to last.
class OMBRELUNE_API CollisionMessage : public Message {
public:
    explicit CollisionMessage(MESSAGE_TYPE type);
    CollisionMessage(const CollisionMessage&) = default;
    CollisionMessage(CollisionMessage&&) = default;
    CollisionMessage& operator=(const CollisionMessage&) = default;
    CollisionMessage& operator=(CollisionMessage&&) = default;
    ~CollisionMessage() override;

    Vector2D mMin;
    Vector2D mMax;
};

// A trigger name of the receiver's Sound list.
class OMBRELUNE_API SoundMessage : public Message {
public:
    explicit SoundMessage(MESSAGE_TYPE type);
    SoundMessage(const SoundMessage&) = default;
    SoundMessage(SoundMessage&&) = default;
    SoundMessage& operator=(const SoundMessage&) = default;
    SoundMessage& operator=(SoundMessage&&) = default;
    ~SoundMessage() override;

    std::string mName;
};

// An animation name (an event key for MSG_CALL_EVENT). Starts as
// MSG_SET_ANIMATION; posters of other types overwrite mType.
class OMBRELUNE_API AnimationMessage : public Message {
public:
    AnimationMessage();
    AnimationMessage(const AnimationMessage&) = default;
    AnimationMessage(AnimationMessage&&) = default;
    AnimationMessage& operator=(const AnimationMessage&) = default;
    AnimationMessage& operator=(AnimationMessage&&) = default;
    ~AnimationMessage() override;

    std::string mName;
};
