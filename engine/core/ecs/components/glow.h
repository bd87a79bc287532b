#pragma once

#include "core/api/export.h"
#include "core/math/vec3.h"

// A glow drawn around the entity (component type id 8).
struct OMBRELUNE_API Glow {
    Vec3 mColour;
    float mSize = 0.0f;
    bool mIsOn = false;
};
