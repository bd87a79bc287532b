#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render/text/glyph_atlas.h"

namespace {

constexpr float kSx = 2.0f / 400.0f;
constexpr float kSy = 2.0f / 300.0f;
constexpr unsigned int kMargin = 7;

GlyphBitmap bitmap(char c, int left, int top, unsigned int width, unsigned int rows, int advancePx) {
    GlyphBitmap g;
    g.character = c;
    g.left = left;
    g.top = top;
    g.width = width;
    g.rows = rows;
    g.advance = advancePx * 64;
    g.coverage.assign(static_cast<std::size_t>(width) * rows, static_cast<unsigned char>(c));
    return g;
}

// Window pixels (origin top-left) from normalised device units.
float pixelX(float ndc) { return (ndc + 1.0f) / kSx; }
float pixelY(float ndc) { return (1.0f - ndc) / kSy; }

TEST(GlyphAtlasPack, PlacesCellsInRowsWithMargins) {
    // Three glyphs at two to a row: the third opens a second row.
    std::vector<GlyphBitmap> glyphs = {bitmap('A', 1, 8, 4, 8, 6), bitmap('g', 0, 3, 5, 6, 6),
                                       bitmap('b', 0, 9, 3, 9, 4)};
    GlyphAtlas atlas = packGlyphs(glyphs, 2, kMargin, kSx, kSy, 4096);
    ASSERT_FALSE(atlas.empty());
    EXPECT_EQ(atlas.maxRows, 9);
    EXPECT_EQ(atlas.minDrop, 0);                    // 9 - the top of 'b'
    EXPECT_EQ(atlas.width, (4 + 14) + (5 + 14));    // the first row is the widest
    EXPECT_EQ(atlas.height, 2u * (9 + 14));

    // 'g' starts one cell to the right, 'b' at the start of the second row.
    auto at = [&](unsigned x, unsigned y) { return atlas.pixels[y * atlas.width + x]; };
    EXPECT_EQ(at(kMargin, kMargin), 'A');
    EXPECT_EQ(at(kMargin - 1, kMargin), 0);
    EXPECT_EQ(at(18 + kMargin, kMargin), 'g');
    EXPECT_EQ(at(kMargin, 23 + kMargin), 'b');

    const GlyphInfo* g = atlas.find('g');
    ASSERT_NE(g, nullptr);
    const float w = static_cast<float>(atlas.width);
    const float h = static_cast<float>(atlas.height);
    EXPECT_FLOAT_EQ(g->uv[0], 18.0f / w);                  // left-bottom
    EXPECT_FLOAT_EQ(g->uv[1], (7.0f + 6.0f + 7.0f) / h);
    EXPECT_FLOAT_EQ(g->uv[6], (18.0f + 19.0f) / w);        // right-top
    EXPECT_FLOAT_EQ(g->uv[7], 0.0f);
    EXPECT_FLOAT_EQ(g->descent, 3.0f * kSy);
    EXPECT_FLOAT_EQ(g->advance, 6.0f * kSx);
    EXPECT_EQ(atlas.find('z'), nullptr);
}

TEST(GlyphAtlasPack, RefusesAnAtlasBeyondTheLimit) {
    std::vector<GlyphBitmap> glyphs = {bitmap('A', 0, 8, 40, 8, 6)};
    EXPECT_TRUE(packGlyphs(glyphs, 60, kMargin, kSx, kSy, 53).empty());
    EXPECT_FALSE(packGlyphs(glyphs, 60, kMargin, kSx, kSy, 54).empty());
    EXPECT_TRUE(packGlyphs({}, 60, kMargin, kSx, kSy, 4096).empty());
}

TEST(GlyphAtlasLayout, PutsTheBitmapAtStartXAndTheTallestTopAtY) {
    std::vector<GlyphBitmap> glyphs = {bitmap('A', 1, 8, 4, 8, 6), bitmap('g', 2, 3, 5, 6, 7)};
    GlyphAtlas atlas = packGlyphs(glyphs, 60, kMargin, kSx, kSy, 4096);
    std::vector<float> v = layoutLine(atlas, "Ag", 100, 50, kMargin, kSx, kSy);
    ASSERT_EQ(v.size(), 48u);
    const float m = static_cast<float>(kMargin);

    // 'A': its bitmap (inside the margin) spans x 100..104 and y 50..58.
    EXPECT_NEAR(pixelX(v[0]) + m, 100.0f, 1e-3f);
    EXPECT_NEAR(pixelX(v[4]) - m, 104.0f, 1e-3f);
    EXPECT_NEAR(pixelY(v[9]) + m, 50.0f, 1e-3f);   // third vertex: left-top
    EXPECT_NEAR(pixelY(v[1]) - m, 58.0f, 1e-3f);   // baseline at 58
    // Its texture corners are the cell's.
    EXPECT_FLOAT_EQ(v[2], atlas.find('A')->uv[0]);
    EXPECT_FLOAT_EQ(v[3], atlas.find('A')->uv[1]);

    // 'g': the pen moved by A's advance (6) from A's origin (99), plus g's
    // bearing (2); it hangs 3 pixels below the baseline.
    const float* g = v.data() + 24;
    EXPECT_NEAR(pixelX(g[0]) + m, 99.0f + 6.0f + 2.0f, 1e-3f);
    EXPECT_NEAR(pixelY(g[1]) - m, 61.0f, 1e-3f);
    EXPECT_NEAR(pixelY(g[9]) + m, 55.0f, 1e-3f);

    // The six vertices make two triangles over the cell.
    EXPECT_EQ(v[12], v[8]);
    EXPECT_EQ(v[13], v[9]);
    EXPECT_EQ(v[20], v[4]);
    EXPECT_EQ(v[21], v[5]);
}

}  // namespace
