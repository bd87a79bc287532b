/*
 * Gives every State empty hooks and an ordered transition list, which the state machine scans in
 * insertion order on each event.
 */
#include "core/fsm/state.h"

State::State() = default;

State::~State() = default;

void State::Enter(StateMachine&) {}

void State::Execute(StateMachine&) {}

void State::Exit(StateMachine&) {}

void State::HandleEvent(StateMachine&, const unsigned int&) {}

void State::AddTransition(const Transition& transition) {
    mTransitions.push_back(transition);
}

const std::vector<Transition>& State::GetTransitions() const {
    return mTransitions;
}
