/*
 * Splits each frame's movement into slices so that a fast mover cannot pass through a thin
 * collision box. MoveWithCollisions measures the speed of the fastest active mover and the
 * thinnest collision side, and Cut turns these into a slice count and length. Each slice then
 * refills the collision grid, sends the player's collision query, runs the physics step, and
 * resolves collision messages before and after that step. g_dt holds the slice length while the
 * slices run and is restored afterwards.
 */
#include "gameplay/physics/movement_slices.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "core/ecs/coordinator.h"
#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "core/message/message_sys.h"
#include "gameplay/collision/collision_sys.h"
#include "gameplay/physics/physics_sys.h"

namespace MovementSlices {

namespace {

constexpr float kMaxStep = 0.5f;
constexpr float kMinStep = 0.02f;

float fastestMover() {
    float fastest = 0.0f;
    for (const Entity e : PhysicsSys::Entities()) {
        if (!ECS.checkCompExist<Default>(e) || !ECS.getComponent<Default>(e).checkActive()) continue;
        const Vector2D m = ECS.getComponent<Motion>(e).mMagnitude;
        const float speed = std::hypot(m.x, m.y);
        // A speed that is not finite is ignored, so it cannot drive the slicing.
        if (std::isfinite(speed)) fastest = std::max(fastest, speed);
    }
    return fastest;
}

float thinnestBox() {
    // The start of 1.0 is enough, because LongestStep never exceeds 0.5 anyway.
    float thinnest = kMaxStep * 2.0f;
    for (const Entity e : CollisionSys::Entities()) {
        const Collision& c = ECS.getComponent<Collision>(e);
        for (const float side : {c.mCollisionWidth, c.mCollisionHeight}) {
            if (side > 0.0f && std::isfinite(side)) thinnest = std::min(thinnest, side);
        }
    }
    return thinnest;
}

bool isPlayer(Entity e) {
    return ECS.checkCompExist<Logic>(e) && checkFlag(ECS.getComponent<Logic>(e).mTypeFlag, OBJECT_PLAYER);
}

// One slice: the grid refilled, the player's collision query, the physics
// step and the resolve pass.
void moveOnce() {
    CollisionSys::Update();
    for (const Entity e : CollisionSys::Entities()) {
        // Only the first player in CollisionSys order gets a query.
        if (!isPlayer(e)) continue;
        CollisionMessage query(MSG_COLLISION_QUERY);
        query.mSender = e;
        const auto [first, last] = CollisionSys::EntityIGrid(e);
        query.mMin = first;
        query.mMax = last;
        MessageSys::Dispatch(query);
        break;
    }
    // Collision messages pending so far are resolved before the physics step, and again after it.
    MessageSys::Resolve(typeid(CollisionMessage));
    PhysicsSys::Update();
    MessageSys::Resolve(typeid(CollisionMessage));
}

}  // namespace

// The step is half the thinnest side, clamped. A side of 0.3 gives 0.15, a side of 2.0 gives 0.5,
// and a side of 0.01 gives 0.02.
float LongestStep(float thinnestBox) { return std::clamp(thinnestBox * 0.5f, kMinStep, kMaxStep); }

Plan Cut(double dt, float speed, float longestStep) {
    Plan plan;
    plan.sliceDt = dt;
    // A zero, negative or NaN input leaves the plan at sliceDt = dt with its default slice count.
    if (!(dt > 0.0) || !(speed > 0.0f) || !(longestStep > 0.0f)) return plan;
    const double distance = dt * speed;
    // For example, dt 0.016 at speed 10 covers 0.16; with a step of 0.15 this needs ceil(1.067) =
    // 2 slices of 0.008.
    const double needed = std::ceil(distance / longestStep);
    if (needed <= 1.0) return plan;
    if (needed <= kMaxSlices) {
        plan.slices = static_cast<int>(needed);
        plan.sliceDt = dt / plan.slices;
    } else {
        plan.slices = kMaxSlices;
        // Each slice then covers exactly longestStep, so the slices together cover kMaxSlices
        // times that distance.
        plan.sliceDt = longestStep / speed;
    }
    return plan;
}

}  // namespace MovementSlices

namespace PhysicsSys {

void MoveWithCollisions() {
    const double frame = g_dt;
    const MovementSlices::Plan plan =
        MovementSlices::Cut(frame, MovementSlices::fastestMover(), MovementSlices::LongestStep(MovementSlices::thinnestBox()));
    // The collision handlers and the physics step read g_dt, so it holds the slice length until
    // the loop ends.
    g_dt = plan.sliceDt;
    for (int i = 0; i < plan.slices; ++i) MovementSlices::moveOnce();
    g_dt = frame;
}

}  // namespace PhysicsSys
