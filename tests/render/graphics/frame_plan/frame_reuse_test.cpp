// Which passes, copies and swaps a frame may leave out.
#include "render/graphics/frame_plan/frame_reuse.h"

#include <gtest/gtest.h>

namespace {

const FrameReuse::Key kScene{1, 2, 3};
const FrameReuse::Key kMoved{1, 2, 4};
const FrameReuse::Key kCopy{7};
const FrameReuse::Key kFading{8};

// One compositing frame: the pass into the picture, the copy, the present.
struct Frame {
    bool drew = false;
    bool copied = false;
    bool swapped = false;
};

Frame frame(FrameReuse& reuse, const FrameReuse::Key& scene, const FrameReuse::Key& copy = kCopy) {
    Frame f;
    f.drew = reuse.pass(scene);
    f.copied = reuse.copy(copy);
    f.swapped = reuse.present();
    return f;
}

TEST(FrameReuse, AStillSceneIsDrawnAndPresentedOnceThenLeftAlone) {
    FrameReuse reuse;
    const Frame first = frame(reuse, kScene);
    EXPECT_TRUE(first.drew && first.copied && first.swapped);
    for (int i = 0; i < 3; ++i) {
        const Frame again = frame(reuse, kScene);
        EXPECT_FALSE(again.drew || again.copied || again.swapped);
    }
}

TEST(FrameReuse, AChangeInEitherKeyIsDrawnFromThereOn) {
    FrameReuse reuse;
    frame(reuse, kScene);
    const Frame moved = frame(reuse, kMoved);
    EXPECT_TRUE(moved.drew && moved.copied && moved.swapped);
    // The picture is the same, the copy is not (a mosaic ramp): copied only.
    const Frame fading = frame(reuse, kMoved, kFading);
    EXPECT_FALSE(fading.drew);
    EXPECT_TRUE(fading.copied && fading.swapped);
    EXPECT_FALSE(frame(reuse, kMoved, kFading).swapped);
}

TEST(FrameReuse, InvalidateDrawsAndPresentsTheNextFrameInFull) {
    FrameReuse reuse;
    frame(reuse, kScene);
    frame(reuse, kScene);
    reuse.invalidate();
    const Frame after = frame(reuse, kScene);
    EXPECT_TRUE(after.drew && after.copied && after.swapped);
}

TEST(FrameReuse, ADrawIntoThePictureOutsideThePassMeansThePassMustBeDrawnAgain) {
    FrameReuse reuse;
    frame(reuse, kScene);
    // Text drawn into the picture after the pass, every frame.
    EXPECT_FALSE(reuse.pass(kScene));
    EXPECT_FALSE(reuse.otherDraw(true));
    EXPECT_TRUE(reuse.copy(kCopy));
    EXPECT_TRUE(reuse.present());
    EXPECT_TRUE(reuse.pass(kScene));
}

TEST(FrameReuse, ADrawIntoTheWindowAfterALeftOutCopyMakesTheCopyFirst) {
    FrameReuse reuse;
    frame(reuse, kScene);
    EXPECT_FALSE(reuse.pass(kScene));
    EXPECT_FALSE(reuse.copy(kCopy));
    EXPECT_TRUE(reuse.otherDraw(false));   // the copy is made now, once
    EXPECT_FALSE(reuse.otherDraw(false));
    EXPECT_TRUE(reuse.present());
    // The window held more than the copy: the next copy is made again.
    EXPECT_FALSE(reuse.pass(kScene));
    EXPECT_TRUE(reuse.copy(kCopy));
    EXPECT_TRUE(reuse.present());
}

TEST(FrameReuse, FramesWithoutACopyAreAlwaysPresented) {
    FrameReuse reuse;
    // A state drawing straight into the window.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(reuse.otherDraw(false));
        EXPECT_TRUE(reuse.present());
    }
    // Nor does it leave a window the compositing frames could reuse.
    const Frame next = frame(reuse, kScene);
    EXPECT_TRUE(next.copied && next.swapped);
}

}  // namespace

namespace {

// A pass drawn straight into the window leaves the picture and the window
// unknown: the same pass after it is drawn, copied and presented again.
TEST(FrameReuse, APassIntoTheWindowLeavesNothingToReuse) {
    FrameReuse reuse;
    frame(reuse, kScene);
    EXPECT_TRUE(reuse.pass(kMoved));
    reuse.passIntoWindow();
    EXPECT_TRUE(reuse.present());
    const Frame again = frame(reuse, kMoved);
    EXPECT_TRUE(again.drew && again.copied && again.swapped);
    const Frame still = frame(reuse, kMoved);
    EXPECT_FALSE(still.drew || still.copied || still.swapped);
}

}  // namespace
