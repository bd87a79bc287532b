#pragma once

#include "shared/bouncing_slider.h"

// The boiling marker bounces between 0 and 1 on its own. The rising state
// takes its speed from "SliderDecrementSpd" and the falling one from
// "SliderIncrementSpd". Default speed without the key: 0.8 per second.
namespace Boiling_Minigame::Slider {

class MOVING_RIGHT : public BouncingSlider::Rising {
public:
    explicit MOVING_RIGHT(float* value) : Rising(value, "boiling", "SliderDecrementSpd", 0.8f) {}
};

class MOVING_LEFT : public BouncingSlider::Falling {
public:
    explicit MOVING_LEFT(float* value) : Falling(value, "boiling", "SliderIncrementSpd", 0.8f) {}
};

}  // namespace Boiling_Minigame::Slider
