/*
 * Forwards each transform facade call to the transform singleton, creating it on first use;
 * Entities hands out its entity set by reference.
 */
#include "gameplay/transform/transform_sys.h"

#include "gameplay/transform/transform_system.h"

namespace TransformSys {

void Init() { TransformSystem::getInstance().Init(); }
void Normalize() { TransformSystem::getInstance().Normalize(); }
void Update() { TransformSystem::getInstance().Update(); }
EntitySet& Entities() { return TransformSystem::getInstance().mEntitySet; }

}  // namespace TransformSys
