#pragma once

#include "shared/bouncing_slider.h"

// The frying marker bounces between 0 and 1 on its own: up at
// "SliderIncrementSpd", down at "SliderDecrementSpd" (0.9 per second each
// when the tuning file lacks them).
namespace Frying_Minigame::Slider {

class MOVING_RIGHT : public BouncingSlider {
public:
    explicit MOVING_RIGHT(float* value) : BouncingSlider(value, Way::Rising, "frying", "SliderIncrementSpd", 0.9f) {}
};

class MOVING_LEFT : public BouncingSlider {
public:
    explicit MOVING_LEFT(float* value) : BouncingSlider(value, Way::Falling, "frying", "SliderDecrementSpd", 0.9f) {}
};

}  // namespace Frying_Minigame::Slider
