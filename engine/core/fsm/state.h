#pragma once

#include <vector>

#include "core/api/export.h"
#include "core/fsm/transition.h"

class StateMachine;

// Base class of the states that scripts put in a StateMachine. The hooks do
// nothing here; subclasses override what they need.
class OMBRELUNE_API State {
public:
    State();
    State(const State&) = default;
    State& operator=(const State&) = default;
    virtual ~State();

    virtual void Enter(StateMachine& machine);
    virtual void Execute(StateMachine& machine);
    virtual void Exit(StateMachine& machine);
    virtual void HandleEvent(StateMachine& machine, const unsigned int& event);

    // Appends a copy; duplicates are kept, the first match wins.
    void AddTransition(const Transition& transition);
    const std::vector<Transition>& GetTransitions() const;

protected:
    std::vector<Transition> mTransitions;
};
