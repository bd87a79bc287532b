#pragma once

#include "core/api/export.h"

// Collision box of an entity (component type id 4): centre offset from the
// entity's position, and size.
struct OMBRELUNE_API Collision {
    float mCollisionCenterX = 0.0f;
    float mCollisionCenterY = 0.0f;
    float mCollisionWidth = 0.0f;
    float mCollisionHeight = 0.0f;
};
