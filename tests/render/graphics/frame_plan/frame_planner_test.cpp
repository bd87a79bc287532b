// The frame planner's rules on made-up items: when a kept run may be used,
// when the pass may go straight into the window, where its sprites leave soft
// alpha, when a frame drawn from the last one is clipped to the tiles that
// changed, and how the kept picture is copied.
#include "render/graphics/frame_plan/frame_planner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using FramePlan::Item;
using Boxes = std::vector<PixelCover::Box>;

constexpr int kWindowW = 1000;
constexpr int kWindowH = 1000;
const PixelCover::Box kWindow{0, 0, kWindowW, kWindowH};

Item sprite(const PixelCover::Box& touched, const PixelCover::Box& covered, bool cameraMode = true) {
    return Item{Item::Sprite, cameraMode, PixelCover::Cover{touched, covered}};
}

// The kept run over the items, each item one word of the pass key.
FramePlan::KeptRun keptRun(const std::vector<Item>& items) {
    FramePlan::Holes holes;
    FramePlan::planHoles(items, holes);
    FrameReuse::Key key;
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < items.size(); ++i) {
        key.push_back(static_cast<std::uint32_t>(i + 1));
        ends.push_back(key.size());
    }
    FramePlan::KeptRun run;
    FramePlan::keptUsable(items, holes, key, ends, kWindow, run);
    return run;
}

