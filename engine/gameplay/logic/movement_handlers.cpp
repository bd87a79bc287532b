// Walking the player and stopping it at solid objects: the walk message sets
// the player's movement, the collision query cancels movement along a
// blocked axis before the physics step, and the resolve pass pushes the
// player back out of an overlap after it.
#include <cmath>

#include "core/debug/debug_performance.h"
#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "core/message/message_sys.h"
#include "gameplay/collision/collision_system.h"
#include "gameplay/logic/handler_support.h"
#include "gameplay/logic/logic_handlers.h"

using namespace HandlerSupport;

namespace {

constexpr int kVerticalSides = 1 | 2;    // MOVE_UP, MOVE_DOWN
constexpr int kHorizontalSides = 4 | 8;  // MOVE_LEFT, MOVE_RIGHT

// The cells from `from` to `to` (truncated toward zero) that lie inside a
// grid of `count` cells; false when none do. Cells outside the grid hold
// nothing, so leaving them out changes no answer and keeps a wild range
// from running for ever.
bool cellSpan(float from, float to, int count, int& first, int& last) {
    if (!std::isfinite(from) || !std::isfinite(to)) return false;
    const float lo = std::trunc(from);
    const float hi = std::trunc(to);
    if (hi < 0.0f || lo > static_cast<float>(count - 1)) return false;
    first = lo < 0.0f ? 0 : static_cast<int>(lo);
    last = hi > static_cast<float>(count - 1) ? count - 1 : static_cast<int>(hi);
    return first <= last;
}

// Whether any cell of the message's range holds the obstacle.
bool rangeHolds(const CollisionMessage& range, Entity obstacle) {
    PerformanceScope timing(PERF_COLLISION);
    const CollisionSystem& grid = CollisionSystem::getInstance();
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (!cellSpan(range.mMin.y, range.mMax.y, grid.YCount(), y0, y1)) return false;
    if (!cellSpan(range.mMin.x, range.mMax.x, grid.XCount(), x0, x1)) return false;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (grid.IsInCell(y, x, obstacle)) return true;
        }
    }
    return false;
}

}  // namespace

void HandlePlayerWalk(Message& message) {
    const auto* walk = dynamic_cast<const InputMessage*>(&message);
    const Entity p = message.mReceiver;
    Motion* motion = find<Motion>(p);
    if (!walk || !motion) return;
    if (fadeRunning() || !isActive(p) || minigameRuns()) return;

    const unsigned bits = walk->mInput;
    float y = static_cast<float>((bits & MOVE_UP) != 0) - static_cast<float>((bits & MOVE_DOWN) != 0);
    float x = static_cast<float>((bits & MOVE_RIGHT) != 0) - static_cast<float>((bits & MOVE_LEFT) != 0);
    if (x != 0.0f && y != 0.0f) {
        const float length = std::sqrt(x * x + y * y);
        x /= length;
        y /= length;
    }
    // A missing or broken mass would stop the player or fling it away.
    const float mass = motion->mMass > 0.0f && std::isfinite(motion->mMass) ? motion->mMass : 1.0f;
    motion->mMagnitude = Vector2D(x / mass, y / mass);
    if (motion->mMagnitude.x != 0.0f || motion->mMagnitude.y != 0.0f) postSound(p, "PressWalk");

    const bool holding = hasFlag(p, OCCUPIED);
    const char* name = nullptr;
    if (x > 0.0f) {
        name = holding ? "walkRightHolding" : "walkRight";
    } else if (x < 0.0f) {
        name = holding ? "walkLeftHolding" : "walkLeft";
    } else if (y < 0.0f) {
        name = holding ? "walkDownHolding" : "walkDown";
    } else if (y > 0.0f) {
        name = holding ? "walkUpHolding" : "walkUp";
    }
    if (name) postAnimation(p, name);
}

void HandleCollisionQuery(Message& message) {
    const auto* range = dynamic_cast<const CollisionMessage*>(&message);
    const Entity obstacle = message.mReceiver;
    const Entity mover = message.mSender;
    if (!range || !isActive(obstacle) || !isActive(mover)) return;
    if (!rangeHolds(*range, obstacle)) return;

    const int sides = CollisionSystem::getInstance().CheckDynamicCollision(mover, obstacle);
    if (sides != 0) {
        if (Motion* motion = find<Motion>(mover)) {
            if ((sides & kVerticalSides) != 0) motion->mMagnitude.y = 0.0f;
            if ((sides & kHorizontalSides) != 0) motion->mMagnitude.x = 0.0f;
        }
        runEvent(obstacle, "Collided");
        return;
    }
    CollisionMessage resolve(MSG_COLLISION_RESOLVE);
    resolve.mMin = range->mMin;
    resolve.mMax = range->mMax;
    resolve.mSender = mover;
    resolve.mReceiver = obstacle;
    MessageSys::Enqueue(resolve);
}

void HandleCollisionResolve(Message& message) {
    const Entity obstacle = message.mReceiver;
    const Entity mover = message.mSender;
    if (!isActive(obstacle) || !isActive(mover)) return;

    const CollisionSystem& grid = CollisionSystem::getInstance();
    const int sides = grid.CheckStaticCollision(mover, obstacle);
    Transform* transform = find<Transform>(mover);
    const Motion* motion = find<Motion>(mover);
    if (sides != 0 && transform && motion) {
        const Vector2D remembered = transform->mPosition;
        const float dt = static_cast<float>(g_dt);
        // Undo this frame's step along a blocked axis, unless stepping back
        // would still overlap.
        if ((sides & kVerticalSides) != 0 && motion->mVelocity.y != 0.0f) {
            transform->mPosition.y -= dt * motion->mMagnitude.y;
            if ((grid.CheckStaticCollision(mover, obstacle) & kVerticalSides) != 0) {
                transform->mPosition.y = remembered.y;
            }
        }
        if ((sides & kHorizontalSides) != 0 && motion->mVelocity.x != 0.0f) {
            transform->mPosition.x -= dt * motion->mMagnitude.x;
            if ((grid.CheckStaticCollision(mover, obstacle) & kHorizontalSides) != 0) {
                transform->mPosition.x = remembered.x;
            }
        }
    }
    runEvent(obstacle, sides != 0 ? "Collided" : "notCollided");
}
