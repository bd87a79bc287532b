// Which leading run of the pass is kept in a picture of its own, and when
// that picture is drawn again.
#include "render/graphics/frame_plan/kept_layers.h"

#include <gtest/gtest.h>

namespace {

// Four items of two words each; a picture may end after items 1, 2 and 3.
const std::vector<std::size_t> kEnds{2, 4, 6, 8};
const std::vector<bool> kUsable{false, true, true, true};
const FrameReuse::Key kSceneKey{1, 1, 2, 2, 3, 3, 4, 4};
// Item 2 changed (a station's animation frame, say).
const FrameReuse::Key kItem2Moved{1, 1, 2, 2, 9, 3, 4, 4};
// The first word changed: the camera moved, every item with it.
const FrameReuse::Key kCameraMoved{5, 1, 2, 2, 3, 3, 4, 4};

using Plan = KeptLayers::Plan;

struct KeptStep {
    const char* what;
    const FrameReuse::Key* key;
    Plan want;
};

void run(KeptLayers& kept, const std::vector<KeptStep>& steps) {
    for (const KeptStep& s : steps) {
        SCOPED_TRACE(s.what);
        const Plan got = kept.plan(*s.key, kEnds, kUsable);
        EXPECT_EQ(got.items, s.want.items);
        EXPECT_EQ(got.redraw, s.want.redraw);
    }
}

TEST(KeptLayers, ARunIsKeptOnceItHasStoodStillAndDrawnAgainWhenItChanges) {
    KeptLayers kept;
    run(kept, {
                  {"the first pass: nothing to compare with", &kSceneKey, {0, false}},
                  {"the same again: the whole run drawn into the picture", &kSceneKey, {4, true}},
                  {"and again: copied", &kSceneKey, {4, false}},
                  {"an item inside changes: the run is cut before it", &kItem2Moved, {2, true}},
                  {"the shorter run holds", &kItem2Moved, {2, false}},
                  {"the camera moves: nothing is the same as before", &kCameraMoved, {0, false}},
                  {"still again: cut to nothing, the run waits to grow back", &kCameraMoved, {0, false}},
              });
}

TEST(KeptLayers, TheRunGrowsBackAfterStandingStillLongEnough) {
    KeptLayers kept;
    run(kept, {{"", &kSceneKey, {0, false}}, {"", &kSceneKey, {4, true}}, {"", &kItem2Moved, {2, true}}});
    for (int i = 1; i < KeptLayers::kGrowAfter; ++i) run(kept, {{"still shorter", &kItem2Moved, {2, false}}});
    run(kept, {{"grown", &kItem2Moved, {4, true}}, {"held", &kItem2Moved, {4, false}}});
}

// An item before the first usable end that changes every few passes (the
// chef's idle animation): cut to nothing, the run is not drawn again at each
// change, and grows back once all has stood still long enough.
TEST(KeptLayers, ARunCutToNothingGrowsBackOnlyAfterStandingStill) {
    const FrameReuse::Key idleA{1, 1, 2, 2, 3, 3, 4, 4};
    const FrameReuse::Key idleB{7, 1, 2, 2, 3, 3, 4, 4};
    KeptLayers kept;
    run(kept, {{"", &idleA, {0, false}}, {"", &idleA, {4, true}}, {"the chef's frame changes", &idleB, {0, false}}});
    for (int change = 0; change < 4; ++change) {
        const FrameReuse::Key& key = change % 2 == 0 ? idleA : idleB;
        for (int i = 0; i < 10; ++i) run(kept, {{"held at nothing", &key, {0, false}}});
    }
    // The last change, then standing still.
    for (int i = 0; i < KeptLayers::kGrowAfter; ++i) run(kept, {{"still, not yet", &idleA, {0, false}}});
    run(kept, {{"grown", &idleA, {4, true}}, {"held", &idleA, {4, false}}});
}

TEST(KeptLayers, NothingIsKeptWhereNoRunIsUsableAndAForgottenPictureIsDrawnAgain) {
    KeptLayers kept;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kept.plan(kSceneKey, kEnds, std::vector<bool>(4, false)), (Plan{0, false}));
    }
    run(kept, {{"usable again", &kSceneKey, {4, true}}, {"held", &kSceneKey, {4, false}}});
    kept.invalidate();
    run(kept, {{"a texture was remade", &kSceneKey, {4, true}}});
}

}  // namespace