TEST(FramePlanner, AKeptRunNeedsTheWholeWindowCovered) {
    struct Case {
        const char* name;
        PixelCover::Box covered;
        bool usable;
    };
    const Case cases[] = {
        {"an opaque picture over the whole window", kWindow, true},
        {"a see-through picture", {}, false},
        {"an opaque picture over most of the window", {0, 0, kWindowW, kWindowH - 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FramePlan::KeptRun run = keptRun({sprite(kWindow, c.covered), sprite({10, 10, 50, 50}, {})});
        EXPECT_EQ(run.usable[0], c.usable);
        EXPECT_EQ(run.usable[1], c.usable);
    }
}

TEST(FramePlanner, AKeptRunMustSaveMorePixelsThanItsCopyWrites) {
    // The floor is partly hidden by a counter large enough to leave out of
    // the floor's draw, too small to leave out of the copy: kept after the
    // floor alone, the copy would write more pixels than the run draws.
    const PixelCover::Box counter{0, 0, 400, 250};
    const FramePlan::KeptRun run = keptRun({sprite(kWindow, kWindow), sprite(counter, counter)});
    EXPECT_FALSE(run.usable[0]);
    EXPECT_TRUE(run.usable[1]);
}

TEST(FramePlanner, AKeptRunEndsBeforeTheFirstDrawOutsideTheCamera) {
    const FramePlan::KeptRun run = keptRun({sprite(kWindow, kWindow), Item{Item::CameraOff, false, {}},
                                            sprite({10, 10, 50, 50}, {}, false)});
    EXPECT_TRUE(run.usable[0]);
    EXPECT_FALSE(run.usable[2]);
}

FramePlan::Target plainTarget() {
    FramePlan::Target target;
    target.viewport = {0, 0, kWindowW, kWindowH};
    target.pictureWidth = kWindowW;
    target.pictureHeight = kWindowH;
    target.windowWidth = kWindowW;
    target.windowHeight = kWindowH;
    target.windowLikePicture = true;
    target.copyPassesThrough = true;
    return target;
}

TEST(FramePlanner, ADirectPassNeedsAnOpaqueItemOverTheWindow) {
    struct Case {
        const char* name;
        std::vector<Item> items;
        bool direct;
    };
    const Case cases[] = {
        {"an opaque background", {sprite(kWindow, kWindow), sprite({10, 10, 50, 50}, {})}, true},
        {"an opaque background under a panel", {sprite(kWindow, kWindow), sprite({0, 0, 500, 500}, {0, 0, 500, 500})},
         true},
        {"a see-through background", {sprite(kWindow, {}), sprite({10, 10, 50, 50}, {})}, false},
        {"an opaque picture short of the window", {sprite(kWindow, {0, 1, kWindowW, kWindowH})}, false},
        {"nothing opaque at all", {sprite({10, 10, 50, 50}, {})}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FramePlan::directPassPossible(plainTarget(), c.items), c.direct);
    }
}

TEST(FramePlanner, ADirectPassNeedsTheWindowToTakeThePictureAsItIs) {
    const std::vector<Item> items{sprite(kWindow, kWindow)};
    ASSERT_TRUE(FramePlan::directPassPossible(plainTarget(), items));
    struct Case {
        const char* name;
        void (*change)(FramePlan::Target&);
    };
    const Case cases[] = {
        {"a window of another kind", [](FramePlan::Target& t) { t.windowLikePicture = false; }},
        {"a copy that changes the picture", [](FramePlan::Target& t) { t.copyPassesThrough = false; }},
        {"a window of another size", [](FramePlan::Target& t) { t.windowWidth = kWindowW - 1; }},
        {"a viewport short of the window", [](FramePlan::Target& t) { t.viewport = {0, 0, kWindowW, kWindowH / 2}; }},
        {"the scissor on", [](FramePlan::Target& t) { t.scissor = true; }},
        {"the same pass as the last direct one", [](FramePlan::Target& t) { t.sameAsLastDirect = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramePlan::Target target = plainTarget();
        c.change(target);
        EXPECT_FALSE(FramePlan::directPassPossible(target, items));
    }
}

// A window of 40 x 16 tiles whose last frame, presented keeping the back
// buffer, drew a walker and a badge after the kept copy.
constexpr int kDamageW = 640;
constexpr int kDamageH = 256;
const PixelCover::Box kWalker{20, 20, 40, 40};
const PixelCover::Box kBadge{300, 100, 340, 140};

void presentLastFrame(WindowDamage& damage) {
    damage.start(kDamageW, kDamageH, 1, 1);
    FramePlan::planDamage(damage, {{kWalker, 1}, {kBadge, 2}}, false);
    damage.frameEnded(true);
    damage.presented(true);
}

WindowDamage::Redraw nextFrame(WindowDamage& damage, const std::vector<FramePlan::Draw>& draws, bool fadeShows) {
    damage.start(kDamageW, kDamageH, 1, 1);
    return FramePlan::planDamage(damage, draws, fadeShows);
}

TEST(FramePlanner, AShowingFadeMakesAFrameUnclippable) {
    for (const bool fade : {false, true}) {
        SCOPED_TRACE(fade ? "fade showing" : "no fade");
        WindowDamage damage;
        presentLastFrame(damage);
        // Only the walker's frame changed.
        const WindowDamage::Redraw redraw = nextFrame(damage, {{kWalker, 3}, {kBadge, 2}}, fade);
        EXPECT_EQ(redraw.clipped, !fade);
        if (fade) {
            EXPECT_EQ(redraw.copy, (Boxes{{16, 16, 48, 48}, {288, 96, 352, 144}}));
        } else {
            EXPECT_EQ(redraw.copy, (Boxes{{16, 16, 48, 48}}));
        }
    }
}

TEST(FramePlanner, ADrawWithNoKnownBoxRedrawsTheWholeWindow) {
    WindowDamage damage;
    presentLastFrame(damage);
    ASSERT_TRUE(nextFrame(damage, {{kWalker, 3}, {kBadge, 2}}, false).clipped);
    // Drawn after the pass with no box: every tile outside the clip is
    // drawn first, so the frame is drawn whole.
    const Boxes first = damage.unknown();
    long long area = 0;
    for (const PixelCover::Box& box : first) area += box.area();
    const PixelCover::Box clip{16, 16, 48, 48};
    EXPECT_EQ(area, static_cast<long long>(kDamageW) * kDamageH - clip.area());
    damage.frameEnded(true);
    damage.presented(true);
    // The next frame does not start from it.
    const WindowDamage::Redraw redraw = nextFrame(damage, {{kWalker, 3}, {kBadge, 2}}, false);
    EXPECT_FALSE(redraw.clipped);
    EXPECT_EQ(redraw.copy, (Boxes{{0, 0, kDamageW, kDamageH}}));
}

TEST(FramePlanner, AFrameThatChangesMoreThanTheClipMayHoldIsDrawnWhole) {
    struct Case {
        const char* name;
        std::vector<FramePlan::Draw> draws;
        bool clipped;
    };
    // A panel over a share of the window's tiles, and single tiles apart
    // from each other in as many pieces as a clip may hold, and one more.
    std::vector<FramePlan::Draw> pieces{{kWalker, 1}, {kBadge, 2}};
    std::vector<FramePlan::Draw> tooMany = pieces;
    for (std::size_t n = 0; n <= WindowDamage::kMostClipBoxes; ++n) {
        const int x = static_cast<int>(n % 20) * 32;
        const int y = static_cast<int>(n / 20) * 32;
        const FramePlan::Draw tile{{x, y, x + 16, y + 16}, 7};
        if (n < WindowDamage::kMostClipBoxes) pieces.push_back(tile);
        tooMany.push_back(tile);
    }
    const int most = static_cast<int>(kDamageW * WindowDamage::kMostClipped);
    const Case cases[] = {
        {"a panel over less than the share", {{kWalker, 1}, {kBadge, 2}, {{0, 0, most - 16, kDamageH}, 9}}, true},
        {"a panel over more than the share", {{kWalker, 1}, {kBadge, 2}, {{0, 0, most + 16, kDamageH}, 9}}, false},
        {"as many pieces as a clip may hold", pieces, true},
        {"one piece more", tooMany, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowDamage damage;
        presentLastFrame(damage);
        EXPECT_EQ(nextFrame(damage, c.draws, false).clipped, c.clipped);
    }
}

// The marked tiles of a 4 x 4 tile window, one row of 0 and 1 per tile row
// from the bottom, rows parted by '/'.
std::string tileRows(const AlphaTiles& tiles) {
    std::string rows;
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        if (t > 0 && t % 4 == 0) rows += '/';
        rows += tiles.marked(t) ? '1' : '0';
    }
    return rows;
}

TEST(FramePlanner, ASpriteOfTheDirectPassMarksWhereItMayLeaveSoftAlpha) {
    constexpr int kSide = 4 * AlphaTiles::kTile;
    const PixelCover::Box all{0, 0, kSide, kSide};
    const PixelCover::Box none{};
    struct Case {
        const char* name;
        bool marked;  // every tile marked before the sprite
        bool drawnNowhere;
        FramePlan::SpriteAlpha alpha;
        PixelCover::Box touched, covered, glowReach;
        const char* rows;
    };
    const Case cases[] = {
        {"hidden whole: marks nothing", false, true, {true, false, false}, {0, 0, 20, 20}, none, none,
         "0000/0000/0000/0000"},
        {"blends nothing: leaves the marks, even where it covers", true, false, {false, false, false}, all, all, none,
         "1111/1111/1111/1111"},
        {"sharp: clears what it covers and marks nothing", true, false, {true, true, false}, all, {0, 0, 32, kSide},
         none, "0011/0011/0011/0011"},
        {"soft, covering nothing: marks what it touches", false, false, {true, false, false}, {0, 0, 20, 20}, none,
         none, "1100/1100/0000/0000"},
        {"glowing: marks the outline's reach", false, false, {true, false, true}, {16, 16, 32, 32}, none,
         {0, 0, 48, 48}, "1110/1110/1110/0000"},
        {"soft, covering its middle: clears it, marks the band around", true, false, {true, false, false}, all,
         {16, 16, 48, 48}, none, "1111/1001/1001/1111"},
    };
    for (const Case& c : cases) {
        AlphaTiles tiles;
        tiles.reset(kSide, kSide);
        if (c.marked) tiles.markAll();
        const Item item = sprite(c.touched, c.covered);
        FramePlan::markSoftAlpha(tiles, item, c.drawnNowhere, c.alpha, c.glowReach);
        EXPECT_EQ(tileRows(tiles), c.rows) << c.name;
    }
}

TEST(FramePlanner, TheKeptPictureIsBlittedWholeOrInAFewBoxesAndElseDrawnOnce) {
    struct Case {
        std::size_t boxes;
        bool whole;
        bool blits;
    };
    const Case cases[] = {{1, true, true}, {40, true, true}, {1, false, true}, {4, false, true}, {5, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(FramePlan::copyKeptByBlits(c.boxes, c.whole), c.blits) << c.boxes << " boxes, whole " << c.whole;
    }
}

}  // namespace
