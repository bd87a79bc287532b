// Which window pixels a mesh may touch and which it surely covers.
#include "render/graphics/frame_plan/pixel_cover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using PixelCover::Box;

// The unit quad centred on the origin, as two triangles.
std::vector<Vertex> quad() {
    return {{-0.5f, -0.5f, 0, 1}, {0.5f, -0.5f, 1, 1}, {0.5f, 0.5f, 1, 0},
            {-0.5f, -0.5f, 0, 1}, {0.5f, 0.5f, 1, 0}, {-0.5f, 0.5f, 0, 0}};
}

// Clip space from pixels of a 100 x 100 viewport: a quad of size w x h
// centred on (x, y), turned by degrees.
glm::mat3 placed(float x, float y, float w, float h, float degrees = 0.0f) {
    const float c = std::cos(degrees * 3.14159265f / 180.0f);
    const float s = std::sin(degrees * 3.14159265f / 180.0f);
    // Column-major: pixel = R * S * p + t, then clip = pixel / 50 - 1.
    glm::mat3 m(c * w, s * w, 0.0f, -s * h, c * h, 0.0f, x, y, 1.0f);
    const glm::mat3 toClip(1.0f / 50.0f, 0.0f, 0.0f, 0.0f, 1.0f / 50.0f, 0.0f, -1.0f, -1.0f, 1.0f);
    return toClip * m;
}

const std::array<int, 4> kCoverViewport{0, 0, 100, 100};

TEST(PixelCover, AnUprightQuadTouchesAPixelMoreAndCoversAPixelLessOnEachSide) {
    // The quad spans pixels [30, 70) x [40, 60); rounding may cost one more.
    const PixelCover::Cover c = PixelCover::coverOf(quad(), placed(50, 50, 40, 20), kCoverViewport);
    const Box touchedLeast{29, 39, 71, 61};
    const Box touchedMost{28, 38, 72, 62};
    const Box coveredMost{31, 41, 69, 59};
    const Box coveredLeast{32, 42, 68, 58};
    EXPECT_TRUE(c.touched.contains(touchedLeast));
    EXPECT_TRUE(touchedMost.contains(c.touched));
    EXPECT_TRUE(coveredMost.contains(c.covered));
    EXPECT_TRUE(c.covered.contains(coveredLeast));
    // A quarter turn is still a rectangle along the axes.
    EXPECT_FALSE(PixelCover::coverOf(quad(), placed(50, 50, 40, 20, 90.0f), kCoverViewport).covered.empty());
}

TEST(PixelCover, OnlyAFilledUprightRectangleCoversAnything) {
    // Turned by 30 degrees.
    EXPECT_TRUE(PixelCover::coverOf(quad(), placed(50, 50, 40, 20, 30.0f), kCoverViewport).covered.empty());
    // One triangle of the two.
    std::vector<Vertex> half = quad();
    half.resize(3);
    EXPECT_TRUE(PixelCover::coverOf(half, placed(50, 50, 40, 20), kCoverViewport).covered.empty());
    // The same triangle twice: the corners are right, half is empty.
    std::vector<Vertex> twice = half;
    twice.insert(twice.end(), half.begin(), half.end());
    EXPECT_TRUE(PixelCover::coverOf(twice, placed(50, 50, 40, 20), kCoverViewport).covered.empty());
    // Two halves along different diagonals.
    std::vector<Vertex> crossed = half;
    crossed.insert(crossed.end(), {{-0.5f, -0.5f, 0, 1}, {0.5f, -0.5f, 1, 1}, {-0.5f, 0.5f, 0, 0}});
    EXPECT_TRUE(PixelCover::coverOf(crossed, placed(50, 50, 40, 20), kCoverViewport).covered.empty());
    // Nothing, or a matrix that sends the quad to infinity.
    EXPECT_TRUE(PixelCover::coverOf({}, placed(50, 50, 40, 20), kCoverViewport).touched.empty());
    glm::mat3 broken = placed(50, 50, 40, 20);
    broken[0][0] = INFINITY;
    EXPECT_TRUE(PixelCover::coverOf(quad(), broken, kCoverViewport).covered.empty());
}

