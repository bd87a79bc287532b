/*
 * Builds a key for each tile from that tile's draws in order and compares it with the last
 * presented frame's to choose the tiles a frame redraws. Calls run start, planned for each draw,
 * planDone, then text, drawn or unknown, then frameEnded and presented. A frame becomes mLast only
 * when every draw told its box and the back buffer was kept.
 */
#include "render/graphics/frame_plan/window_damage.h"

#include <bit>
#include <utility>

void WindowDamage::start(int width, int height, std::size_t keptItems, std::uint64_t keptDrawing) {
    // Both flags compare against mLast before mThis is reset; mSameKept also needs the same size.
    mSameSize = mLastValid && mLast.width == width && mLast.height == height;
    mSameKept = mSameSize && mLast.keptItems == keptItems && mLast.keptDrawing == keptDrawing;
    // From here on the back buffer no longer holds the last frame.
    mLastValid = false;
    mPending = false;
    mThis.drawn.reset(width, height);
    mThis.text.reset(width, height);
    mThis.keys.assign(mThis.drawn.size(), 0);
    mThis.width = width;
    mThis.height = height;
    mThis.keptItems = keptItems;
    mThis.keptDrawing = keptDrawing;
    mClip.reset(width, height);
    mClipBoxes.clear();
    mClipped = false;
    mTracking = true;
    mKnown = true;
}

void WindowDamage::planned(const PixelCover::Box& box, std::uint64_t key, bool afterCopy) {
    if (!mTracking || box.empty()) return;
    if (afterCopy) mThis.drawn.mark(box);
    // In order: the same draws in another order leave other pixels.
    mThis.drawn.forEachTile(box, [&](std::size_t tile) {
        std::uint64_t& k = mThis.keys[tile];
        // Rotating before mixing makes the key depend on draw order; the +1 moves a zero key off
        // zero even when key is 0.
        k = (std::rotl(k, 7) ^ key) * 0x9E3779B97F4A7C15ull + 1;
    });
}

WindowDamage::Redraw WindowDamage::planDone(bool clippable) {
    const std::vector<PixelCover::Box> whole{PixelCover::Box{0, 0, mThis.width, mThis.height}};
    if (!mTracking || !mSameSize) return Redraw{whole, false};
    if (clippable && mLast.keys.size() == mThis.keys.size()) {
        for (std::size_t tile = 0; tile < mThis.keys.size(); ++tile) {
            // A tile is redrawn when its draws differ or the last frame drew text there, since
            // text is not part of the key.
            if (mThis.keys[tile] != mLast.keys[tile] || mLast.text.marked(tile)) mClip.markTile(tile);
        }
        // E.g. 100 tiles allow at most 50 changed tiles before clipping is given up.
        if (static_cast<double>(mClip.count()) <= kMostClipped * static_cast<double>(mClip.size())) {
            mClipBoxes = mClip.boxes();
            if (mClipBoxes.size() <= kMostClipBoxes) {
                mClipped = true;
                return Redraw{mClipBoxes, true};
            }
            mClipBoxes.clear();
        }
        // Not clipping, the clip is emptied so that widen starts from nothing.
        mClip.reset(mThis.width, mThis.height);
    }
    // Unclipped, the last frame's drawn tiles suffice only when the kept picture is the same;
    // every other tile still shows it.
    return mSameKept ? Redraw{mLast.drawn.boxes(), false} : Redraw{whole, false};
}

void WindowDamage::clipTiles(AlphaTiles& tiles) const {
    if (mClipped) tiles.keep(mClip);
}

std::vector<PixelCover::Box> WindowDamage::widen(const PixelCover::Box& box) {
    AlphaTiles more;
    more.reset(mThis.width, mThis.height);
    mClip.forEachTile(box, [&](std::size_t tile) {
        // Only tiles new to the clip are returned for catching up.
        if (mClip.marked(tile)) return;
        mClip.markTile(tile);
        more.markTile(tile);
    });
    if (more.empty()) return {};
    mClipBoxes = mClip.boxes();
    return more.boxes();
}

std::vector<PixelCover::Box> WindowDamage::text(const PixelCover::Box& box) {
    if (!mTracking) return {};
    mThis.drawn.mark(box);
    mThis.text.mark(box);
    return mClipped ? widen(box) : std::vector<PixelCover::Box>{};
}

void WindowDamage::drawn(const AlphaTiles& tiles) {
    if (mTracking) mThis.drawn.add(tiles);
}

std::vector<PixelCover::Box> WindowDamage::unknown() {
    mKnown = false;
    mLastValid = false;
    if (!mTracking || !mClipped) return {};
    return widen(PixelCover::Box{0, 0, mThis.width, mThis.height});
}

void WindowDamage::frameEnded(bool presented) {
    // A frame that presents nothing drew nothing into the window: the back
    // buffer holds what it held.
    if (!presented && !mTracking) return;
    // Only a presented frame whose every draw told its box can later become mLast.
    mPending = presented && mTracking && mKnown;
    mLastValid = false;
    mTracking = false;
    mClipped = false;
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
