#pragma once

#include "core/fsm/state.h"
#include "core/fsm/state_machine.h"

// The qel meter's machine: a steady rise (0 to 100 in maxTime seconds), and
// the two changes a grade brings on top of it. Events: 0 an "Increase" grade
// landed, 1 a "Decrease" grade landed, 2 the change is over.
//
// maxTime comes from "qelMeterMaxTime" in the "fixing" section; without it,
// or with 0 or less, the meter has no steady rise (never a division by 0).
namespace Qelmeter {

// The steady rise for one frame of dt seconds.
float steadyRise(float dt, float maxTime);

class DEFAULTADDING : public State {
public:
    explicit DEFAULTADDING(float* meter);
    void Execute(StateMachine& machine) override;

    float* mMeter;
    float maxTime = 0.0f;
};

class INCRESEDNUM : public State {
public:
    INCRESEDNUM(float* meter, float maxTime);
    void Execute(StateMachine& machine) override;

private:
    float* mMeter;
    float mMaxTime;
    float mRate = 6.0f;
    float mDuration = 5.0f;
    float mStepTime = 0.0f;
};

class DECREASEDNUM : public State {
public:
    DECREASEDNUM(float* meter, float maxTime);
    void Execute(StateMachine& machine) override;

private:
    float* mMeter;
    float mMaxTime;
    float mRate = 17.0f;
    float mDuration = 15.0f;
    float mStepTime = 0.0f;
};

}  // namespace Qelmeter
