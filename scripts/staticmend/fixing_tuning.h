#pragma once

#include <array>

// The glitch-fixing numbers from the "fixing" section. Arrays are indexed by
// glitch level; the attempt settings exist for levels 1 to 5 and the overlay
// values for 0 to 5. Defaults when the file lacks a key are the ones below.
struct FixingTuning {
    std::array<int, 6> minNum{0, 2, 3, 3, 4, 4};
    std::array<int, 6> maxNum{0, 3, 4, 5, 5, 6};
    std::array<float, 6> time{0.0f, 10.0f, 10.0f, 9.0f, 9.0f, 8.0f};
    std::array<float, 6> alpha{0.0f, 0.2f, 0.35f, 0.5f, 0.65f, 0.8f};
    float glitchTime = 30.0f;
    // Tile rectangle in cells, and the spacing between tiles.
    float minX = 5.0f;
    float maxX = 11.0f;
    float minY = 3.5f;
    float maxY = 5.5f;
    float minDistanceOverall = 1.0f;
    float minDistanceX = 0.8f;
    float successTimerLimit = 2.0f;
    float soundMin = 3.0f;
    float soundMax = 6.0f;

    // Reads the section (the keys in the file's order).
    void read();

    // Level clamped to the tables: the attempt tables for 1 to 5, the
    // overlay table for 0 to 5 (the rise to 6 that loses the level keeps the
    // strongest overlay).
    static unsigned attemptLevel(unsigned level) { return level < 1 ? 1 : (level > 5 ? 5 : level); }
    float alphaFor(unsigned level) const { return alpha[level > 5 ? 5 : level]; }
};
