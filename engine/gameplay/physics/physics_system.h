#pragma once

#include "core/api/export.h"
#include "core/ecs/system.h"

// Moves the entities with a Transform and a Motion by their velocity and
// turns them by their rotation rate. Main thread only.
class OMBRELUNE_API PhysicsSystem : public System {
public:
    // The one instance, created on first use.
    static PhysicsSystem& getInstance();

    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // One step of g_dt seconds for every active entity (Default::checkActive;
    // an entity without a Default is not active), in ascending id order: the
    // velocity becomes the movement request mMagnitude, the position moves by
    // velocity x dt and the rotation grows by rate x mAddRotation x dt.
    // Timed as physics work.
    void Update();

private:
    PhysicsSystem() = default;
};
