#pragma once

#include "core/api/export.h"
#include "core/ecs/entity_set.h"

// The physics system's facade (see gameplay/physics/physics_system.h).
namespace PhysicsSys {

// Creates the physics system if it does not exist yet.
OMBRELUNE_API void Init();
// One physics step of g_dt seconds.
OMBRELUNE_API void Update();
// The entities with a Transform and a Motion.
OMBRELUNE_API EntitySet& Entities();

}  // namespace PhysicsSys
