/*
 * Builds boxes from a centre and a size and tests box and point overlap with inclusive bounds,
 * timing each step under the collision counter.
 */
#include "core/math/aabb.h"

#include "core/debug/debug_performance.h"

AABB::AABB(Vector2D centre, float boxWidth, float boxHeight)
    : center(centre), width(boxWidth), height(boxHeight) {
    PerformanceScope scope(PERF_COLLISION);
    // Example: centre (10, 4), width 6, height 2 gives min (7, 3) and max (13, 5).
    const Vector2D half(boxWidth / 2.0f, boxHeight / 2.0f);
    min = centre - half;
    max = centre + half;
}

bool AABB::isStaticColliding(AABB other) const {
    PerformanceScope scope(PERF_COLLISION);
    // The boxes miss only when one lies wholly beyond the other on x or on y.
    return max.x >= other.min.x && other.max.x >= min.x &&
           max.y >= other.min.y && other.max.y >= min.y;
}

bool AABB::isPointColliding(Vector2D p) const {
    PerformanceScope scope(PERF_COLLISION);
    return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y;
}
