#include "render/graphics/glitch_runs.h"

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

}  // namespace
