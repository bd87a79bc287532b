#pragma once

#include <cstddef>
#include <vector>

#include "render/graphics/frame_plan/frame_reuse.h"

// Which leading run of the draw pass is kept in a picture of its own. A
// level's ground and furniture stand still while the chef and the panels
// move: drawn once into that picture, they are then copied to the target in
// one go each frame instead of being shaded again.
//
// A pass is described by its key (everything its pixels depend on, item by
// item) and by where each item's share of the key ends: two passes whose
// keys agree up to the end of item i draw items 0..i alike. The picture is
// drawn from a run that was already the same in the pass before, so a run
// that changes every frame (the camera following a walking chef) is never
// kept, and is cut short of an item that has just changed. Cut short, even
// to nothing, it grows back only once the longer run has stood still for a
// while: the chef's idle animation or a station's flame would otherwise
// have the picture drawn again at each of their frames. Kept free of
// OpenGL.
class KeptLayers {
public:
    // How many leading items come from the kept picture, and whether it must
    // be drawn again first (it then holds those items once drawn).
    struct Plan {
        std::size_t items = 0;
        bool redraw = false;
        bool operator==(const Plan&) const = default;
    };
    // Passes in a row whose still run is longer than the picture's before the
    // picture is drawn again to hold it.
    static constexpr int kGrowAfter = 30;

    // One pass: its key, the key's length after each item (ascending), and
    // whether a kept picture may end after each item (it then covers the
    // whole target and saves enough to pay for its copy).
    Plan plan(const FrameReuse::Key& key, const std::vector<std::size_t>& ends, const std::vector<bool>& usable);
    // The picture holds nothing known (a texture remade, a new target).
    void invalidate();

private:
    FrameReuse::Key mLast;
    FrameReuse::Key mKept;
    std::size_t mItems = 0;
    int mLonger = 0;
    // A run was cut short: mItems holds, even at nothing, until it may grow.
    bool mCut = false;
};
