// LayerSystem::SortByY: the per-frame ordering of the world groups around
// the player.
#include <vector>

#include "core/ecs/coordinator.h"
#include "core/flags/type_flags.h"
#include "render/layer/layer_system.h"

namespace {

constexpr unsigned kBehindGroup = 1;   // drawn before the player
constexpr unsigned kInFrontGroup = 2;  // drawn after the player

// False for an entity without a Logic component, whatever flag is asked.
bool hasFlag(unsigned e, unsigned long long flag) {
    return ECS.checkCompExist<Logic>(e) && checkFlag(ECS.getComponent<Logic>(e).mTypeFlag, flag);
}

bool glowing(unsigned e) { return ECS.checkCompExist<Glow>(e) && ECS.getComponent<Glow>(e).mIsOn; }

}  // namespace

void LayerSystem::moveToEnd(unsigned entity, unsigned group) {
    Erase(entity);
    Push_Back(entity, group);
}

void LayerSystem::moveAfterParentOr(unsigned entity, unsigned group) {
    const Transform* t = ECS.checkCompExist<Transform>(entity) ? &ECS.getComponent<Transform>(entity) : nullptr;
    // An attached entity goes at its parent's layer plus one, in the parent's group. An entity
    // that is detached, lacks a Transform, or whose parent has no Default record goes to the end
    // of group instead.
    const Default* parent = (t && t->mIsAttached) ? record(t->mParent) : nullptr;
    if (parent) {
        // Both read before the erase, which may shift the parent.
        const unsigned parentGroup = parent->mLayerGroup;
        const unsigned parentLayer = parent->mLayer;
        Erase(entity);
        Insert(entity, parentGroup, parentLayer + 1);
    } else {
        moveToEnd(entity, group);
    }
}

void LayerSystem::SortByY() {
    // Only the first entity carrying OBJECT_PLAYER counts. Without one, or if it lacks a
    // Transform, nothing is reordered.
    unsigned player = NO_ENTITY;
    for (const Entity e : mEntitySet) {
        if (hasFlag(e, OBJECT_PLAYER)) {
            player = e;
            break;
        }
    }
    if (player == NO_ENTITY || !ECS.checkCompExist<Transform>(player)) return;
    const float py = ECS.getComponent<Transform>(player).mPosition.y;

    auto yOf = [](unsigned e, float& y) {
        if (!ECS.checkCompExist<Transform>(e)) return false;
        y = ECS.getComponent<Transform>(e).mPosition.y;
        return true;
    };
    // Each pass walks the list as it stood when the pass began.
    auto snapshot = [this](unsigned group) { return mGroups[group]; };

    // Anything behind the player with a smaller y moves to the end of the front group. For
    // example, with the player at y 5, an entity at y 3 is then drawn after the player.
    for (const unsigned e : snapshot(kBehindGroup)) {
        float y = 0.0f;
        if (e != player && yOf(e, y) && y < py) moveToEnd(e, kInFrontGroup);
    }
    // Anything in front with a larger y goes back behind, after its parent when attached. An
    // entity at exactly the player's y stays in whichever group it was in.
    for (const unsigned e : snapshot(kInFrontGroup)) {
        float y = 0.0f;
        if (e != player && yOf(e, y) && y > py) moveAfterParentOr(e, kBehindGroup);
    }
    // Glowing entities go to the end of their own group, keeping their order among themselves, so
    // within it they draw after everything else.
    for (const unsigned e : snapshot(kInFrontGroup)) {
        if (glowing(e)) moveToEnd(e, kInFrontGroup);
    }
    for (const unsigned e : snapshot(kBehindGroup)) {
        if (glowing(e)) moveToEnd(e, kBehindGroup);
    }
    // Ingredients are moved last, after the glow passes, so they end up drawn after glowing
    // entities. Those behind follow their parent instead when attached.
    for (const unsigned e : snapshot(kInFrontGroup)) {
        if (hasFlag(e, OBJECT_INGREDIENTS)) moveToEnd(e, kInFrontGroup);
    }
    for (const unsigned e : snapshot(kBehindGroup)) {
        if (hasFlag(e, OBJECT_INGREDIENTS)) moveAfterParentOr(e, kBehindGroup);
    }
}
