#include "tile_placement.h"

#include <algorithm>
#include <cmath>

#include "shared/script_support.h"

std::vector<Vector2D> placeTiles(std::size_t n, const TileArea& area, std::mt19937& g) {
    std::vector<Vector2D> placed;
    float overall = area.minDistanceOverall;
    float minX = area.minDistanceX;
    int rejected = 0;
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
            // enough halvings they reach 0 and every draw is accepted.
            overall = overall > 1e-6f ? overall * 0.5f : 0.0f;
            minX = minX > 1e-6f ? minX * 0.5f : 0.0f;
            rejected = 0;
        }
    }
    std::sort(placed.begin(), placed.end(), [](const Vector2D& a, const Vector2D& b) { return a.x < b.x; });
    return placed;
}
