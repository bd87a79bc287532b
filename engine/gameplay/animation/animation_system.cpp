/*
 * Advances each animated entity's sprite-sheet column by elapsed game time, through the one
 * AnimationSystem created on first use.
 */
#include "gameplay/animation/animation_system.h"

#include <limits>

#include "core/ecs/coordinator.h"
#include "core/globals/globals.h"
#include "gameplay/animation/animation_sys.h"

AnimationSystem& AnimationSystem::getInstance() {
    static AnimationSystem instance;
    return instance;
}

void AnimationSystem::Update() {
    for (const Entity e : mEntitySet) UpdateEntity(e);
}

void AnimationSystem::UpdateEntity(unsigned entity) {
    if (!ECS.checkCompExist<Animation>(entity)) return;
    if (!ECS.checkCompExist<Default>(entity) || !ECS.getComponent<Default>(entity).checkActive()) return;
    Animation& animation = ECS.getComponent<Animation>(entity);
    // An entity whose "default" names no entry (or whose list is empty) has
    // nothing to play.
    const AnimationEntry* entry = animation.currentEntry();
    if (!entry) return;

    animation.mFrameTimer += static_cast<float>(g_dt);
    // Example: 10 frames per second gives 0.1 s; with g_dt at 0.016 the timer reaches 0.112 on the
    // seventh call and the column moves. A rate of 0 gives infinity, so the column never moves.
    const float threshold = entry->mFramesPerSecond != 0.0f ? 1.0f / entry->mFramesPerSecond
                                                            : std::numeric_limits<float>::infinity();
    if (animation.mFrameTimer > threshold) {
        // The wrap happens only when mFrameX equals mEndX exactly, reached by steps of 1 from
        // mStartX. The timer restarts at 0, so time past the threshold is dropped.
        animation.mFrameX = animation.mFrameX == entry->mEndX ? entry->mStartX : animation.mFrameX + 1.0f;
        animation.mFrameTimer = 0.0f;
    }
}

namespace AnimationSys {

void Update() { AnimationSystem::getInstance().Update(); }
void UpdateEntity(unsigned entity) { AnimationSystem::getInstance().UpdateEntity(entity); }
EntitySet& Entities() { return AnimationSystem::getInstance().mEntitySet; }

}  // namespace AnimationSys
