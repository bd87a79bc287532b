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

// A grade's change on top of the steady rise: the meter moves by `rate` a
// second (up when positive, down when negative, and not in cheat mode; a fall
// stops at 0) until the change has covered `duration` points, then event 2.
class GradeChange : public State {
public:
    GradeChange(float* meter, float maxTime, float rate, float duration);
    void Execute(StateMachine& machine) override;

private:
    float* mMeter;
    float mMaxTime;
    float mRate;
    float mDuration;
    float mStepTime = 0.0f;
};

// "Increase": 5 points up at 6 a second.
class INCRESEDNUM : public GradeChange {
public:
    INCRESEDNUM(float* meter, float maxTime) : GradeChange(meter, maxTime, 6.0f, 5.0f) {}
};

// "Decrease": 15 points down at 17 a second.
class DECREASEDNUM : public GradeChange {
public:
    DECREASEDNUM(float* meter, float maxTime) : GradeChange(meter, maxTime, -17.0f, 15.0f) {}
};

}  // namespace Qelmeter
