#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/graphics/frame_plan/alpha_tiles.h"
#include "render/graphics/frame_plan/pixel_cover.h"

// Which window tiles a frame drawn straight into the window must draw, when
// the window is presented in a way that leaves the back buffer as it was, so
// that the frame starts from the last presented one. Kept free of OpenGL.
//
// A frame copies the kept picture and then draws the rest of the pass over
// it. Each draw of the pass, those the kept picture stands for included, is
// told before any is drawn, with its box and a key of everything its pixels
// depend on; a tile's draws, in order, make up its key. Where a tile's key
// is the last frame's, the tile already shows this frame's pixels, however
// the pass was split between the kept picture and the draws after it: the
// frame is clipped to the other tiles (restored from the kept picture, then
// drawn again), which is most of the saving when only the chef's animation
// and a gauge move. The text drawn after the pass is not known beforehand: the
// last frame's text tiles are drawn again, and a text or a draw with no box
// reaching further widens the clip, the caller drawing those tiles first.
//
// When the changed tiles are most of the window the frame is not clipped: it
// draws everything, copying the kept picture over the tiles the last frame
// drew on (the others still hold it). Anything not known (the first frame, a
// draw whose box is not told, a frame drawn another way, a buffer swap, a new
// window size) copies the whole window.
class WindowDamage {
public:
    // A frame drawn straight into a window of width x height starts, its
    // kept run standing for keptItems items of the pass from the kept
    // picture as drawn at keptDrawing (a count raised at each drawing).
    void start(int width, int height, std::size_t keptItems, std::uint64_t keptDrawing);
    // A draw of the pass, in pass order, before any is drawn: within box,
    // its pixels depending on key alone; afterCopy when it is drawn after
    // the kept copy (not one of the items the kept picture stands for).
    void planned(const PixelCover::Box& box, std::uint64_t key, bool afterCopy = true);
    // The plan done: whether the frame is clipped, and the boxes to copy the
    // kept picture over (clipped, the clip; else the last frame's drawn
    // tiles when they and the kept picture are the last frame's, else the
    // whole window). clippable is false when something of the frame is not
    // told (the fade overlay).
    struct Redraw {
        std::vector<PixelCover::Box> copy;
        bool clipped = false;
    };
    Redraw planDone(bool clippable);
    // The clip of a clipped frame, as boxes that do not overlap.
    const std::vector<PixelCover::Box>& clipBoxes() const { return mClipBoxes; }
    bool clipped() const { return mClipped; }
    // Only the tiles of the clip are kept in tiles (the window's size).
    void clipTiles(AlphaTiles& tiles) const;

    // A draw after the pass within box (the text). Clipped, the boxes of the
    // tiles it touches outside the clip: the caller draws them as the frame
    // has them so far, and they join the clip.
    std::vector<PixelCover::Box> text(const PixelCover::Box& box);
    // Tiles drawn by the frame's soft-alpha multiply.
    void drawn(const AlphaTiles& tiles);
    // A draw whose box is not known, or any draw into the window outside
    // such a frame. Clipped, the boxes of every tile outside the clip, to
    // be drawn first as for text(); the next frame copies the whole window.
    std::vector<PixelCover::Box> unknown();
    // The end of the frame: whether anything was presented; then, once it
    // is, whether the back buffer still holds what was presented.
    void frameEnded(bool presented);
    void presented(bool backBufferKept);
    // The window's pixels are not known (uncovered, the pictures forgotten).
    void forget();

    bool tracking() const { return mTracking; }

    // A clipped frame redraws at most this share of the window's tiles;
    // beyond it, cutting every draw to the clip saves too little.
    static constexpr double kMostClipped = 0.5;
    // ... in at most this many boxes: each draw is made once per box it
    // meets, so a change scattered over many pieces (the glitch noise's
    // step beside a minigame's frame) costs more cut up than drawn whole.
    static constexpr std::size_t kMostClipBoxes = 64;

private:
    struct Frame {
        // Tiles any draw after the kept copy touched, the multiply's
        // included; the text's; and each tile's key.
        AlphaTiles drawn;
        AlphaTiles text;
        std::vector<std::uint64_t> keys;
        int width = 0;
        int height = 0;
        std::size_t keptItems = 0;
        std::uint64_t keptDrawing = 0;
    };
    // The tiles of box outside the clip, joined to it, as boxes.
    std::vector<PixelCover::Box> widen(const PixelCover::Box& box);

    Frame mThis;
    Frame mLast;
    AlphaTiles mClip;
    std::vector<PixelCover::Box> mClipBoxes;
    bool mClipped = false;
    // The last frame is the one the back buffer holds, of this size; and
    // its kept picture is this frame's.
    bool mSameSize = false;
    bool mSameKept = false;
    // This frame is drawn straight into the window after a kept copy, and
    // every draw since told its box.
    bool mTracking = false;
    bool mKnown = false;
    // This frame ended presented, fully known; and the back buffer holds
    // the last presented frame, mLast.
    bool mPending = false;
    bool mLastValid = false;
};
