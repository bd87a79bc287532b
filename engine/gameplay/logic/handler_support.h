#pragma once

// Small services shared by the message reactions and the event handlers:
// safe component look-ups, showing and hiding, posting sounds, animations and
// panel messages, running events, and the usual guards. Every look-up first
// checks that the id is a real entity id and that the component exists, so a
// handler given NO_ENTITY or an entity without what it needs simply returns.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ecs/coordinator.h"
#include "core/message/message.h"

namespace HandlerSupport {

// Seconds of every fade the handlers start.
inline constexpr float kFadeSeconds = 0.25f;

// Key indices and the left mouse button.
inline constexpr unsigned kKeyF = 5;
inline constexpr unsigned kKeySpace = 45;
inline constexpr unsigned kKeyEnter = 49;
inline constexpr unsigned kMouseLeft = 0;

// Whether the id can name an entity at all (below MAX_ENTITIES).
inline bool validId(Entity e) { return e < MAX_ENTITIES; }

// The component of the entity, or nullptr when the id is out of range or
// the entity has none.
template <typename T>
T* find(Entity e) {
    if (!validId(e) || !ECS.checkCompExist<T>(e)) return nullptr;
    return &ECS.getComponent<T>(e);
}

template <typename T>
bool has(Entity e) {
    return find<T>(e) != nullptr;
}

// The entity's object flags; 0 without a Logic.
std::uint64_t flagsOf(Entity e);
// Whether the entity's flags share a bit with the mask.
bool hasFlag(Entity e, std::uint64_t mask);
// Adds or clears flag bits; nothing without a Logic.
void addFlags(Entity e, std::uint64_t bits);
void clearFlags(Entity e, std::uint64_t bits);

// Active: a Default whose isActive is set in an active layer group.
bool isActive(Entity e);
// Sets or clears isActive of the entity's Default.
void show(Entity e);
void hide(Entity e);

// Queues a SoundMessage MSG_PLAY_SOUND, or an AnimationMessage
// MSG_SET_ANIMATION, with sender NO_ENTITY and the entity as receiver.
void postSound(Entity e, const std::string& name);
void postAnimation(Entity e, const std::string& name);
// Queues an InputMessage of the type to everyone who subscribes to it.
void postPanel(MESSAGE_TYPE type, std::uint32_t input = 0, Entity sender = NO_ENTITY);
// Queues an InputMessage from sender to receiver (only the receiver reacts).
void postTo(MESSAGE_TYPE type, Entity sender, Entity receiver);

// Runs the handler the entity's events map the key to; nothing when the
// entity has no Logic or no such key.
void runEvent(Entity e, const std::string& key);
// Whether the entity's events hold the key.
bool hasEvent(Entity e, const std::string& key);
// Whether the entity's sound list holds the trigger.
bool hasSound(Entity e, const std::string& trigger);
// Posts the sound when the entity's list holds the trigger.
void postSoundIfListed(Entity e, const std::string& trigger);

// Switches the entity's animation directly; nothing without an Animation.
void changeAnimation(Entity e, const std::string& name);
// Name of the entity's current animation; empty when there is none.
std::string currentAnimation(Entity e);

// The mouse is over the entity's collision box (false without a Collision).
bool mouseOver(Entity e);
// Enter was down in the previous frame and is up now.
bool enterReleased();
// The mouse is over the entity or Enter was released this frame.
bool mouseOverOrEnter(Entity e);
// Any of the six screen fades runs.
bool fadeRunning();
// Any of the four minigames is open.
bool minigameRuns();

// The subscribers of a type in the order handlers walk them (ascending ids,
// the order delivery uses too).
std::vector<Entity> subscribers(MESSAGE_TYPE type);
// The last subscriber of the type in that order, or `none` when it has none.
Entity lastSubscriber(MESSAGE_TYPE type, Entity none);
// The player: the last subscriber of the walk message.
Entity player(Entity none);
// A panel is open when the first subscriber of its show type is active;
// `exists` tells whether the panel has any entity at all.
bool panelOpen(MESSAGE_TYPE showType, bool* exists = nullptr);

// Among the candidates, the last whose position lies within squared distance
// 0.5 of the centre entity's position; NO_ENTITY when none does (or the
// centre has no Transform).
Entity nearbyChoice(Entity centre, const std::vector<Entity>& candidates);

}  // namespace HandlerSupport
