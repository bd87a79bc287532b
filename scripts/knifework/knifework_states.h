#pragma once

#include "core/fsm/state.h"
#include "core/fsm/state_machine.h"

// The chopping minigame's two machines: the target bar that wanders along the
// track, and the slider that Space raises.
//
// Bar events: 0 reached the right end, 1 reached the left limit, 2 spell
// over (handled by the states themselves). Slider events: 0 Space down,
// 1 Space up, 2 reached 0, 3 reached 1.
//
// Safe defaults when the tuning file lacks a key: bar 0.4 track widths per
// second each way, moving spells 0.6-1.6 s, standing spells 0.3-1.0 s;
// slider up 1.2 and down 0.9 per second.
namespace Chopping_Minigame {

// Half-width of the target window, also the bar's left limit: 16/155.
inline constexpr float TARGET_HALF_WIDTH = 16.0f / 155.0f;

namespace Bar {

struct Spells {
    float moveMin = 0.6f;
    float moveMax = 1.6f;
    float stopMin = 0.3f;
    float stopMax = 1.0f;
};

// What both moving states hold: the bar's place, its spell clock, the speed
// read from speedKey and the spell ranges.
class Moving : public State {
protected:
    Moving(float* position, float* timer, const char* speedKey);

    float* mPosition;
    float* mTimer;
    float mSpeed = 0.4f;
    Spells mSpells;
};

class MOVING_RIGHT : public Moving {
public:
    MOVING_RIGHT(float* position, float* timer);
    void Execute(StateMachine& machine) override;
    void HandleEvent(StateMachine& machine, const unsigned int& event) override;
};

class MOVING_LEFT : public Moving {
public:
    MOVING_LEFT(float* position, float* timer);
    void Execute(StateMachine& machine) override;
    void HandleEvent(StateMachine& machine, const unsigned int& event) override;
};

class STOP : public State {
public:
    STOP(float* position, float* timer);
    void Execute(StateMachine& machine) override;
    void HandleEvent(StateMachine& machine, const unsigned int& event) override;

private:
    float* mPosition;
    float* mTimer;
    Spells mSpells;
};

// The bar's machine states, each with its transitions: moving right (id 0)
// and moving left (id 1) turn round at the track's ends, standing is id 2.
// They are made left, right, standing: the order of their tuning reads.
struct States {
    State* left;
    State* right;
    State* stop;
};
States makeStates(float* position, float* timer);

}  // namespace Bar

namespace Slider {

// What the slider's states hold: the value and, while moving, its speed.
class Base : public State {
protected:
    Base(float* value, float speed) : mValue(value), mSpeed(speed) {}

    float* mValue;
    float mSpeed;
};

class MOVING_RIGHT : public Base {
public:
    explicit MOVING_RIGHT(float* value);
    void Execute(StateMachine& machine) override;
};

class MOVING_LEFT : public Base {
public:
    explicit MOVING_LEFT(float* value);
    void Execute(StateMachine& machine) override;
};

class STOP : public Base {
public:
    explicit STOP(float* value);
    void Execute(StateMachine& machine) override;
};

}  // namespace Slider
}  // namespace Chopping_Minigame
