#include "render/graphics/frame_plan/frame_planner.h"

#include <algorithm>

namespace FramePlan {

namespace {

// Leaving a box out costs up to four more draws of the sprite: worth it for
// large boxes only, and for a few of them.
constexpr long long kLeastHole = 64 * 1024;
constexpr std::size_t kMostBoxes = 12;
// The copy of the kept layers is cut into a blit per band around a hole:
// worth it for a hole as large as a minigame's frame, not for a task list.
constexpr long long kLeastCopyHole = 256 * 1024;

}  // namespace

void planHoles(const std::vector<Item>& items, Holes& holes) {
    holes.drawn.resize(items.size());
    holes.hidden.assign(items.size(), false);
    holes.glitch.clear();
    std::vector<std::size_t> hiders;
    for (std::size_t i = 0; i < items.size(); ++i) {
        holes.drawn[i].clear();
        if (items[i].kind == Item::Sprite && !items[i].cover.covered.empty()) hiders.push_back(i);
    }
    // Each sprite is drawn where no later opaque picture paints over it.
    std::vector<PixelCover::Box> over;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind != Item::Sprite) continue;
        over.clear();
        for (auto j = hiders.rbegin(); j != hiders.rend() && *j > i; ++j) over.push_back(items[*j].cover.covered);
        const PixelCover::Box& touched = items[i].cover.touched;
        holes.drawn[i] = PixelCover::outside(touched, over, kLeastHole, kMostBoxes);
        holes.hidden[i] = !(holes.drawn[i].size() == 1 && holes.drawn[i][0] == touched);
    }
    // The glitch overlay is left out under the large opaque pictures after
    // its last draw in the pass (a minigame's panel, say).
    const auto glitch =
        std::find_if(items.rbegin(), items.rend(), [](const Item& item) { return item.kind == Item::Glitch; });
    if (glitch == items.rend()) return;
    const std::size_t last = static_cast<std::size_t>(items.rend() - glitch) - 1;
    for (auto j = hiders.rbegin(); j != hiders.rend() && *j > last; ++j) {
        if (items[*j].cover.covered.area() >= kLeastHole) holes.glitch.push_back(items[*j].cover.covered);
    }
}

std::vector<PixelCover::Box> shownAfter(const std::vector<Item>& items, std::size_t from,
                                        const PixelCover::Box& target) {
    std::vector<PixelCover::Box> over;
    for (std::size_t j = from; j < items.size(); ++j) {
        if (items[j].kind == Item::Sprite && !items[j].cover.covered.empty()) over.push_back(items[j].cover.covered);
    }
    return PixelCover::outside(target, over, kLeastCopyHole, kMostBoxes);
}

void keptUsable(const std::vector<Item>& items, const Holes& holes, const FrameReuse::Key& passKey,
                const std::vector<std::size_t>& passEnds, const PixelCover::Box& target, KeptRun& run) {
    const std::size_t count = items.size();
    run.key.clear();
    run.ends.clear();
    run.usable.assign(count, false);
    long long drawn = 0;
    bool covered = false;
    bool ended = false;
    std::size_t from = 0;
    // The pixels the copy would write for a run ending at the item, worked
    // out again only when an opaque picture is passed.
    long long copied = 0;
    bool copiedKnown = false;
    for (std::size_t i = 0; i < count && i < passEnds.size(); ++i) {
        const Item& item = items[i];
        const bool hiddenWhole = holes.hiddenWhole(i);
        // A sprite hidden whole by later opaque pictures draws nothing, so
        // what it would draw (the chef's animation under a minigame's
        // frame) leaves the kept picture as it is.
        if (item.kind != Item::Sprite || !hiddenWhole) {
            run.key.insert(run.key.end(), passKey.begin() + static_cast<std::ptrdiff_t>(from),
                           passKey.begin() + static_cast<std::ptrdiff_t>(passEnds[i]));
        }
        from = passEnds[i];
        // The overlays change with the clock and the effects, the panels and
        // gauges drawn outside the camera change often and are small: the
        // kept run ends before the first of them.
        ended = ended || (item.kind != Item::GroupEnd && (item.kind != Item::Sprite || !item.cameraMode));
        if (item.kind == Item::Sprite) {
            // Where the sprite is drawn, which later opaque pictures decide.
            run.key.push_back(static_cast<std::uint32_t>(holes.drawn[i].size()));
            for (const PixelCover::Box& box : holes.drawn[i]) {
                for (const int v : {box.x0, box.y0, box.x1, box.y1}) run.key.push_back(static_cast<std::uint32_t>(v));
                drawn += PixelCover::intersect(box, target).area();
            }
            covered = covered || item.cover.covered.contains(target);
            // The copy costs about as much as drawing the pixels it writes
            // once: a run is kept once it draws at least as many.
            if (!ended && covered && (!copiedKnown || !item.cover.covered.empty())) {
                copied = 0;
                for (const PixelCover::Box& box : shownAfter(items, i + 1, target)) copied += box.area();
                copiedKnown = true;
            }
            run.usable[i] = !ended && covered && drawn >= copied;
        }
        run.ends.push_back(run.key.size());
    }
}

bool directPassPossible(const Target& target, const std::vector<Item>& items) {
    if (!target.windowLikePicture || target.sameAsLastDirect || !target.copyPassesThrough) return false;
    const std::array<int, 4> whole{0, 0, target.pictureWidth, target.pictureHeight};
    if (target.windowWidth != target.pictureWidth || target.windowHeight != target.pictureHeight ||
        target.viewport != whole || target.scissor) {
        return false;
    }
    // An opaque picture covers the window: nothing of an earlier frame shows.
    const PixelCover::Box window{0, 0, target.pictureWidth, target.pictureHeight};
    return std::any_of(items.begin(), items.end(), [&](const Item& item) {
        return item.kind == Item::Sprite && item.cover.covered.contains(window);
    });
}

WindowDamage::Redraw planDamage(WindowDamage& damage, const std::vector<Draw>& draws, bool fadeShows) {
    for (const Draw& draw : draws) damage.planned(draw.box, draw.key, draw.afterCopy);
    return damage.planDone(!fadeShows);
}

void markSoftAlpha(AlphaTiles& tiles, const Item& item, bool drawnNowhere, const SpriteAlpha& alpha,
                   const PixelCover::Box& glowReach) {
    if (drawnNowhere || !alpha.blends) return;
    const PixelCover::Cover& cover = item.cover;
    if (!cover.covered.empty()) tiles.unmark(cover.covered);
    if (alpha.sharp) return;
    const PixelCover::Box reach = alpha.glowing ? glowReach : cover.touched;
    if (cover.covered.empty()) {
        tiles.mark(reach);
        return;
    }
    for (const PixelCover::Box& band : PixelCover::around(reach, cover.covered)) tiles.mark(band);
}

bool copyKeptByBlits(std::size_t boxes, bool whole) {
    constexpr std::size_t kMostBlits = 4;
    return whole || boxes <= kMostBlits;
}

}  // namespace FramePlan
