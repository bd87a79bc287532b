/*
 * Tracks what the off-screen picture and the window hold, so that a pass, the copy or the swap can
 * be left out; present() ends each frame, clearing the per-frame flags.
 */
#include "render/graphics/frame_plan/frame_reuse.h"

bool FrameReuse::pass(const Key& key) {
    if (mPictureValid && key == mPassKey) return false;
    mPassKey = key;
    mPictureValid = true;
    mPictureCopied = false;
    return true;
}

bool FrameReuse::copy(const Key& key) {
    // The copy is left out only when the window shows a presented copy of this same picture and
    // nothing has drawn or copied this frame.
    if (mWindowValid && mPictureCopied && !mWindowDrawn && !mCopyMade && key == mCopyKey) {
        mCopySkipped = true;
        return false;
    }
    mCopyKey = key;
    mPictureCopied = true;
    mCopyMade = true;
    mCopySkipped = false;
    return true;
}

void FrameReuse::passIntoWindow() {
    mPictureValid = false;
    mPictureCopied = false;
    mWindowDrawn = true;
}

bool FrameReuse::otherDraw(bool intoPicture) {
    const bool copyNow = mCopySkipped;
    if (copyNow) {
        mCopySkipped = false;
        mCopyMade = true;
    }
    if (intoPicture) {
        mPictureValid = false;
        mPictureCopied = false;
    } else {
        mWindowDrawn = true;
    }
    return copyNow;
}

bool FrameReuse::present() {
    // A frame that only left its copy out needs no swap.
    const bool swap = !mCopySkipped || mCopyMade || mWindowDrawn;
    if (swap) mWindowValid = mCopyMade && !mWindowDrawn;
    mCopyMade = false;
    mCopySkipped = false;
    mWindowDrawn = false;
    return swap;
}

void FrameReuse::invalidate() {
    mPictureValid = false;
    mPictureCopied = false;
    mWindowValid = false;
}
