/*
 * Chooses how many leading pass items come from the kept picture: the run still matching the last
 * pass, kept while its key stays a prefix of the new one, grown only after kGrowAfter passes.
 */
#include "render/graphics/frame_plan/kept_layers.h"

#include <algorithm>

namespace {

// Shared prefix length; e.g. {1,2,3} and {1,2,4,5} give 2, and an empty key gives 0.
std::size_t common(const FrameReuse::Key& a, const FrameReuse::Key& b) {
    const std::size_t n = std::min(a.size(), b.size());
    return static_cast<std::size_t>(std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin()).first -
                                    a.begin());
}

}  // namespace

KeptLayers::Plan KeptLayers::plan(const FrameReuse::Key& key, const std::vector<std::size_t>& ends,
                                  const std::vector<bool>& usable) {
    const std::size_t still = common(key, mLast);
    mLast = key;
    // The longest usable run that is the same as in the pass before.
    std::size_t longest = 0;
    for (std::size_t i = 0; i < ends.size() && ends[i] <= still; ++i) {
        if (i < usable.size() && usable[i]) longest = i + 1;
    }
    // Empty and cut, zero items hold until growth; else the kept key must end at an item's end and
    // still prefix this key.
    const bool holds = mItems == 0 ? mCut
                                   : mItems <= ends.size() && ends[mItems - 1] == mKept.size() &&
                                         common(key, mKept) == mKept.size();
    if (holds) {
        mLonger = longest > mItems ? mLonger + 1 : 0;
        if (mLonger < kGrowAfter) return {mItems, false};
    }
    // A kept run that changed is cut short; one that grew is not.
    mCut = !holds && mItems > 0;
    mLonger = 0;
    mItems = longest;
    if (longest == 0) {
        mKept.clear();
        return {};
    }
    mKept.assign(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(ends[longest - 1]));
    return {longest, true};
}

void KeptLayers::invalidate() {
    mKept.clear();
    mItems = 0;
    mLonger = 0;
    mCut = false;
}
