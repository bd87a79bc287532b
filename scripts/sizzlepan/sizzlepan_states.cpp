/*
 * The frying marker's states move a shared float by tuned speed times frame time, clip it at 1 or
 * 0, and raise event 0 at the top or 1 at the bottom to their state machine. The speed keys come
 * from the "frying" section.
 */
#include "sizzlepan_states.h"

#include "core/globals/globals.h"
#include "shared/tuning_reader.h"

namespace Frying_Minigame::Slider {

MOVING_RIGHT::MOVING_RIGHT(float* value) : mValue(value) {
    Tuning::ReadKeys("frying", {Tuning::number("SliderIncrementSpd", mSpeed)});
}

void MOVING_RIGHT::Execute(StateMachine& machine) {
    *mValue += static_cast<float>(g_dt) * mSpeed;
    // The step that passes the end is clipped: 0.98 plus 0.05 becomes 1.0, and the event fires on
    // that step.
    if (*mValue > 1.0f) {
        *mValue = 1.0f;
        machine.HandleEvent(0);
    }
}

MOVING_LEFT::MOVING_LEFT(float* value) : mValue(value) {
    Tuning::ReadKeys("frying", {Tuning::number("SliderDecrementSpd", mSpeed)});
}

void MOVING_LEFT::Execute(StateMachine& machine) {
    *mValue -= static_cast<float>(g_dt) * mSpeed;
    if (*mValue < 0.0f) {
        *mValue = 0.0f;
        machine.HandleEvent(1);
    }
}

}  // namespace Frying_Minigame::Slider
