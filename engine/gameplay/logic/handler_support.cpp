/*
 * Implements the shared helpers on top of find, which yields nullptr for out-of-range ids or
 * missing components. Every helper turns that nullptr into a neutral result (0, false, an empty
 * string, NO_ENTITY) or skips the change. Messages are only queued through MessageSys::Enqueue, so
 * their effects land at delivery, not during the helper call. Subscriber lists are copied and
 * sorted by id, so lastSubscriber, player and panelOpen pick the same entity each time.
 */
#include "gameplay/logic/handler_support.h"

#include <algorithm>

#include "core/globals/globals.h"
#include "core/input/input_sys.h"
#include "core/message/message_sys.h"
#include "gameplay/collision/collision_system.h"
#include "render/graphics/graphics_sys.h"

namespace HandlerSupport {

std::uint64_t flagsOf(Entity e) {
    const Logic* logic = find<Logic>(e);
    return logic ? logic->mTypeFlag : 0;
}

// Any shared bit counts: a mask of two flags is met by an entity carrying either one.
bool hasFlag(Entity e, std::uint64_t mask) { return (flagsOf(e) & mask) != 0; }

void addFlags(Entity e, std::uint64_t bits) {
    if (Logic* logic = find<Logic>(e)) logic->mTypeFlag |= bits;
}

void clearFlags(Entity e, std::uint64_t bits) {
    if (Logic* logic = find<Logic>(e)) logic->mTypeFlag &= ~bits;
}

bool isActive(Entity e) {
    const Default* d = find<Default>(e);
    return d && d->checkActive();
}

void show(Entity e) {
    if (Default* d = find<Default>(e)) d->isActive = true;
}

void hide(Entity e) {
    if (Default* d = find<Default>(e)) d->isActive = false;
}

// Only the receiver is set here; delivery of MSG_PLAY_SOUND then reaches that receiver alone, and
// only when its Logic has nonzero flags.
void postSound(Entity e, const std::string& name) {
    SoundMessage message(MSG_PLAY_SOUND);
    message.mName = name;
    message.mReceiver = e;
    MessageSys::Enqueue(message);
}

void postAnimation(Entity e, const std::string& name) {
    AnimationMessage message;
    message.mName = name;
    message.mReceiver = e;
    MessageSys::Enqueue(message);
}

// No receiver is set; for types delivered to all but the sender, each subscriber's Logic retargets
// the message at itself and reacts.
void postPanel(MESSAGE_TYPE type, std::uint32_t input, Entity sender) {
    InputMessage message(type);
    message.mInput = input;
    message.mSender = sender;
    MessageSys::Enqueue(message);
}

void postTo(MESSAGE_TYPE type, Entity sender, Entity receiver) {
    InputMessage message(type);
    message.mSender = sender;
    message.mReceiver = receiver;
    MessageSys::Enqueue(message);
}

void runEvent(Entity e, const std::string& key) {
    Logic* logic = find<Logic>(e);
    if (!logic) return;
    const auto found = logic->mSpecificHandler.find(key);
    if (found == logic->mSpecificHandler.end()) return;
    // The handler may change the map (or the Logic records) while it runs.
    const std::string handlerName = found->second;
    logic->CallEvent(handlerName);
}

bool hasEvent(Entity e, const std::string& key) {
    const Logic* logic = find<Logic>(e);
    return logic && logic->mSpecificHandler.count(key) > 0;
}

bool hasSound(Entity e, const std::string& trigger) {
    const Sound* sound = find<Sound>(e);
    return sound && sound->mSoundList.count(trigger) > 0;
}

void postSoundIfListed(Entity e, const std::string& trigger) {
    if (hasSound(e, trigger)) postSound(e, trigger);
}

void changeAnimation(Entity e, const std::string& name) {
    if (Animation* animation = find<Animation>(e)) animation->ChangeAnimation(name);
}

std::string currentAnimation(Entity e) {
    const Animation* animation = find<Animation>(e);
    if (!animation) return {};
    const AnimationEntry* entry = animation->currentEntry();
    return entry ? entry->mName : std::string();
}

// Checks for a Collision first, so the collision system is only asked about entities that have a
// box.
bool mouseOver(Entity e) {
    if (!has<Collision>(e)) return false;
    return CollisionSystem::getInstance().CheckMouseOnEntity(e);
}

bool enterReleased() { return InputSys::isKeyReleased(kKeyEnter); }

bool mouseOverOrEnter(Entity e) { return mouseOver(e) || enterReleased(); }

bool fadeRunning() { return GraphicsSys::isFading(0); }

bool minigameRuns() { return Minigame_Fixing || Minigame_Boiling || Minigame_Chopping || Minigame_Frying; }

// Copies the subscriber set and sorts it ascending, so front() is the lowest id and back() the
// highest.
std::vector<Entity> subscribers(MESSAGE_TYPE type) {
    const auto& set = MessageSys::Subscribers(type);
    std::vector<Entity> ordered(set.begin(), set.end());
    std::sort(ordered.begin(), ordered.end());
    return ordered;
}

Entity lastSubscriber(MESSAGE_TYPE type, Entity none) {
    const std::vector<Entity> all = subscribers(type);
    return all.empty() ? none : all.back();
}

Entity player(Entity none) { return lastSubscriber(MSG_PLAYER_WALK, none); }

// Only the lowest-id subscriber is tested; the other entities of the panel do not change the
// result.
bool panelOpen(MESSAGE_TYPE showType, bool* exists) {
    const std::vector<Entity> all = subscribers(showType);
    if (exists) *exists = !all.empty();
    return !all.empty() && isActive(all.front());
}

// Keeps the last candidate in range, not the nearest. With the centre at (0,0), a candidate at
// (0.5,0.5) gives 0.25+0.25=0.5 and qualifies, while one at (0.6,0.5) gives 0.61 and is skipped.
Entity nearbyChoice(Entity centre, const std::vector<Entity>& candidates) {
    const Transform* around = find<Transform>(centre);
    if (!around) return NO_ENTITY;
    Entity choice = NO_ENTITY;
    for (const Entity c : candidates) {
        const Transform* t = find<Transform>(c);
        if (!t) continue;
        const float dx = t->mPosition.x - around->mPosition.x;
        const float dy = t->mPosition.y - around->mPosition.y;
        if (dx * dx + dy * dy <= 0.5f) choice = c;
    }
    return choice;
}

}  // namespace HandlerSupport
