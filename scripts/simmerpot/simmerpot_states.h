#pragma once

#include "core/fsm/state.h"
#include "core/fsm/state_machine.h"

// The boiling marker bounces between 0 and 1 on its own. The rising state
// takes its speed from "SliderDecrementSpd" and the falling one from
// "SliderIncrementSpd". Default speed without the key: 0.8 per second.
namespace Boiling_Minigame::Slider {

class MOVING_RIGHT : public State {
public:
    explicit MOVING_RIGHT(float* value);
    void Execute(StateMachine& machine) override;

private:
    float* mValue;
    float mSpeed = 0.8f;
};

class MOVING_LEFT : public State {
public:
    explicit MOVING_LEFT(float* value);
    void Execute(StateMachine& machine) override;

private:
    float* mValue;
    float mSpeed = 0.8f;
};

}  // namespace Boiling_Minigame::Slider
