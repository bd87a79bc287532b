#pragma once

#include "core/fsm/state.h"
#include "core/fsm/state_machine.h"

// The frying marker bounces between 0 and 1 on its own: up at
// "SliderIncrementSpd", down at "SliderDecrementSpd" (0.9 per second each
// when the tuning file lacks them).
namespace Frying_Minigame::Slider {

class MOVING_RIGHT : public State {
public:
    explicit MOVING_RIGHT(float* value);
    void Execute(StateMachine& machine) override;

private:
    float* mValue;
    float mSpeed = 0.9f;
};

class MOVING_LEFT : public State {
public:
    explicit MOVING_LEFT(float* value);
    void Execute(StateMachine& machine) override;

private:
    float* mValue;
    float mSpeed = 0.9f;
};

}  // namespace Frying_Minigame::Slider
