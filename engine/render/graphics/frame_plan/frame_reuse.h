#pragma once

#include <cstdint>
#include <vector>

// Tells when a frame would show exactly what is already on screen, so that
// its pass over the entities, its copy of the off-screen picture to the
// window and its buffer swap can be left out: a still menu or end screen
// then costs next to nothing instead of three full-screen passes of a
// software rasteriser every frame.
//
// The picture holds the output of the last pass drawn into it for as long as
// nothing else draws into it. The window shows the last copy once that copy
// was presented, for as long as nothing else draws into it. Each pass and
// copy is described by a key holding everything its pixels depend on; what
// no key can see (a texture made or deleted, a new frame buffer, the window
// uncovered) calls invalidate().
class FrameReuse {
public:
    using Key = std::vector<std::uint32_t>;

    // A pass into the picture described by key: true when it must be drawn,
    // false when the picture already holds it.
    bool pass(const Key& key);
    // The copy of the picture to the window described by key: true when it
    // must be made, false when the window already shows it.
    bool copy(const Key& key);
    // The pass just accepted by pass() is drawn straight into the window
    // instead of the picture: the picture holds nothing known, and the
    // window shows no copy.
    void passIntoWindow();
    // Any other draw, into the picture or into the window. True when a copy
    // left out earlier in this frame must be made now, before this draw, as
    // the frame would have made it.
    bool otherDraw(bool intoPicture);
    // The end of the frame: true when the buffers must be swapped.
    bool present();
    // Forgets what the picture and the window show.
    void invalidate();

private:
    Key mPassKey;
    Key mCopyKey;
    // The picture holds the output of the pass mPassKey and nothing else.
    bool mPictureValid = false;
    // The last copy was made from the picture as it is now.
    bool mPictureCopied = false;
    // The window shows the presented copy mCopyKey and nothing else.
    bool mWindowValid = false;
    // This frame: a copy made, a copy left out, another draw into the window.
    bool mCopyMade = false;
    bool mCopySkipped = false;
    bool mWindowDrawn = false;
};