TEST(PixelCover, TheBandsAroundAHoleTileTheRestOfTheBox) {
    const Box box{0, 0, 10, 10};
    const struct {
        Box hole;
        std::size_t parts;
        long long area;
    } cases[] = {
        {{3, 3, 6, 6}, 4, 100 - 9},    // in the middle
        {{-5, -5, 20, 20}, 0, 0},      // over all of it
        {{20, 20, 30, 30}, 1, 100},    // apart from it
        {{0, 5, 10, 20}, 1, 50},       // over its top half
        {{-1, 2, 4, 8}, 3, 100 - 24},  // over its left edge
    };
    for (const auto& c : cases) {
        const std::vector<Box> parts = PixelCover::around(box, c.hole);
        EXPECT_EQ(parts.size(), c.parts);
        long long area = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            area += parts[i].area();
            EXPECT_TRUE(PixelCover::intersect(parts[i], c.hole).empty());
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                EXPECT_TRUE(PixelCover::intersect(parts[i], parts[j]).empty());
            }
        }
        EXPECT_EQ(area, c.area);
    }
}

// Several later pictures: what is left is drawn once, nothing under a hole,
// and a hole too small or one splitting the rest too finely is passed over.
TEST(PixelCover, WhatIsLeftOutsideSeveralHolesIsDrawnOnce) {
    const Box box{0, 0, 100, 100};
    const struct {
        const char* name;
        std::vector<Box> holes;
        long long least;
        std::size_t most;
        long long left;  // pixels still drawn
    } cases[] = {
        {"no hole", {}, 1, 12, 10000},
        {"two apart", {{0, 0, 50, 50}, {60, 60, 100, 100}}, 1, 12, 10000 - 2500 - 1600},
        {"two overlapping", {{0, 0, 60, 60}, {40, 40, 100, 100}}, 1, 12, 10000 - 3600 - 3600 + 400},
        {"two that together hide all", {{-10, -10, 50, 110}, {50, -10, 110, 110}}, 1, 12, 0},
        {"a small one passed over", {{0, 0, 60, 60}, {70, 70, 80, 80}}, 200, 12, 10000 - 3600},
        {"a small one hiding the rest", {{0, 0, 100, 90}, {-1, 89, 101, 101}}, 5000, 12, 0},
        {"too many parts", {{0, 0, 60, 60}, {70, 70, 80, 80}}, 1, 2, 10000 - 3600},
    };
    for (const auto& c : cases) {
        const std::vector<Box> parts = PixelCover::outside(box, c.holes, c.least, c.most);
        long long area = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            area += parts[i].area();
            EXPECT_TRUE(box.contains(parts[i])) << c.name;
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                EXPECT_TRUE(PixelCover::intersect(parts[i], parts[j]).empty()) << c.name;
            }
        }
        EXPECT_EQ(area, c.left) << c.name;
        EXPECT_LE(parts.size(), std::max<std::size_t>(c.most, 1)) << c.name;
    }
}

}  // namespace

namespace {

// A box drawn as two triangles of its corners lights the pixels whose
// centres lie inside; a centre on an edge (within rounding) counts as
// inside, so that the box never misses a pixel the rasteriser lit.
TEST(PixelCover, TheCellsOfABoxAreThePixelsWhoseCentresItHolds) {
    struct Case {
        float x0, y0, x1, y1;  // pixels of the 100 x 100 viewport
        Box cells;
    };
    const Case cases[] = {
        {10.0f, 20.0f, 30.0f, 25.0f, {10, 20, 30, 25}},  // on pixel edges
        {12.8f, 7.2f, 25.6f, 14.4f, {13, 7, 26, 14}},    // inside pixels
        {10.5f, 20.5f, 12.5f, 22.5f, {10, 20, 13, 23}},  // on centres: both ends in
        {40.2f, 40.2f, 40.4f, 40.4f, {40, 40, 40, 40}},  // no centre: empty
    };
    const auto clip = [](float p) { return p / 50.0f - 1.0f; };
    for (const Case& c : cases) {
        const Box got = PixelCover::cellsBetween({clip(c.x0), clip(c.y0)}, {clip(c.x1), clip(c.y1)}, kCoverViewport);
        EXPECT_EQ(got, c.cells) << c.x0 << ", " << c.y0 << " to " << c.x1 << ", " << c.y1 << ": " << got.x0 << ", "
                                << got.y0 << " to " << got.x1 << ", " << got.y1;
    }
}

}  // namespace
