/*
 * Brings a loaded Animation's sheet size and entries into range, reporting each value it changes
 * through `say` and overwriting it with the fitted one. The sheet sizes are fitted first because
 * every entry's bounds are read from them.
 */
#include "render/serialization/animation_sheet.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace AnimationSheet {

namespace {

// `value` made whole and brought into [lo, hi]; a value that is not finite
// becomes `fallback`.
float fit(float value, float lo, float hi, float fallback) {
    if (!std::isfinite(value)) return fallback;
    return std::clamp(std::floor(value), lo, hi);
}

void check(float& field, float used, const std::string& member,
           const std::function<void(const std::string&)>& say) {
    // The comparison is exact, so an unchanged value says nothing, while a NaN never equals `used`
    // and is always reported.
    if (field == used) return;
    std::ostringstream line;
    line << "\"animation\" member " << member << " = " << field << " does not fit the sheet; " << used
         << " is used";
    say(line.str());
    field = used;
}

}  // namespace

void Fit(Animation& a, const std::function<void(const std::string&)>& say) {
    check(a.mMaxX, fit(a.mMaxX, 1.0f, kMaxSheetSide, 1.0f), "\"mMaxX\"", say);
    check(a.mMaxY, fit(a.mMaxY, 1.0f, kMaxSheetSide, 1.0f), "\"mMaxY\"", say);
    for (AnimationEntry& e : a.mAnimationList) {
        const std::string of = " of \"" + e.mName + "\"";
        // End is fitted before start because start is bounded by the fitted end. With mMaxX 4,
        // mEndX 9.5 becomes 4 and mStartX 6 becomes 4.
        check(e.mEndX, fit(e.mEndX, 0.0f, a.mMaxX, 0.0f), "\"mEndX\"" + of, say);
        check(e.mStartX, fit(e.mStartX, 0.0f, e.mEndX, 0.0f), "\"mStartX\"" + of, say);
        check(e.mY, fit(e.mY, 0.0f, a.mMaxY - 1.0f, 0.0f), "\"mY\"" + of, say);
        const float fps = std::isfinite(e.mFramesPerSecond)
                              ? std::clamp(e.mFramesPerSecond, 0.0f, kMaxFramesPerSecond)
                              : 0.0f;
        check(e.mFramesPerSecond, fps, "\"mFramesPerSecond\"" + of, say);
    }
}

}  // namespace AnimationSheet
