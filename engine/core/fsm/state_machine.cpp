#include "core/fsm/state_machine.h"

StateMachine::StateMachine() = default;

StateMachine::~StateMachine() = default;

void StateMachine::AddState(unsigned int id, State* state) {
    mStates[id] = state;
}

State* StateMachine::GetState(unsigned int id) {
    return mStates[id];
}

void StateMachine::SetState(unsigned int id) {
    const auto it = mStates.find(id);
    // An empty entry (left by GetState of an unknown id) counts as no state:
    // entering it would leave the machine with a null current state.
    if (it == mStates.end() || it->second == nullptr) {
        return;
    }
    State* next = it->second;
    if (mCurrent != nullptr) {
        mCurrent->Exit(*this);
    }
    mCurrent = next;
    mCurrent->Enter(*this);
}

void StateMachine::Update() {
    if (mCurrent != nullptr) {
        mCurrent->Execute(*this);
    }
}

void StateMachine::HandleEvent(const unsigned int& event) {
    if (mCurrent == nullptr) {
        return;
    }
    // Keep our own copy: the state's handler may change what event refers to.
    const unsigned int offered = event;
    mCurrent->HandleEvent(*this, offered);

    // The handler may have switched states; test the transitions of the state
    // that is current now.
    State* current = mCurrent;
    for (const Transition& transition : current->GetTransitions()) {
        if (transition.GetTriggerEvent() == offered) {
            const unsigned int target = transition.GetTargetState();
            SetState(target);
            return;
        }
    }
}
