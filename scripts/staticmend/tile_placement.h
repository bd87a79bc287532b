#pragma once

#include <cstddef>
#include <random>
#include <vector>

#include "core/math/vector2d.h"

// Places n tiles at random in a rectangle, keeping them apart, and sorts
// them left to right (the typing order).
struct TileArea {
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
    // Least squared distance between two tiles, and least horizontal one.
    float minDistanceOverall = 0.0f;
    float minDistanceX = 0.0f;
};

// Rejected draws in a row after which both spacing rules are halved, so a
// rectangle too small for its tiles still gets them all.
inline constexpr int kDrawsBeforeRelaxing = 200;
// Halvings after which the spacing rules are dropped altogether: the draws
// are bounded whatever the rules (even infinite ones) asked for.
inline constexpr int kMaxRelaxations = 40;

std::vector<Vector2D> placeTiles(std::size_t n, const TileArea& area, std::mt19937& g);
