#pragma once

#include "shared/bouncing_slider.h"

// The boiling marker bounces between 0 and 1 on its own. The rising state
// takes its speed from "SliderDecrementSpd" and the falling one from
// "SliderIncrementSpd". Default speed without the key: 0.8 per second.
namespace Boiling_Minigame::Slider {

class MOVING_RIGHT : public BouncingSlider {
public:
    explicit MOVING_RIGHT(float* value) : BouncingSlider(value, Way::Rising, "boiling", "SliderDecrementSpd", 0.8f) {}
};

class MOVING_LEFT : public BouncingSlider {
public:
    explicit MOVING_LEFT(float* value) : BouncingSlider(value, Way::Falling, "boiling", "SliderIncrementSpd", 0.8f) {}
};

}  // namespace Boiling_Minigame::Slider
