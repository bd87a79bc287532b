// The tiles where a window pixel may be left at soft alpha, and the
// triangles drawn over them.
#include "render/graphics/frame_plan/alpha_tiles.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

constexpr int kTilesW = 45;  // not a whole number of tiles either way
constexpr int kTilesH = 21;

// How many of the triangles' pairs cover each pixel centre (rows bottom up).
// Every run is an axis-aligned rectangle: its first and last points are
// opposite corners.
std::vector<int> coverCount(const std::vector<float>& points) {
    std::vector<int> count(static_cast<std::size_t>(kTilesW) * kTilesH, 0);
    EXPECT_EQ(points.size() % 12, 0u);
    for (std::size_t at = 0; at + 12 <= points.size(); at += 12) {
        const float x0 = std::min(points[at], points[at + 10]);
        const float x1 = std::max(points[at], points[at + 10]);
        const float y0 = std::min(points[at + 1], points[at + 11]);
        const float y1 = std::max(points[at + 1], points[at + 11]);
        for (int y = 0; y < kTilesH; ++y) {
            for (int x = 0; x < kTilesW; ++x) {
                const float cx = 2.0f * (x + 0.5f) / kTilesW - 1.0f;
                const float cy = 2.0f * (y + 0.5f) / kTilesH - 1.0f;
                if (cx > x0 && cx < x1 && cy > y0 && cy < y1) ++count[static_cast<std::size_t>(y) * kTilesW + x];
            }
        }
    }
    return count;
}

TEST(AlphaTiles, MarkedBoxesAreCoveredOnceByWholeTiles) {
    AlphaTiles tiles;
    tiles.reset(kTilesW, kTilesH);
    EXPECT_TRUE(tiles.empty());
    EXPECT_TRUE(tiles.triangles().empty());

    const PixelCover::Box boxes[] = {{3, 2, 5, 4}, {4, 3, 12, 9}, {40, 18, 60, 30}, {-5, -5, 1, 1}, {100, 0, 120, 5}};
    for (const PixelCover::Box& b : boxes) tiles.mark(b);
    EXPECT_FALSE(tiles.empty());
    const std::vector<int> count = coverCount(tiles.triangles());
    const int T = AlphaTiles::kTile;
    for (int y = 0; y < kTilesH; ++y) {
        for (int x = 0; x < kTilesW; ++x) {
            // The tile of this pixel is marked when a box touches that tile.
            bool marked = false;
            for (const PixelCover::Box& b : boxes) {
                const PixelCover::Box tile{x / T * T, y / T * T, x / T * T + T, y / T * T + T};
                marked = marked || !PixelCover::intersect(PixelCover::intersect(b, tile), {0, 0, kTilesW, kTilesH}).empty();
            }
            EXPECT_EQ(count[static_cast<std::size_t>(y) * kTilesW + x], marked ? 1 : 0) << x << ", " << y;
        }
    }

    tiles.reset(kTilesW, kTilesH);
    tiles.markAll();
    for (const int c : coverCount(tiles.triangles())) EXPECT_EQ(c, 1);
}

}  // namespace

namespace {

// Only tiles wholly inside the box are cleared; a tile the window's edge
// cuts counts as whole. Each case: the box cleared after marking everything,
// a pixel, and whether it stays covered.
TEST(AlphaTiles, UnmarkClearsOnlyTilesWhollyInsideTheBox) {
    struct Case {
        PixelCover::Box box;
        int x;
        int y;
        bool covered;
    };
    const Case cases[] = {
        {{0, 0, 16, 16}, 5, 5, false},   // exactly the first tile
        {{0, 0, 15, 16}, 5, 5, true},    // a pixel short of it
        {{1, 0, 32, 16}, 5, 5, true},    // the first tile cut
        {{1, 0, 32, 16}, 20, 5, false},  // the second one whole
        {{32, 16, kTilesW, kTilesH}, 40, 18, false},  // the corner tile, cut by both edges
        {{32, 16, kTilesW - 1, kTilesH}, 40, 18, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.box.x0 << "," << c.box.y0 << "," << c.box.x1 << "," << c.box.y1);
        AlphaTiles tiles;
        tiles.reset(kTilesW, kTilesH);
        tiles.markAll();
        tiles.unmark(c.box);
        EXPECT_EQ(coverCount(tiles.triangles())[static_cast<std::size_t>(c.y) * kTilesW + c.x], c.covered ? 1 : 0);
    }
}

}  // namespace

namespace {

// The boxes of the marked tiles: each marked pixel in exactly one box, and
// a run of tiles repeated in the rows above it taken as one box. Each case:
// the boxes marked in a 64 x 64 window and how many boxes come out.
TEST(AlphaTiles, BoxesTakeTheSameRunInRowsAboveTogether) {
    struct Case {
        const char* name;
        std::vector<PixelCover::Box> marked;
        std::size_t boxes;
    };
    const Case cases[] = {
        {"one block of tiles", {{3, 3, 40, 40}}, 1},
        {"the whole window", {{0, 0, 64, 64}}, 1},
        {"two blocks side by side, apart", {{0, 0, 16, 48}, {40, 0, 64, 48}}, 2},
        {"a run that widens", {{0, 0, 16, 32}, {0, 32, 48, 48}}, 2},
        {"an L: the run below the corner differs", {{0, 0, 48, 16}, {0, 16, 16, 64}}, 2},
        {"the same run with a gap row", {{0, 0, 32, 16}, {0, 32, 32, 48}}, 2},
        {"nothing", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlphaTiles tiles;
        tiles.reset(64, 64);
        for (const PixelCover::Box& b : c.marked) tiles.mark(b);
        const std::vector<PixelCover::Box> boxes = tiles.boxes();
        EXPECT_EQ(boxes.size(), c.boxes);
        const int T = AlphaTiles::kTile;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const PixelCover::Box tile{x / T * T, y / T * T, x / T * T + T, y / T * T + T};
                bool marked = false;
                for (const PixelCover::Box& b : c.marked) marked = marked || !PixelCover::intersect(b, tile).empty();
                int in = 0;
                for (const PixelCover::Box& b : boxes) in += b.contains(PixelCover::Box{x, y, x + 1, y + 1}) ? 1 : 0;
                EXPECT_EQ(in, marked ? 1 : 0) << x << ", " << y;
            }
        }
    }
}

// Marks from another set of tiles are added to these; a set of another
// window size marks everything.
TEST(AlphaTiles, AddTakesInTheOtherTiles) {
    AlphaTiles a;
    a.reset(kTilesW, kTilesH);
    a.mark({0, 0, 5, 5});
    AlphaTiles b;
    b.reset(kTilesW, kTilesH);
    b.mark({40, 18, 41, 19});
    a.add(b);
    const std::vector<PixelCover::Box> both = a.boxes();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0], (PixelCover::Box{0, 0, 16, 16}));
    EXPECT_EQ(both[1], (PixelCover::Box{32, 16, kTilesW, kTilesH}));

    AlphaTiles other;
    other.reset(kTilesW + 16, kTilesH);
    a.add(other);
    for (const int c : coverCount(a.triangles())) EXPECT_EQ(c, 1);
}

}  // namespace
