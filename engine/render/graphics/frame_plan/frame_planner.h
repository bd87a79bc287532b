#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/graphics/frame_plan/alpha_tiles.h"
#include "render/graphics/frame_plan/frame_reuse.h"
#include "render/graphics/frame_plan/pixel_cover.h"
#include "render/graphics/frame_plan/window_damage.h"

// The decisions of a frame's plan that rest on the pass's items and the
// target alone, kept free of OpenGL and of the entity store: where later
// opaque pictures hide a sprite, which leading runs of the pass may be kept
// in a picture of their own, and whether the pass may be drawn straight into
// the window. The GraphicsSystem describes each item of the pass (its kind
// and the pixels it touches and surely covers) and the target, and draws
// what the plan says.
namespace FramePlan {

// One step of the pass: a sprite's draw, an overlay, the camera turned off
// for the UI group, or the end of a layer group.
struct Item {
    enum Kind : unsigned char { Sprite, Fade, Glitch, CameraOff, GroupEnd };
    Kind kind = Sprite;
    // A sprite drawn through the camera.
    bool cameraMode = false;
    // The pixels a sprite may touch, and those it surely paints opaque
    // (empty when none).
    PixelCover::Cover cover;
};

// Where each sprite is drawn: the boxes of its touched pixels outside the
// large opaque pictures drawn after it (drawn), and whether that is less
// than all of them (hidden); and the boxes the glitch overlay is left out
// under (the large opaque pictures after its last draw).
struct Holes {
    std::vector<std::vector<PixelCover::Box>> drawn;
    std::vector<bool> hidden;
    std::vector<PixelCover::Box> glitch;
    // Sprite i draws nothing: later opaque pictures hide all it touches.
    bool hiddenWhole(std::size_t i) const { return hidden[i] && drawn[i].empty(); }
};
void planHoles(const std::vector<Item>& items, Holes& holes);

// The target's pixels, in boxes, less the largest boxes that opaque
// pictures from item `from` on paint over (a box may take in pixels they
// paint).
std::vector<PixelCover::Box> shownAfter(const std::vector<Item>& items, std::size_t from,
                                        const PixelCover::Box& target);

// Whether a kept picture may end after each item, and the key it is planned
// on: the pass key (passKey, each item's share ending at passEnds) with each
// sprite's drawn boxes after its share, less the shares of sprites hidden
// whole. A run may end after a sprite when it is all drawn through the
// camera, an opaque picture of it covers the whole target and it draws at
// least as many pixels as its copy writes.
struct KeptRun {
    FrameReuse::Key key;
    std::vector<std::size_t> ends;
    std::vector<bool> usable;
};
void keptUsable(const std::vector<Item>& items, const Holes& holes, const FrameReuse::Key& passKey,
                const std::vector<std::size_t>& passEnds, const PixelCover::Box& target, KeptRun& run);

// What the direct pass needs to know of the target.
struct Target {
    // The viewport of the pass, and the picture's and the window's sizes.
    std::array<int, 4> viewport{};
    int pictureWidth = 0;
    int pictureHeight = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    // The window holds pixels as the picture does (once per context).
    bool windowLikePicture = false;
    // The copy to the window would pass the picture through: a mosaic block
    // of one texel and no glitch ramp running.
    bool copyPassesThrough = false;
    // The scissor test is on.
    bool scissor = false;
    // The pass is the last one drawn straight into the window with nothing
    // else drawn in its frame (it then goes into the picture, so that the
    // frames after it can be left out).
    bool sameAsLastDirect = false;
};
// Whether the pass may be drawn straight into the window: the copy would
// pass the picture through, the window is the picture's size and kind, the
// viewport the whole of it, and an opaque picture of the pass covers it (so
// nothing of an earlier frame shows).
bool directPassPossible(const Target& target, const std::vector<Item>& items);

// How a sprite's draw leaves the alpha of what it paints: whether it blends
// anything (a textured draw that is not left out), keeps the alpha sharp
// (full or clear texels at full alpha), or has a glow outline.
struct SpriteAlpha {
    bool blends = false;
    bool sharp = false;
    bool glowing = false;
};
// Marks the tiles where a sprite of a pass drawn straight into the window may
// leave an alpha below full, for the multiply after the pass: a sprite drawn
// nowhere (hidden whole) or blending nothing marks nothing; where it surely
// paints full texels at full alpha it leaves the alpha full, whatever was
// marked there; a sharp sprite marks nothing more, another marks what it
// touches (glowReach, its glow outline's pixels, when it glows) around that.
void markSoftAlpha(AlphaTiles& tiles, const Item& item, bool drawnNowhere, const SpriteAlpha& alpha,
                   const PixelCover::Box& glowReach);

// Whether the kept picture is copied box by box with blits rather than in one
// draw through a texel-for-pixel program. A blit has a fixed cost of its own
// before its first pixel: a whole-window blit costs less than the draw, but
// the many small boxes of a clipped frame (under the glitch noise) are
// cheaper as one draw.
bool copyKeptByBlits(std::size_t boxes, bool whole);

// A draw of a frame drawn straight into the window, as its damage is told
// it: the pixels it may touch, a key of everything they depend on, and
// whether it is drawn after the kept copy.
struct Draw {
    PixelCover::Box box;
    std::uint64_t key = 0;
    bool afterCopy = true;
};
// The frame's damage, once it has started: each draw told in pass order, then whether the frame is clipped to the tiles that
// changed and where the kept picture is copied. A showing fade covers the
// window without telling its tiles: such a frame is drawn whole.
WindowDamage::Redraw planDamage(WindowDamage& damage, const std::vector<Draw>& draws, bool fadeShows);

}  // namespace FramePlan
