#pragma once

#include "core/fsm/state.h"
#include "core/fsm/state_machine.h"

// The marker of the boiling and frying minigames, which moves between 0 and 1
// on its own: the rising state carries it up until it reaches 1 (event 0),
// the falling state down until it reaches 0 (event 1). Each takes its speed
// from a key of the minigame's tuning section when it is made, and keeps the
// given default when the file lacks the key.
class BouncingSlider : public State {
public:
    enum class Way { Rising, Falling };

    BouncingSlider(float* value, Way way, const char* section, const char* speedKey, float speed);
    void Execute(StateMachine& machine) override;

private:
    float* mValue;
    Way mWay;
    float mSpeed;
};
