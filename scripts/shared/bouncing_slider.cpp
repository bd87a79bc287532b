#include "bouncing_slider.h"

#include "core/globals/globals.h"
#include "shared/tuning_reader.h"

namespace BouncingSlider {

Rising::Rising(float* value, const char* section, const char* speedKey, float speed)
    : mValue(value), mSpeed(speed) {
    Tuning::ReadKeys(section, {Tuning::number(speedKey, mSpeed)});
}

void Rising::Execute(StateMachine& machine) {
    *mValue += static_cast<float>(g_dt) * mSpeed;
    if (*mValue > 1.0f) {
        *mValue = 1.0f;
        machine.HandleEvent(0);
    }
}

Falling::Falling(float* value, const char* section, const char* speedKey, float speed)
    : mValue(value), mSpeed(speed) {
    Tuning::ReadKeys(section, {Tuning::number(speedKey, mSpeed)});
}

void Falling::Execute(StateMachine& machine) {
    *mValue -= static_cast<float>(g_dt) * mSpeed;
    if (*mValue < 0.0f) {
        *mValue = 0.0f;
        machine.HandleEvent(1);
    }
}

}  // namespace BouncingSlider
