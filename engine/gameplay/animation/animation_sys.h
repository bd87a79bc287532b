#pragma once

#include "core/api/export.h"
#include "core/ecs/entity_set.h"

// The animation system's facade (see gameplay/animation/animation_system.h).
// Switching an entity's animation is Animation::ChangeAnimation.
namespace AnimationSys {

// Steps every animated entity once; called by each state's draw.
OMBRELUNE_API void Update();
// Steps one entity's animation.
OMBRELUNE_API void UpdateEntity(unsigned entity);
// The entities with a Render and an Animation.
OMBRELUNE_API EntitySet& Entities();

}  // namespace AnimationSys
