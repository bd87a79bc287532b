#include "tile_placement.h"

#include <algorithm>
#include <cmath>

#include "shared/script_support.h"

namespace {

// A spacing rule the placement can relax: a finite size of at least 0.
float spacing(float d) { return std::isfinite(d) && d > 0.0f ? d : 0.0f; }

// A coordinate of the rectangle, or `fallback` when it is not finite.
float finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

std::vector<Vector2D> placeTiles(std::size_t n, const TileArea& given, std::mt19937& g) {
    // A rectangle without finite corners has nowhere to draw from: its
    // missing sides collapse onto the others (onto 0 when none is finite).
    TileArea area = given;
    area.minX = finite(given.minX, finite(given.maxX, 0.0f));
    area.maxX = finite(given.maxX, area.minX);
    area.minY = finite(given.minY, finite(given.maxY, 0.0f));
    area.maxY = finite(given.maxY, area.minY);
    std::vector<Vector2D> placed;
    float overall = spacing(area.minDistanceOverall);
    float minX = spacing(area.minDistanceX);
    int rejected = 0;
    int relaxed = 0;
    while (placed.size() < n) {
        const float x = area.minX + ScriptSupport::unit(g) * (area.maxX - area.minX);
        const float y = area.minY + ScriptSupport::unit(g) * (area.maxY - area.minY);
        const Vector2D candidate(x, y);
        bool apart = true;
        for (const Vector2D& p : placed) {
            if (Vector2DSquareDistance(candidate, p) < overall || std::fabs(candidate.x - p.x) < minX) {
                apart = false;
                break;
            }
        }
        if (apart) {
            placed.push_back(candidate);
            rejected = 0;
        } else if (++rejected >= kDrawsBeforeRelaxing) {
            // The rules cannot be met often enough here: relax them. After
            // kMaxRelaxations halvings they are dropped, so every draw is
            // accepted and the loop ends whatever the spacing was.
            const bool drop = ++relaxed >= kMaxRelaxations;
            overall = !drop && overall > 1e-6f ? overall * 0.5f : 0.0f;
            minX = !drop && minX > 1e-6f ? minX * 0.5f : 0.0f;
            rejected = 0;
        }
    }
    std::sort(placed.begin(), placed.end(), [](const Vector2D& a, const Vector2D& b) { return a.x < b.x; });
    return placed;
}
