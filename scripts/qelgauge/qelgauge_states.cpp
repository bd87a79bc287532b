#include "qelgauge_states.h"

#include "core/globals/globals.h"
#include "shared/tuning_reader.h"

namespace Qelmeter {

float steadyRise(float dt, float maxTime) { return maxTime > 0.0f ? dt * 100.0f / maxTime : 0.0f; }

namespace {
float dt() { return static_cast<float>(g_dt); }
}  // namespace

DEFAULTADDING::DEFAULTADDING(float* meter) : mMeter(meter) {
    Tuning::ReadKeys("fixing", {Tuning::number("qelMeterMaxTime", maxTime)});
}

void DEFAULTADDING::Execute(StateMachine&) {
    if (!cheatMode) *mMeter += steadyRise(dt(), maxTime);
}

INCRESEDNUM::INCRESEDNUM(float* meter, float maxTime) : mMeter(meter), mMaxTime(maxTime) {}

void INCRESEDNUM::Execute(StateMachine& machine) {
    if (!cheatMode) *mMeter += dt() * mRate;
    mStepTime += dt() * mRate;
    if (mStepTime >= mDuration) {
        machine.HandleEvent(2);
        mStepTime = 0.0f;
    }
    *mMeter += steadyRise(dt(), mMaxTime);
}

DECREASEDNUM::DECREASEDNUM(float* meter, float maxTime) : mMeter(meter), mMaxTime(maxTime) {}

void DECREASEDNUM::Execute(StateMachine& machine) {
    if (!cheatMode) *mMeter -= dt() * mRate;
    mStepTime += dt() * mRate;
    if (mStepTime >= mDuration) {
        machine.HandleEvent(2);
        mStepTime = 0.0f;
    }
    *mMeter += steadyRise(dt(), mMaxTime);
    if (*mMeter < 0.0f) *mMeter = 0.0f;
}

}  // namespace Qelmeter
