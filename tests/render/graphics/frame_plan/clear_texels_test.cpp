// Which frames of a sprite sheet are wholly see-through.
#include "render/graphics/frame_plan/clear_texels.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

// A sheet of 4 x 2 frames of 16 x 16 texels, clear but for one texel inside
// frame (1, 0) and one inside frame (3, 1).
std::vector<unsigned char> sheet() {
    std::vector<unsigned char> rgba(64 * 32 * 4, 0);
    for (const auto& [x, y] : {std::pair{28, 4}, std::pair{56, 24}}) {
        rgba[(static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)) * 4 + 3] = 1;
    }
    return rgba;
}

struct Case {
    const char* what;
    float u0, v0, u1, v1;
    bool clear;
};

TEST(ClearTexels, TellsClearFramesFromFramesWithATexelInOrNearThem) {
    const std::vector<unsigned char> rgba = sheet();
    const ClearTexels texels(rgba.data(), 64, 32);
    const Case cases[] = {
        {"frame (0, 0)", 0.0f, 0.0f, 0.25f, 0.5f, true},
        {"frame (0, 1)", 0.0f, 0.5f, 0.25f, 1.0f, true},
        {"frame (2, 1)", 0.5f, 0.5f, 0.75f, 1.0f, true},
        {"frame (1, 0), its texel of alpha 1", 0.25f, 0.0f, 0.5f, 0.5f, false},
        {"frame (3, 1), its texel in the sheet's last block", 0.75f, 0.5f, 1.0f, 1.0f, false},
        // A pixel on a frame's edge may take the texel across it: a lit texel
        // within a block of the edge keeps the frame drawn.
        {"frame (2, 0), a texel 4 texels left of it", 0.5f, 0.0f, 0.75f, 0.5f, false},
        {"the whole sheet", 0.0f, 0.0f, 1.0f, 1.0f, false},
        {"a box reaching past the sheet", 0.0f, 0.0f, 0.25f, 1.5f, false},
        {"a box turned inside out", 0.25f, 0.0f, 0.0f, 0.5f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(texels.clear(c.u0, c.v0, c.u1, c.v1), c.clear) << c.what;
}

TEST(ClearTexels, APictureNotLookedAtIsNeverClear) {
    EXPECT_FALSE(ClearTexels().clear(0.0f, 0.0f, 0.5f, 0.5f));
    const std::vector<unsigned char> none(16 * 16 * 4, 0);
    EXPECT_TRUE(ClearTexels(none.data(), 16, 16).clear(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_FALSE(ClearTexels(nullptr, 16, 16).clear(0.0f, 0.0f, 1.0f, 1.0f));
}

}  // namespace
