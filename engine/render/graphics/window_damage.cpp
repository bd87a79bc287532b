/*
 * Tracks the tiles that a frame drawn into the window touches, in a fixed order of calls per
 * frame: start, then drawn or unknown for each draw, then frameEnded, then presented. mThis
 * collects the current frame. presented swaps mThis into mLast only when the frame was fully known
 * and the back buffer was kept. start reuses mLast's tiles only when the window size and the kept
 * picture match.
 */
#include "render/graphics/window_damage.h"

#include <utility>

std::vector<PixelCover::Box> WindowDamage::start(int width, int height, std::size_t keptItems,
                                                 std::uint64_t keptDrawing) {
    // All four values must match. A new size, item count or drawing number means the back buffer's
    // kept pixels differ, so the whole window is copied.
    const bool same = mLastValid && mLast.width == width && mLast.height == height &&
                      mLast.keptItems == keptItems && mLast.keptDrawing == keptDrawing;
    std::vector<PixelCover::Box> boxes = same ? mLast.tiles.boxes() : std::vector<PixelCover::Box>{};
    if (!same) boxes.push_back(PixelCover::Box{0, 0, width, height});
    // From here on the back buffer no longer holds the last frame.
    mLastValid = false;
    mPending = false;
    mThis.tiles.reset(width, height);
    mThis.width = width;
    mThis.height = height;
    mThis.keptItems = keptItems;
    mThis.keptDrawing = keptDrawing;
    mTracking = true;
    mKnown = true;
    return boxes;
}

void WindowDamage::drawn(const PixelCover::Box& box) {
    if (mTracking) mThis.tiles.mark(box);
}

void WindowDamage::drawn(const AlphaTiles& tiles) {
    if (mTracking) mThis.tiles.add(tiles);
}

void WindowDamage::unknown() {
    mKnown = false;
    mLastValid = false;
}

void WindowDamage::frameEnded(bool presented) {
    // A frame that presents nothing drew nothing into the window: the back
    // buffer holds what it held.
    if (!presented && !mTracking) return;
    // Any unknown draw clears mKnown for the rest of the frame, so that frame can never become
    // mLast.
    mPending = presented && mTracking && mKnown;
    mLastValid = false;
    mTracking = false;
}

void WindowDamage::presented(bool backBufferKept) {
    if (mPending && backBufferKept) {
        std::swap(mLast, mThis);
        mLastValid = true;
    } else {
        mLastValid = false;
    }
    mPending = false;
}

void WindowDamage::forget() {
    mKnown = false;
    mLastValid = false;
    mPending = false;
}
