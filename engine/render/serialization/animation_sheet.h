#pragma once

#include <functional>
#include <string>

#include "core/ecs/components/animation.h"

// Makes an animation read from a file fit its sprite sheet, so that every
// frame it can reach is drawn from the sheet and its column counter wraps:
// at least one column and one row (at most kMaxSheetSide), whole columns
// and rows, every entry's columns from 0 to at most mMaxX (the column just
// past the last one is how an entry marks the end of a chained animation),
// start not after end, the row on the sheet, and a finite, non-negative
// frame rate. Each value changed is said through `say`, one line naming the
// member, the value and the one used instead.
namespace AnimationSheet {

inline constexpr float kMaxSheetSide = 4096.0f;
inline constexpr float kMaxFramesPerSecond = 1000.0f;

void Fit(Animation& animation, const std::function<void(const std::string&)>& say);

}  // namespace AnimationSheet
