#include "render/graphics/frame_plan/glitch_runs.h"

#include <array>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

// A grid read back as RGBA floats from rows of '#' (lit) and '.' (clear),
// the first string the bottom row.
std::vector<float> cells(const std::vector<std::string>& rows) {
    std::vector<float> rgba;
    for (const std::string& row : rows) {
        for (const char c : row) rgba.insert(rgba.end(), {0.5f, 0.5f, 0.5f, c == '#' ? 1.0f : 0.0f});
    }
    return rgba;
}

TEST(GlitchRuns, LitCellsMakeOneRunPerStretchOfARow) {
    const std::vector<GlitchRuns::Run> runs = GlitchRuns::litRuns(cells({"#..#", "....", "####", ".##."}), 4);
    ASSERT_EQ(runs.size(), 4u);
    const int want[][3] = {{0, 0, 1}, {0, 3, 4}, {2, 0, 4}, {3, 1, 3}};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].row, want[i][0]) << i;
        EXPECT_EQ(runs[i].first, want[i][1]) << i;
        EXPECT_EQ(runs[i].end, want[i][2]) << i;
    }
    // A lit cell's colour may be black: only the alpha tells.
    std::vector<float> black = cells({"#."});
    black.resize(16, 0.0f);
    black[0] = black[1] = black[2] = 0.0f;
    EXPECT_EQ(GlitchRuns::litRuns(black, 2).size(), 1u);
    // A read of the wrong size gives nothing.
    EXPECT_TRUE(GlitchRuns::litRuns(cells({"##", "##"}), 3).empty());
    EXPECT_TRUE(GlitchRuns::litRuns({}, 0).empty());
}

TEST(GlitchRuns, TrianglesLieOnTheCellsEdges) {
    const std::vector<float> points = GlitchRuns::triangles({{1, 0, 2}, {3, 3, 4}}, 4);
    ASSERT_EQ(points.size(), 24u);
    // Run 1: cells 0 and 1 of row 1, x -1..0, y -0.5..0.
    const float first[] = {-1.0f, -0.5f, 0.0f, -0.5f, -1.0f, 0.0f, -1.0f, 0.0f, 0.0f, -0.5f, 0.0f, 0.0f};
    for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(points[static_cast<std::size_t>(i)], first[i]) << i;
    // Run 2 ends at the grid's top right corner.
    EXPECT_FLOAT_EQ(points[23 - 1], 1.0f);
    EXPECT_FLOAT_EQ(points[23], 1.0f);
}

// How many pieces hold each pixel centre of a width x height viewport at
// (x0, y0), worked out from the points as a rasteriser would.
std::vector<int> piecesAtPixels(const std::vector<float>& points, const std::array<int, 4>& viewport) {
    std::vector<int> count(static_cast<std::size_t>(viewport[2]) * static_cast<std::size_t>(viewport[3]), 0);
    for (std::size_t at = 0; at + 12 <= points.size(); at += 12) {
        // Lower left corner first, upper right last.
        const auto window = [&](float clip, int axis) {
            return (clip + 1.0f) * 0.5f * static_cast<float>(viewport[2 + axis]) + static_cast<float>(viewport[axis]);
        };
        const float x0 = window(points[at], 0);
        const float y0 = window(points[at + 1], 1);
        const float x1 = window(points[at + 10], 0);
        const float y1 = window(points[at + 11], 1);
        for (int y = 0; y < viewport[3]; ++y) {
            for (int x = 0; x < viewport[2]; ++x) {
                const float cx = static_cast<float>(viewport[0] + x) + 0.5f;
                const float cy = static_cast<float>(viewport[1] + y) + 0.5f;
                if (cx > x0 && cx < x1 && cy > y0 && cy < y1) ++count[static_cast<std::size_t>(y * viewport[2] + x)];
            }
        }
    }
    return count;
}

using Box = PixelCover::Box;

bool inAny(const std::vector<Box>& boxes, int x, int y) {
    for (const Box& b : boxes) {
        if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) return true;
    }
    return false;
}

