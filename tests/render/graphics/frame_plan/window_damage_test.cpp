// Which tiles a frame drawn from the last presented one draws: only those
// whose draws changed when everything about the last frame is known and the
// change is small, else everything, copying the kept picture over the last
// frame's drawn tiles, or over the whole window when the last frame is not
// known.
#include "render/graphics/frame_plan/window_damage.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

using Boxes = std::vector<PixelCover::Box>;

constexpr int kGridW = 200;
constexpr int kGridH = 100;
const Boxes kWhole{{0, 0, kGridW, kGridH}};

// A frame that draws box after its copy, presented keeping the back buffer.
void presentedFrame(WindowDamage& damage, const PixelCover::Box& box, std::size_t keptItems = 3,
                    std::uint64_t keptDrawing = 1) {
    damage.start(kGridW, kGridH, keptItems, keptDrawing);
    damage.planned(box, 1);
    damage.planDone(true);
    damage.frameEnded(true);
    damage.presented(true);
}

// The copy of a frame that draws everything.
Boxes unclippedCopy(WindowDamage& damage, int width = kGridW, std::size_t keptItems = 3, std::uint64_t keptDrawing = 1) {
    damage.start(width, kGridH, keptItems, keptDrawing);
    const WindowDamage::Redraw redraw = damage.planDone(false);
    EXPECT_FALSE(redraw.clipped);
    return redraw.copy;
}

TEST(WindowDamage, TheFirstFrameCopiesTheWholeWindow) {
    WindowDamage damage;
    damage.start(kGridW, kGridH, 3, 1);
    const WindowDamage::Redraw redraw = damage.planDone(true);
    EXPECT_EQ(redraw.copy, kWhole);
    EXPECT_FALSE(redraw.clipped);
    EXPECT_TRUE(damage.tracking());
}

