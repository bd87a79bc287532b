#pragma once

#include "core/api/export.h"
#include "core/math/vector2d.h"

// Movement of an entity (component type id 2).
struct OMBRELUNE_API Motion {
    Vector2D mVelocity;
    // Movement input that the physics step takes as the velocity.
    Vector2D mMagnitude;
    float mMass = 0.0f;
};
