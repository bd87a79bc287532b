/*
 * Places the boiling track's three heat zones. Each candidate gets a start in [w, 1 - w) and is
 * accepted only when it is strictly apart from the zones already placed. A draw budget shared by
 * all three zones ends the search and switches to fixed places. The levels 1, 2 and 3 are then
 * shuffled onto the zones with the same generator.
 */
#include "heat_zones.h"

#include <algorithm>

#include "shared/script_support.h"

namespace Boiling_Minigame {

namespace {

// Zones that touch (a.end == b.start) count as overlapping, so two zones need a real gap.
bool apart(const HeatZone& a, const HeatZone& b) { return a.start > b.end || b.start > a.end; }

HeatZone draw(std::mt19937& g, float w) {
    HeatZone z;
    // For w 0.2, a unit draw of 0.5 gives start 0.5 * 0.6 + 0.2 = 0.5 and end 0.7.
    z.start = ScriptSupport::unit(g) * (1.0f - 2.0f * w) + w;
    z.end = z.start + w;
    return z;
}

}  // namespace

float usableZoneWidth(float width) {
    if (!(width > 0.0f)) return kFallbackZoneWidth;
    return std::min(width, kMaxZoneWidth);
}

void RandomizeHeatZones(std::array<HeatZone, 3>& zones, float w, std::mt19937& g) {
    zones = {};
    bool placed = false;
    // The budget of kMaxDraws * 3 is shared, so draws spent on zone 0 or 1 leave fewer for the
    // later zones.
    int draws = 0;
    // Zone 0 anywhere, zone 1 apart from zone 0, zone 2 apart from both.
    for (std::size_t i = 0; i < 3; ++i) {
        placed = false;
        while (draws < kMaxDraws * 3 && !placed) {
            ++draws;
            const HeatZone z = draw(g, w);
            if (z.end > 1.0f) continue;
            if (i >= 1 && !apart(zones[0], z)) continue;
            if (i == 2 && !apart(zones[1], z)) continue;
            zones[i] = z;
            placed = true;
        }
        if (!placed) break;
    }
    // If any zone fails, every zone placed so far is dropped. With w 0.24 the fixed zones are
    // [0.24, 0.48], [0.5, 0.74] and [0.76, 1].
    if (!placed) {
        const float starts[3] = {w, 0.5f, 1.0f - w};
        for (std::size_t i = 0; i < 3; ++i) zones[i] = HeatZone{starts[i], starts[i] + w, 0};
    }
    std::array<std::uint32_t, 3> levels{1, 2, 3};
    std::shuffle(levels.begin(), levels.end(), g);
    for (std::size_t i = 0; i < 3; ++i) zones[i].level = levels[i];
}

}  // namespace Boiling_Minigame
