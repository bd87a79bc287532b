/*
 * Implements the qel meter's states: a steady rise, and grade changes that add their own rate on
 * top of it and report event 2 once they have covered their points.
 */
#include "qelgauge_states.h"

#include <cmath>

#include "core/globals/globals.h"
#include "shared/tuning_reader.h"

namespace Qelmeter {

// With maxTime 60, each 1/60 s frame adds about 0.028.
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

GradeChange::GradeChange(float* meter, float maxTime, float rate, float duration)
    : mMeter(meter), mMaxTime(maxTime), mRate(rate), mDuration(duration) {}

void GradeChange::Execute(StateMachine& machine) {
    if (!cheatMode) *mMeter += dt() * mRate;
    // Decrease: 15 points at 17 a second ends after about 0.88 s.
    mStepTime += dt() * std::fabs(mRate);
    if (mStepTime >= mDuration) {
        machine.HandleEvent(2);
        mStepTime = 0.0f;
    }
    *mMeter += steadyRise(dt(), mMaxTime);
    if (mRate < 0.0f && *mMeter < 0.0f) *mMeter = 0.0f;
}

}  // namespace Qelmeter
