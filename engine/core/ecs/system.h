#pragma once

#include "core/api/export.h"
#include "core/ecs/entity_set.h"

// Base of the engine's systems. The entity store keeps mEntitySet equal to
// the entities whose signature covers the system's signature; the system
// walks it in ascending id order.
class OMBRELUNE_API System {
public:
    EntitySet mEntitySet;
};
