/*
 * Moves the shared slider value by speed times dt each frame in one direction, clamping at the end
 * it passes and sending that end's event.
 */
#include "bouncing_slider.h"

#include "core/globals/globals.h"
#include "shared/tuning_reader.h"

BouncingSlider::BouncingSlider(float* value, Way way, const char* section, const char* speedKey, float speed)
    : mValue(value), mWay(way), mSpeed(speed) {
    Tuning::ReadKeys(section, {Tuning::number(speedKey, mSpeed)});
}

void BouncingSlider::Execute(StateMachine& machine) {
    // Speed 0.5 at dt 0.02 moves 0.01 a frame.
    const float step = static_cast<float>(g_dt) * mSpeed;
    if (mWay == Way::Rising) {
        *mValue += step;
        if (*mValue > 1.0f) {
            *mValue = 1.0f;
            machine.HandleEvent(0);
        }
    } else {
        *mValue -= step;
        if (*mValue < 0.0f) {
            *mValue = 0.0f;
            machine.HandleEvent(1);
        }
    }
}
