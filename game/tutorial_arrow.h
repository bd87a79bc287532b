#pragma once

#include <span>

#include "core/math/vector2d.h"

// The tutorial's pointer arrow: where it stands at each narration line that
// shows it, and what it points at. It is drawn without the camera, so every
// place here is a window position (pixels, y up).
namespace TutorialArrow {

// One line of the narration that shows the arrow. The arrow stands at
// `place` and points at the entity named `target` (its Default name) as it
// stands in the scene; a null target names a fixed point, `point` (text the
// game draws where no entity stands).
struct Step {
    int line;
    const char* target;
    Vector2D point;
    Vector2D place;
};

std::span<const Step> Steps();

// The direction the arrow's tip points at rotation 0: the picture's tip
// points down.
inline constexpr float kTipAtRestX = 0.0f;
inline constexpr float kTipAtRestY = -1.0f;

// The rotation (degrees, counter-clockwise) that turns the tip from `from`
// towards `to`.
float RotationTowards(const Vector2D& from, const Vector2D& to);

// The unit direction of the tip at `rotation` degrees; the arrow bobs along
// it.
Vector2D TipDirection(float rotation);

}  // namespace TutorialArrow
