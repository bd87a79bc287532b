#pragma once

#include "core/api/export.h"
#include "core/ecs/entity_set.h"

// The physics system's facade (see gameplay/physics/physics_system.h).
namespace PhysicsSys {

// Creates the physics system if it does not exist yet.
OMBRELUNE_API void Init();
// One physics step of g_dt seconds.
OMBRELUNE_API void Update();
// The frame's movement with collisions (the collision grid refilled, the
// player's collision query, the physics step, the resolve pass), run in
// slices short enough that no mover passes through a collision box however
// long the frame. g_dt holds the slice's length while they run and the
// frame's again afterwards, so the rest of the frame sees the frame time.
OMBRELUNE_API void MoveWithCollisions();
// The entities with a Transform and a Motion.
OMBRELUNE_API EntitySet& Entities();

}  // namespace PhysicsSys
