#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/ecs/ecs_types.h"
#include "core/fsm/state_machine.h"
#include "core/fsm/transition.h"
#include "core/message/message.h"
#include "gameplay/scripting/base_script.h"

// The frame shared by the chopping, boiling and frying minigames: entry fade,
// instructions, play with its clock, result display, exit fade and reset.
// Compiled into each of the three plug-ins, so each has its own attempt
// values, which start afresh whenever the plug-in is loaded.
namespace CookingFrame {

// Seconds of an attempt when the tuning file gives none, or 0 or less.
inline constexpr int kDefaultTimeLimit = 20;

// The attempt values shared by every object of the plug-in.
struct Attempt {
    std::uint8_t playState = 0;  // 0 playing, 1 won, 2 lost
    bool enterPending = false;
    bool exitPending = false;
    float playTime = 0.0f;
    float resultTime = 0.0f;
    float sliderValue = 0.0f;
    int timeLimit = 0;
    int successTimerLimit = 0;
    Entity timerEntity = NO_ENTITY;
    // The track's width factor: the track's mScale x times 620/648.
    float barScale = 0.0f;
};

// The tuning keys of a marker that bounces on its own (boiling, frying): the
// section, the key of the rising speed and of the falling one, and the speed
// kept when the file lacks a key.
struct BounceSpeeds {
    const char* section;
    const char* risingKey;
    const char* fallingKey;
    float defaultSpeed;
};

// This plug-in's attempt values.
Attempt& attempt();

// What tells the three minigames apart inside the frame.
struct Minigame {
    const char* plugin;          // for error lines
    bool* flag;                  // Minigame_Chopping, _Boiling or _Frying
    MESSAGE_TYPE showMessage;
    MESSAGE_TYPE hideMessage;
    std::uint32_t cookingFlag;   // COOKING_SLICED, _BOILED or _FRIED
    float entryFade;             // seconds of the entry fade to clear
    const char* stopWon;         // cooking sound stopped by the main object
    const char* stopLost;
    bool tickOnWon;              // the pass/fail object also ticks in the result
    bool tickOnLost;
};

// The time limit in force: the tuning value, or the default when it is 0 or
// less (a zero limit would lose every attempt in its first frame).
float effectiveTimeLimit();

// barScale from the track entity.
void computeBarScale(const char* plugin, Entity track);

// Reads the player (the MSG_PLAYER_WALK subscriber) and the ingredient it
// holds (a MSG_PICK_UP subscriber attached to it); NO_ENTITY when none.
Entity heldIngredient();

// A kind of ingredient a minigame shows, and the name its pictures start with.
struct IngredientName {
    unsigned long long flag;
    const char* name;
};

// The name of the first kind in `kinds` that the held ingredient carries;
// `current` when nothing is held or no kind matches.
std::string heldIngredientName(std::initializer_list<IngredientName> kinds, const std::string& current);

// Base of the three script classes. Update runs the frame steps and calls
// the hooks below for the minigame's own work.
class Script : public BaseScript {
public:
    Script(unsigned owner, const Minigame& game) : BaseScript(owner), mGame(game) {}

    void Update() override;
    void Terminate() override;

protected:
    // The owner's object flags, read at Init.
    bool has(unsigned long long flag) const { return (mFlags & flag) != 0; }
    // Reads the owner's flags and does the frame's part of Init.
    void initFrame();

    // Builds mMachine from states given in the order they are added (ids
    // listed beside them); they are deleted in that order at Terminate.
    void addState(unsigned id, State* state);

    // The slider object's machine for a marker that bounces on its own
    // (boiling, frying): state 1 falling, state 0 rising, each handing over
    // to the other, starting upwards. The falling state is made first, so
    // the tuning reads come in that order. startX takes the owner's x; an
    // owner without a Transform idles.
    void addBouncingSlider(float& startX, const BounceSpeeds& speeds);

    // The minigame's parts of a frame.
    virtual void instructionStep() {}
    virtual void playStep() {}
    // Every object, each result frame, before the frame's result work.
    virtual void resultStep() {}
    // Resets of the minigame's own values at the end of an attempt (done by
    // the pass/fail object).
    virtual void endAttempt() {}
    // After the play or result step of every frame with the instructions
    // dismissed.
    virtual void afterStep() {}

    // The clock, run by the slider object inside its play step; `beforeSounds`
    // runs between the time bar's crop and the timer sounds.
    template <typename F>
    void runClock(F&& beforeSounds) {
        clockStart();
        beforeSounds();
        clockEnd();
    }

    const Minigame& mGame;
    unsigned long long mFlags = 0;
    // Set when the owner lacks what its role reads: the object idles.
    bool mIdle = false;
    StateMachine* mMachine = nullptr;
    std::vector<unsigned> mStateIds;

private:
    void takeSliderStart(float& startX);
    void clockStart();
    void clockEnd();
    void result();
};

}  // namespace CookingFrame
