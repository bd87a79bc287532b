#pragma once

#include "core/math/vec3.h"

// A glow drawn around the entity (component type id 8).
struct Glow {
    Vec3 mColour;
    float mSize = 0.0f;
    bool mIsOn = false;
};
