#pragma once

#include <array>
#include <cstdint>
#include <random>

// The three heat zones of the boiling track and their random placement.
namespace Boiling_Minigame {

struct HeatZone {
    float start = 0.0f;
    float end = 0.0f;
    std::uint32_t level = 0;
};

// Widest zone that still leaves room for three separate zones in [w, 1]
// (they need w < 0.25), and the width used for a width of 0 or less.
inline constexpr float kMaxZoneWidth = 0.24f;
inline constexpr float kFallbackZoneWidth = 0.1f;
// Draws per zone before the placement gives up on chance.
inline constexpr int kMaxDraws = 10000;

// The width the placement can work with.
float usableZoneWidth(float width);

// Places three zones of width w, strictly apart, each inside [w, 1], and
// gives them the levels 1, 2, 3 in random order. When the draws run out the
// zones go to fixed places (start w, 0.5 and 1 - w) instead.
void RandomizeHeatZones(std::array<HeatZone, 3>& zones, float w, std::mt19937& g);

}  // namespace Boiling_Minigame
