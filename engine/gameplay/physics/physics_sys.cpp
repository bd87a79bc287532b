/*
 * Forwards the physics facade to the physics singleton: Init only forces its creation, and
 * Entities hands out its entity set by reference.
 */
#include "gameplay/physics/physics_sys.h"

#include "gameplay/physics/physics_system.h"

namespace PhysicsSys {

void Init() { PhysicsSystem::getInstance(); }
void Update() { PhysicsSystem::getInstance().Update(); }
EntitySet& Entities() { return PhysicsSystem::getInstance().mEntitySet; }

}  // namespace PhysicsSys
