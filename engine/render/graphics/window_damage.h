#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/graphics/alpha_tiles.h"
#include "render/graphics/pixel_cover.h"

// Which window pixels a frame drawn straight into the window changed after
// the copy of the kept picture, in tiles, kept free of OpenGL.
//
// When the window is presented in a way that leaves the back buffer as it
// was, the next frame starts from the last presented one: every pixel its
// draws after the kept copy did not touch still holds the kept picture's
// value. If the kept picture is the same, copying it only over the tiles the
// last frame drew gives the very pixels a copy over the whole window gives.
// Anything not known (the first frame, a draw whose box is not told, a frame
// drawn another way, a buffer swap, a new window size) falls back to the
// whole window.
class WindowDamage {
public:
    // A frame drawn straight into a window of width x height starts, its
    // kept run standing for keptItems items of the pass from the kept
    // picture as drawn at keptDrawing (a count raised at each drawing). The
    // boxes to copy the kept picture over: the last frame's drawn tiles when
    // they are known, else the whole window.
    std::vector<PixelCover::Box> start(int width, int height, std::size_t keptItems, std::uint64_t keptDrawing);
    // A draw of this frame after the copy, within box or over the tiles.
    void drawn(const PixelCover::Box& box);
    void drawn(const AlphaTiles& tiles);
    // A draw of this frame whose box is not known, or any draw into the
    // window outside such a frame.
    void unknown();
    // The end of the frame: whether anything was presented; then, once it
    // is, whether the back buffer still holds what was presented.
    void frameEnded(bool presented);
    void presented(bool backBufferKept);
    // The window's pixels are not known (uncovered, the pictures forgotten).
    void forget();

    bool tracking() const { return mTracking; }

private:
    struct Frame {
        AlphaTiles tiles;
        int width = 0;
        int height = 0;
        std::size_t keptItems = 0;
        std::uint64_t keptDrawing = 0;
    };
    Frame mThis;
    Frame mLast;
    // This frame is drawn straight into the window after a kept copy, and
    // every draw since told its box.
    bool mTracking = false;
    bool mKnown = false;
    // This frame ended presented, fully known; and the back buffer holds
    // the last presented frame, mLast.
    bool mPending = false;
    bool mLastValid = false;
};
