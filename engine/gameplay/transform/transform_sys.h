#pragma once

#include "core/api/export.h"
#include "core/ecs/entity_set.h"

// The transform system's facade (see gameplay/transform/transform_system.h).
// A state running game logic calls Normalize at the start of its update and
// Update at its end.
namespace TransformSys {

// Cell size := the configuration's cell size.
OMBRELUNE_API void Init();
// Positions from pixels to grid cells.
OMBRELUNE_API void Normalize();
// Positions back to pixels, attachments, model matrices.
OMBRELUNE_API void Update();
// The entities with a Transform.
OMBRELUNE_API EntitySet& Entities();

}  // namespace TransformSys
