#pragma once

#include "core/api/export.h"

// An edge of a state machine: when the trigger event is offered to a state
// that owns this transition, the machine moves to the target state.
class OMBRELUNE_API Transition {
public:
    Transition(unsigned int event, unsigned int target);

    unsigned int GetTriggerEvent() const;
    unsigned int GetTargetState() const;

private:
    unsigned int mTriggerEvent;
    unsigned int mTargetState;
};
