/*
 * Forwards each call to the AnimationSystem instance, which is created on first use.
 */
#include "gameplay/animation/animation_sys.h"

#include "gameplay/animation/animation_system.h"

namespace AnimationSys {

void Update() { AnimationSystem::getInstance().Update(); }
void UpdateEntity(unsigned entity) { AnimationSystem::getInstance().UpdateEntity(entity); }
EntitySet& Entities() { return AnimationSystem::getInstance().mEntitySet; }

}  // namespace AnimationSys
