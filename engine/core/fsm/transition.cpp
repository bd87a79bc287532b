/*
 * Holds one trigger event and one target state id, fixed at construction and only read afterwards.
 */
#include "core/fsm/transition.h"

Transition::Transition(unsigned int event, unsigned int target)
    : mTriggerEvent(event), mTargetState(target) {}

unsigned int Transition::GetTriggerEvent() const {
    return mTriggerEvent;
}

unsigned int Transition::GetTargetState() const {
    return mTargetState;
}