// Each case: what happens after a presented frame that drew a sprite at
// 20..40 x 20..40 and a text at 100..120 x 70..80, and the next frame's
// start; whether that frame copies only the tiles the last one drew.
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
        {"nothing", nothing, kGridW, 3, 1, true},
        {"a left-out frame", [](WindowDamage& d) { d.frameEnded(false); }, kGridW, 3, 1, true},
        {"a draw into the window outside the pass", [](WindowDamage& d) { d.unknown(); }, kGridW, 3, 1, false},
        {"the window's pixels forgotten", [](WindowDamage& d) { d.forget(); }, kGridW, 3, 1, false},
        {"a frame drawn another way, presented",
         [](WindowDamage& d) {
             d.frameEnded(true);
             d.presented(true);
         },
         kGridW, 3, 1, false},
        {"a window of another size", nothing, kGridW + 16, 3, 1, false},
        {"a kept run of another length", nothing, kGridW, 2, 1, false},
        {"the kept picture drawn again", nothing, kGridW, 3, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowDamage damage;
        presentedFrame(damage, {20, 20, 40, 40});
        damage.start(kGridW, kGridH, 3, 1);
        damage.planned(PixelCover::Box{20, 20, 40, 40}, 1);
        damage.planDone(true);
        damage.text(PixelCover::Box{100, 70, 120, 80});
        damage.frameEnded(true);
        damage.presented(true);
        c.between(damage);
        const Boxes boxes = unclippedCopy(damage, c.width, c.keptItems, c.keptDrawing);
        if (c.limited) {
            EXPECT_EQ(boxes, (Boxes{{16, 16, 48, 48}, {96, 64, 128, 80}}));
        } else {
            EXPECT_EQ(boxes, (Boxes{{0, 0, c.width, kGridH}}));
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
        {"every draw told", [](WindowDamage& d) { d.text(PixelCover::Box{20, 20, 40, 40}); }, true, true},
        {"a draw with no box", [](WindowDamage& d) { d.unknown(); }, true, false},
        {"the buffers swapped", [](WindowDamage&) {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowDamage damage;
        presentedFrame(damage, {20, 20, 40, 40});
        damage.start(kGridW, kGridH, 3, 1);
        damage.planDone(true);
        c.during(damage);
        damage.frameEnded(true);
        damage.presented(c.backBufferKept);
        EXPECT_EQ(unclippedCopy(damage) != kWhole, c.limited);
    }
}

// Tiles drawn in the frame's soft-alpha multiply count as drawn.
TEST(WindowDamage, TilesDrawnAreTakenIn) {
    WindowDamage damage;
    damage.start(kGridW, kGridH, 3, 1);
    damage.planDone(true);
    AlphaTiles tiles;
    tiles.reset(kGridW, kGridH);
    tiles.mark({150, 0, 151, 1});
    damage.drawn(tiles);
    damage.frameEnded(true);
    damage.presented(true);
    EXPECT_EQ(unclippedCopy(damage), (Boxes{{144, 0, 160, 16}}));
}

// A draw told by its box and key.
struct Draw {
    PixelCover::Box box;
    std::uint64_t key;
};

// Each case: the draws of a frame after one that drew a walker (key 1) at
// 20..40 x 20..40, a badge (key 2) at 30..50 x 30..50 over it, and a text
// at 100..120 x 70..80; the tiles the frame is clipped to (the last text's
// always among them), or nothing when it is not clipped.
TEST(WindowDamage, AFrameIsClippedToTheTilesWhoseDrawsChanged) {
    const PixelCover::Box walker{20, 20, 40, 40};
    const PixelCover::Box badge{30, 30, 50, 50};
    const PixelCover::Box text{96, 64, 128, 80};
    struct Case {
        const char* name;
        std::vector<Draw> draws;
        bool clippable;
        Boxes clip;
    };
    const Case cases[] = {
        {"the same draws", {{walker, 1}, {badge, 2}}, true, {text}},
        {"the walker's frame changed", {{walker, 3}, {badge, 2}}, true, {{16, 16, 48, 48}, text}},
        // (a key holds where the draw lands)
        {"the walker moved a tile right", {{{36, 20, 56, 40}, 5}, {badge, 2}}, true, {{16, 16, 64, 48}, text}},
        // Every tile of the walker is under the badge.
        {"the two drawn the other way round", {{badge, 2}, {walker, 1}}, true, {{16, 16, 48, 48}, text}},
        {"the badge gone", {{walker, 1}}, true, {{16, 16, 64, 64}, text}},
        {"a change over most of the window", {{walker, 1}, {badge, 2}, {{0, 0, 150, 100}, 4}}, true, {}},
        {"something the frame does not tell", {{walker, 1}, {badge, 2}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowDamage damage;
        damage.start(kGridW, kGridH, 3, 1);
        damage.planned(walker, 1);
        damage.planned(badge, 2);
        damage.planDone(true);
        damage.text(PixelCover::Box{100, 70, 120, 80});
        damage.frameEnded(true);
        damage.presented(true);
        damage.start(kGridW, kGridH, 3, 1);
        for (const Draw& d : c.draws) damage.planned(d.box, d.key);
        const WindowDamage::Redraw redraw = damage.planDone(c.clippable);
        EXPECT_EQ(redraw.clipped, !c.clip.empty());
        EXPECT_EQ(damage.clipped(), !c.clip.empty());
        if (c.clip.empty()) {
            EXPECT_EQ(redraw.copy, (Boxes{{16, 16, 64, 64}, text}));
        } else {
            EXPECT_EQ(redraw.copy, c.clip);
            EXPECT_EQ(damage.clipBoxes(), c.clip);
        }
    }
}

// A change over few tiles but scattered in more pieces than a clip may
// hold is drawn whole: each case, single tiles apart from each other
// changed in a window of 40 x 16 tiles.
TEST(WindowDamage, AChangeInTooManyPiecesIsNotClipped) {
    constexpr int kTilesX = 40;
    constexpr int kTilesY = 16;
    for (const std::size_t pieces : {WindowDamage::kMostClipBoxes, WindowDamage::kMostClipBoxes + 1}) {
        SCOPED_TRACE(pieces);
        WindowDamage damage;
        std::vector<PixelCover::Box> tiles;
        for (int y = 0; y < kTilesY && tiles.size() < pieces; y += 2) {
            for (int x = 0; x < kTilesX && tiles.size() < pieces; x += 2) {
                tiles.push_back({x * 16, y * 16, x * 16 + 16, y * 16 + 16});
            }
        }
        for (const std::uint64_t key : {1u, 2u}) {
            damage.start(kTilesX * 16, kTilesY * 16, 3, 1);
            for (const PixelCover::Box& tile : tiles) damage.planned(tile, key);
            if (key == 1) {
                damage.planDone(true);
                damage.frameEnded(true);
                damage.presented(true);
            }
        }
        const WindowDamage::Redraw redraw = damage.planDone(true);
        EXPECT_EQ(redraw.clipped, pieces <= WindowDamage::kMostClipBoxes);
        EXPECT_EQ(redraw.copy.size(), pieces);
    }
}

// In a clipped frame a text reaching past the clip, or a draw with no box,
// hands back the tiles to draw first, and only once.
TEST(WindowDamage, DrawsAfterThePassWidenTheClip) {
    WindowDamage damage;
    presentedFrame(damage, {20, 20, 40, 40});
    damage.start(kGridW, kGridH, 3, 1);
    damage.planned({20, 20, 40, 40}, 2);
    ASSERT_TRUE(damage.planDone(true).clipped);
    // Half inside the clip.
    EXPECT_EQ(damage.text({40, 20, 60, 30}), (Boxes{{48, 16, 64, 32}}));
    EXPECT_EQ(damage.text({40, 20, 60, 30}), Boxes{});
    EXPECT_EQ(damage.clipBoxes(), (Boxes{{16, 16, 64, 32}, {16, 32, 48, 48}}));
    AlphaTiles soft;
    soft.reset(kGridW, kGridH);
    soft.markAll();
    damage.clipTiles(soft);
    EXPECT_EQ(soft.boxes(), damage.clipBoxes());
    const Boxes rest = damage.unknown();
    EXPECT_FALSE(rest.empty());
    EXPECT_EQ(damage.clipBoxes(), kWhole);
    EXPECT_EQ(damage.unknown(), Boxes{});
    // Not clipped, nothing to draw first.
    WindowDamage whole;
    whole.start(kGridW, kGridH, 3, 1);
    whole.planDone(true);
    EXPECT_EQ(whole.text({40, 20, 60, 30}), Boxes{});
    EXPECT_EQ(whole.unknown(), Boxes{});
}

}  // namespace
