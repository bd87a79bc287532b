#pragma once

#include "core/api/export.h"
#include "core/math/vector2d.h"

// An axis-aligned box. Construction and the overlap tests are timed as
// collision work.
struct OMBRELUNE_API AABB {
    Vector2D min;
    Vector2D max;
    Vector2D center;
    float width = 0.0f;
    float height = 0.0f;

    AABB() = default;
    AABB(Vector2D centre, float boxWidth, float boxHeight);

    // True when the boxes overlap or touch (shared edges count).
    bool isStaticColliding(AABB other) const;
    // True when p lies inside the box or on its edge.
    bool isPointColliding(Vector2D p) const;
};
