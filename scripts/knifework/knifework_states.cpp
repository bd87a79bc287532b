/*
 * Builds the states of the chopping minigame's two machines. The bar's three states share the
 * position and spell-clock floats given to makeStates and choose random spells when the clock runs
 * out; the slider's states move the shared slider value and report Space and the ends as events.
 * Every state reads its speed or spell ranges from the "chopping" tuning section in its
 * constructor, so the file is read when Init builds the states.
 */
#include "knifework_states.h"

#include "core/globals/globals.h"
#include "core/input/input_sys.h"
#include "shared/script_support.h"
#include "shared/tuning_reader.h"

namespace Chopping_Minigame {

namespace {

// Key code the slider states poll through InputSys.
constexpr unsigned kSpace = 45;

// One read of the section per state: its speed (if any) and its spells.
void readBarKeys(const char* speedKey, float* speed, Bar::Spells& s, bool stops) {
    std::vector<Tuning::Key> keys;
    if (speedKey) keys.push_back(Tuning::number(speedKey, *speed));
    keys.push_back(Tuning::number("BarMoveTimeMin", s.moveMin));
    keys.push_back(Tuning::number("BarMoveTimeMax", s.moveMax));
    if (stops) {
        keys.push_back(Tuning::number("BarStopTimeMin", s.stopMin));
        keys.push_back(Tuning::number("BarStopTimeMax", s.stopMax));
    }
    Tuning::ReadKeys("chopping", keys);
}

float dt() { return static_cast<float>(g_dt); }

// A moving state's spell is over: half the time it moves on for a new spell
// in the given direction, otherwise it stands still.
void nextSpell(StateMachine& machine, float* timer, const Bar::Spells& s, unsigned moveTo) {
    std::mt19937 g = ScriptSupport::clockGenerator();
    // The timer is set fresh, so the time spent below 0 is dropped rather than carried over.
    if (ScriptSupport::topBit(g)) {
        *timer = ScriptSupport::between(g, s.moveMin, s.moveMax);
        machine.SetState(moveTo);
    } else {
        *timer = ScriptSupport::between(g, s.stopMin, s.stopMax);
        machine.SetState(2);
    }
}

}  // namespace

namespace Bar {

Moving::Moving(float* position, float* timer, const char* speedKey) : mPosition(position), mTimer(timer) {
    readBarKeys(speedKey, &mSpeed, mSpells, true);
}

MOVING_RIGHT::MOVING_RIGHT(float* position, float* timer) : Moving(position, timer, "BracketIncrementSpd") {}

void MOVING_RIGHT::Execute(StateMachine& machine) {
    *mTimer -= dt();
    *mPosition += dt() * mSpeed;
    // Past the right end the bar is clamped to 1 and event 0 turns it left, while its spell clock
    // keeps running.
    if (*mPosition > 1.0f) {
        *mPosition = 1.0f;
        machine.HandleEvent(0);
    }
    if (*mTimer < 0.0f) machine.HandleEvent(2);
}

void MOVING_RIGHT::HandleEvent(StateMachine& machine, const unsigned int& event) {
    if (event == 2) nextSpell(machine, mTimer, mSpells, 1);
}

MOVING_LEFT::MOVING_LEFT(float* position, float* timer) : Moving(position, timer, "BracketDecrementSpd") {}

void MOVING_LEFT::Execute(StateMachine& machine) {
    *mTimer -= dt();
    *mPosition -= dt() * mSpeed;
    // The left limit is TARGET_HALF_WIDTH, not 0, so the target window never reaches below 0.
    if (*mPosition < TARGET_HALF_WIDTH) {
        *mPosition = TARGET_HALF_WIDTH;
        machine.HandleEvent(1);
    }
    if (*mTimer < 0.0f) machine.HandleEvent(2);
}

void MOVING_LEFT::HandleEvent(StateMachine& machine, const unsigned int& event) {
    if (event == 2) nextSpell(machine, mTimer, mSpells, 0);
}

// Reads only the moving ranges, the only ones STOP uses.
STOP::STOP(float* position, float* timer) : mPosition(position), mTimer(timer) {
    readBarKeys(nullptr, nullptr, mSpells, false);
}

void STOP::Execute(StateMachine& machine) {
    *mTimer -= dt();
    if (*mTimer < 0.0f) machine.HandleEvent(2);
}

void STOP::HandleEvent(StateMachine& machine, const unsigned int& event) {
    if (event != 2) return;
    std::mt19937 g = ScriptSupport::clockGenerator();
    *mTimer = ScriptSupport::between(g, mSpells.moveMin, mSpells.moveMax);
    // Chooses the direction of the new spell: 0 right, 1 left.
    machine.SetState(ScriptSupport::topBit(g) ? 0 : 1);
}

States makeStates(float* position, float* timer) {
    States states{new MOVING_LEFT(position, timer), new MOVING_RIGHT(position, timer), new STOP(position, timer)};
    // Left (id 1) turns right on event 1; right (id 0) turns left on event 0.
    states.left->AddTransition(Transition(1, 0));
    states.right->AddTransition(Transition(0, 1));
    return states;
}

}  // namespace Bar

namespace Slider {

MOVING_RIGHT::MOVING_RIGHT(float* value) : Base(value, 1.2f) {
    Tuning::ReadKeys("chopping", {Tuning::number("SliderIncrementSpd", mSpeed)});
}

void MOVING_RIGHT::Execute(StateMachine& machine) {
    *mValue += dt() * mSpeed;
    if (*mValue > 1.0f) *mValue = 1.0f;
    // Both a release and reaching 1 can be sent in the same frame.
    if (!InputSys::isKeyPressed(kSpace)) machine.HandleEvent(1);
    if (*mValue == 1.0f) machine.HandleEvent(3);
}

MOVING_LEFT::MOVING_LEFT(float* value) : Base(value, 0.9f) {
    Tuning::ReadKeys("chopping", {Tuning::number("SliderDecrementSpd", mSpeed)});
}

void MOVING_LEFT::Execute(StateMachine& machine) {
    *mValue -= dt() * mSpeed;
    if (InputSys::isKeyPressed(kSpace)) machine.HandleEvent(0);
    // The value is clamped only after Space is checked; reaching 0 sends event 2, which the
    // falling state maps to STOP.
    if (*mValue < 0.0f) {
        *mValue = 0.0f;
        machine.HandleEvent(2);
    }
}

STOP::STOP(float* value) : Base(value, 0.0f) {}

// Exactly one of the two events is sent each frame.
void STOP::Execute(StateMachine& machine) {
    if (InputSys::isKeyPressed(kSpace)) machine.HandleEvent(0);
    if (!InputSys::isKeyPressed(kSpace)) machine.HandleEvent(1);
}

}  // namespace Slider
}  // namespace Chopping_Minigame
