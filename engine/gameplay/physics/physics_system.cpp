/*
 * Runs the physics step over the singleton's entity set, reading the frame time from g_dt and
 * changing each active entity's Motion and Transform in place; the facade functions forward their
 * calls to the singleton.
 */
#include "gameplay/physics/physics_system.h"

#include "core/debug/debug_performance.h"
#include "core/ecs/coordinator.h"
#include "core/globals/globals.h"
#include "gameplay/physics/physics_sys.h"

PhysicsSystem& PhysicsSystem::getInstance() {
    static PhysicsSystem instance;
    return instance;
}

void PhysicsSystem::Update() {
    PerformanceScope scope(PERF_PHYSICS);
    // g_dt is narrowed to float once, so every entity in this step moves by the same step length.
    const float dt = static_cast<float>(g_dt);
    for (const Entity e : mEntitySet) {
        // The Default test comes first, so getComponent is never reached for an entity that has no
        // Default.
        if (!ECS.checkCompExist<Default>(e) || !ECS.getComponent<Default>(e).checkActive()) continue;
        Motion& motion = ECS.getComponent<Motion>(e);
        Transform& transform = ECS.getComponent<Transform>(e);
        // The velocity is overwritten every step, so mMagnitude must hold the wanted velocity
        // before Update runs; for example, mMagnitude (2, 0) with dt 0.5 moves x by 1.
        motion.mVelocity = motion.mMagnitude;
        transform.mPosition.x += dt * motion.mVelocity.x;
        transform.mPosition.y += dt * motion.mVelocity.y;
        transform.mRotation += transform.mRotationRate * transform.mAddRotation * dt;
    }
}

namespace PhysicsSys {

void Init() { PhysicsSystem::getInstance(); }
void Update() { PhysicsSystem::getInstance().Update(); }
EntitySet& Entities() { return PhysicsSystem::getInstance().mEntitySet; }

}  // namespace PhysicsSys
