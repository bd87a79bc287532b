// Which pixels a frame drawn from the last presented one copies the kept
// picture over: the last frame's drawn tiles when everything about it is
// known, else the whole window.
#include "render/graphics/window_damage.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

constexpr int kW = 200;
constexpr int kH = 100;
const std::vector<PixelCover::Box> kWhole{{0, 0, kW, kH}};

// A frame that draws box after its copy, presented keeping the back buffer.
void presentedFrame(WindowDamage& damage, const PixelCover::Box& box, std::size_t keptItems = 3,
                    std::uint64_t keptDrawing = 1) {
    damage.start(kW, kH, keptItems, keptDrawing);
    damage.drawn(box);
    damage.frameEnded(true);
    damage.presented(true);
}

TEST(WindowDamage, TheFirstFrameCopiesTheWholeWindow) {
    WindowDamage damage;
    EXPECT_EQ(damage.start(kW, kH, 3, 1), kWhole);
    EXPECT_TRUE(damage.tracking());
}

// Each case: what happens after a presented frame that drew a sprite at
// 20..40 x 20..40 (and a text box), and the next frame's start; whether
// that frame copies only the tiles the last one drew.
TEST(WindowDamage, OnlyAFullyKnownLastFrameLimitsTheCopy) {
    struct Case {
        const char* name;
        std::function<void(WindowDamage&)> between;
        int width;
        std::size_t keptItems;
        std::uint64_t keptDrawing;
        bool limited;
    };
    const auto nothing = [](WindowDamage&) {};
    const Case cases[] = {
        {"nothing", nothing, kW, 3, 1, true},
        {"a left-out frame", [](WindowDamage& d) { d.frameEnded(false); }, kW, 3, 1, true},
        {"a draw into the window outside the pass", [](WindowDamage& d) { d.unknown(); }, kW, 3, 1, false},
        {"the window's pixels forgotten", [](WindowDamage& d) { d.forget(); }, kW, 3, 1, false},
        {"a frame drawn another way, presented",
         [](WindowDamage& d) {
             d.frameEnded(true);
             d.presented(true);
         },
         kW, 3, 1, false},
        {"a window of another size", nothing, kW + 16, 3, 1, false},
        {"a kept run of another length", nothing, kW, 2, 1, false},
        {"the kept picture drawn again", nothing, kW, 3, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowDamage damage;
        presentedFrame(damage, {20, 20, 40, 40});
        damage.start(kW, kH, 3, 1);
        damage.drawn(PixelCover::Box{20, 20, 40, 40});
        damage.drawn(PixelCover::Box{100, 70, 120, 80});
        damage.frameEnded(true);
        damage.presented(true);
        c.between(damage);
        const std::vector<PixelCover::Box> boxes = damage.start(c.width, kH, c.keptItems, c.keptDrawing);
        if (c.limited) {
            EXPECT_EQ(boxes, (std::vector<PixelCover::Box>{{16, 16, 48, 48}, {96, 64, 128, 80}}));
        } else {
            EXPECT_EQ(boxes, (std::vector<PixelCover::Box>{{0, 0, c.width, kH}}));
        }
    }
}

// Each case: what happens during the frame after a presented one; whether
// the frame after it copies only its tiles.
TEST(WindowDamage, AFrameNotFullyKnownOrNotKeptIsNotStartedFrom) {
    struct Case {
        const char* name;
        std::function<void(WindowDamage&)> during;
        bool backBufferKept;
        bool limited;
    };
    const Case cases[] = {
        {"every draw told", [](WindowDamage& d) { d.drawn(PixelCover::Box{20, 20, 40, 40}); }, true, true},
        {"a draw with no box", [](WindowDamage& d) { d.unknown(); }, true, false},
        {"the buffers swapped", [](WindowDamage&) {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowDamage damage;
        presentedFrame(damage, {20, 20, 40, 40});
        damage.start(kW, kH, 3, 1);
        c.during(damage);
        damage.frameEnded(true);
        damage.presented(c.backBufferKept);
        const std::vector<PixelCover::Box> boxes = damage.start(kW, kH, 3, 1);
        EXPECT_EQ(boxes != kWhole, c.limited);
    }
}

// Tiles drawn in the frame's soft-alpha multiply count as drawn.
TEST(WindowDamage, TilesDrawnAreTakenIn) {
    WindowDamage damage;
    damage.start(kW, kH, 3, 1);
    AlphaTiles tiles;
    tiles.reset(kW, kH);
    tiles.mark({150, 0, 151, 1});
    damage.drawn(tiles);
    damage.frameEnded(true);
    damage.presented(true);
    EXPECT_EQ(damage.start(kW, kH, 3, 1), (std::vector<PixelCover::Box>{{144, 0, 160, 16}}));
}

}  // namespace