// Every pixel of the viewport is in as many pieces of points as in the
// pieces of whole where kept says so, and in none elsewhere; whole never
// holds a pixel twice. The number of lit pixels of whole.
int expectPiecesKept(const std::vector<float>& points, const std::vector<float>& whole,
                     const std::array<int, 4>& viewport, const std::function<bool(int, int)>& kept) {
    const std::vector<int> count = piecesAtPixels(points, viewport);
    const std::vector<int> all = piecesAtPixels(whole, viewport);
    int lit = 0;
    for (int y = 0; y < viewport[3]; ++y) {
        for (int x = 0; x < viewport[2]; ++x) {
            const int px = viewport[0] + x;
            const int py = viewport[1] + y;
            const auto i = static_cast<std::size_t>(y * viewport[2] + x);
            EXPECT_LE(all[i], 1);
            lit += all[i];
            if (count[i] != (kept(px, py) ? all[i] : 0)) {
                ADD_FAILURE() << "at " << px << ", " << py;
                return lit;
            }
        }
    }
    return lit;
}

// A 4 x 4 grid over a viewport whose cells are no whole number of pixels
// (12.5 x 7.5), so the boxes' edges fall inside cells.
constexpr int kGrid = 4;
constexpr std::array<int, 4> kViewport{10, 20, 50, 30};
std::vector<GlitchRuns::Run> someRuns() { return GlitchRuns::litRuns(cells({"####", "#..#", "##.#", "####"}), kGrid); }

// Runs cut by the holes of later opaque pictures: every pixel of a lit cell
// outside the holes is in exactly one piece, every pixel inside a hole or
// outside the lit cells in none.
TEST(GlitchRuns, HolesTakeOutExactlyTheirPixels) {
    const std::vector<GlitchRuns::Run> runs = someRuns();
    const std::vector<std::vector<Box>> cases{
        {},
        {{25, 30, 40, 41}},                    // inside, edges across cells
        {{0, 0, 100, 100}},                    // the whole viewport
        {{0, 22, 23, 200}},                    // across the left edge
        {{30, 20, 45, 30}, {38, 25, 70, 49}},  // two, overlapping each other
        {{20, 35, 21, 36}},                    // one pixel
        {{40, 30, 30, 40}},                    // empty
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        const std::vector<Box>& holes = cases[c];
        const int lit = expectPiecesKept(GlitchRuns::triangles(runs, kGrid, holes, kViewport),
                                         GlitchRuns::triangles(runs, kGrid), kViewport,
                                         [&](int x, int y) { return !inAny(holes, x, y); });
        EXPECT_GT(lit, 1000);
    }
    // With no holes the runs are as before.
    EXPECT_EQ(GlitchRuns::triangles(runs, kGrid, {}, kViewport), GlitchRuns::triangles(runs, kGrid));
}

// The pieces of a frame clipped to some tiles: those of the runs (cut by a
// hole) inside the boxes, every pixel still in exactly one.
TEST(GlitchRuns, PiecesWithinBoxesKeepExactlyTheirPixels) {
    const std::vector<float> placed = GlitchRuns::triangles(someRuns(), kGrid, {{25, 30, 40, 41}}, kViewport);
    const std::vector<std::vector<Box>> cases{
        {},
        {{0, 0, 100, 100}},                    // the whole viewport
        {{16, 16, 32, 32}, {32, 32, 48, 48}},  // two tiles, across cell edges and the hole
        {{10, 20, 26, 50}, {26, 20, 60, 36}},  // side by side
        {{20, 35, 21, 36}},                    // one pixel
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        const std::vector<Box>& boxes = cases[c];
        expectPiecesKept(GlitchRuns::within(placed, boxes, kViewport), placed, kViewport,
                         [&](int x, int y) { return inAny(boxes, x, y); });
    }
    EXPECT_EQ(GlitchRuns::within(placed, {{0, 0, 100, 100}}, kViewport), placed);
}

}  // namespace
