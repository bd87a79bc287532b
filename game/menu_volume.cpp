/*
 * Finds the main menu's volume knob by its flags and places it along the slider. For example,
 * volume 0.5 gives x = 720 + 0.5 × 480 = 960, and 1.5 is clamped to 1, giving 1200.
 */
#include "menu_volume.h"

#include <algorithm>

#include "core/ecs/coordinator.h"
#include "core/flags/type_flags.h"

namespace {

// Both bits must be set; if several entities match, the first in living-set order is used.
constexpr unsigned long long kKnobFlags = MINIGAME_FIX | MINIGAME_SLIDER;

Entity findKnob() {
    for (const Entity e : ECS.checkLivingSet()) {
        if (ECS.checkCompExist<Logic>(e) && ECS.checkCompExist<Transform>(e) &&
            (ECS.getComponent<Logic>(e).mTypeFlag & kKnobFlags) == kKnobFlags) {
            return e;
        }
    }
    return NO_ENTITY;
}

}  // namespace

void placeVolumeSlider(float volume) {
    const Entity knob = findKnob();
    if (knob == NO_ENTITY) return;
    const float v = std::clamp(volume, 0.0f, 1.0f);
    ECS.getComponent<Transform>(knob).mPosition.x = kVolumeSliderLeft + v * (kVolumeSliderRight - kVolumeSliderLeft);
}
