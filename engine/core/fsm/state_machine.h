#pragma once

#include <unordered_map>

#include "core/api/export.h"
#include "core/fsm/state.h"

// Maps state ids to states and runs the current one. The machine does not own
// its states: whoever builds it deletes them. Copies share the same states.
class OMBRELUNE_API StateMachine {
public:
    StateMachine();
    ~StateMachine();
    StateMachine(const StateMachine&) = default;
    StateMachine& operator=(const StateMachine&) = default;
    StateMachine(StateMachine&&) = default;
    StateMachine& operator=(StateMachine&&) = default;

    // Registers state under id, replacing (not deleting) an earlier one.
    void AddState(unsigned int id, State* state);
    // The state under id. An unknown id gets an empty entry and yields null.
    State* GetState(unsigned int id);
    // Exits the current state and enters the one under id. Does nothing when
    // id holds no state.
    void SetState(unsigned int id);
    // Runs Execute of the current state, if any.
    void Update();
    // Offers event to the current state, then follows the first transition of
    // the (possibly new) current state that matches it.
    void HandleEvent(const unsigned int& event);

private:
    std::unordered_map<unsigned int, State*> mStates;
    State* mCurrent = nullptr;
};
