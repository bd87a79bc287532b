/*
 * Runs the frame shared by the cooking minigames. A single Attempt holds the open minigame's
 * values and is shared by every script entity through attempt(). Each entity's Script::Update
 * walks the phases in order (entry fade, instructions, play, result, exit fade) and calls the
 * derived script's instructionStep, playStep, resultStep and endAttempt at those points. addState
 * builds the entity's machine lazily and records ids so Terminate can delete the states.
 */
#include "shared/cooking_frame.h"

#include "core/startup/engine_sys.h"
#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "core/gsm/gsm_sys.h"
#include "core/message/message_sys.h"
#include "render/graphics/graphics_sys.h"
#include "shared/bouncing_slider.h"
#include "shared/script_support.h"

namespace CookingFrame {

namespace {
Attempt values;

// True when no game-state change is queued: the current state equals the next one.
bool noStateChangePending() { return GSMSys::CheckCurr(GSMSys::tmpNextGS()); }
}  // namespace

Attempt& attempt() { return values; }

float effectiveTimeLimit() {
    // A timeLimit of 0 or less falls back to kDefaultTimeLimit.
    return static_cast<float>(values.timeLimit > 0 ? values.timeLimit : kDefaultTimeLimit);
}

void computeBarScale(const char* plugin, Entity track) {
    if (const Transform* t = SCRIPT_FIND(Transform, plugin, track)) {
        // Track scale 6.48 gives a barScale of 6.2.
        values.barScale = t->mScale.x * 620.0f / 648.0f;
    }
}

Entity heldIngredient() {
    Entity player = NO_ENTITY;
    for (const unsigned e : MessageSys::Subscribers(MSG_PLAYER_WALK)) player = e;
    if (player == NO_ENTITY) return NO_ENTITY;
    Entity held = NO_ENTITY;
    for (const unsigned e : MessageSys::Subscribers(MSG_PICK_UP)) {
        // Out-of-range ids and entities without Transform are skipped; if several items hang on
        // the player, the last one wins.
        if (e >= MAX_ENTITIES || !ECS.checkCompExist<Transform>(e)) continue;
        const Transform& t = ECS.getComponent<Transform>(e);
        if (t.mIsAttached && t.mParent == player) held = e;
    }
    return held;
}

std::string heldIngredientName(std::initializer_list<IngredientName> kinds, const std::string& current) {
    const Entity held = heldIngredient();
    if (held == NO_ENTITY || !ECS.checkCompExist<Logic>(held)) return current;
    const unsigned long long flags = ECS.getComponent<Logic>(held).mTypeFlag;
    for (const IngredientName& kind : kinds) {
        if (checkFlag(flags, kind.flag)) return kind.name;
    }
    return current;
}

void Script::initFrame() {
    // Flags load first because has() reads them; both fades are armed for the next opening.
    mFlags = ScriptSupport::flagsOf(mGame.plugin, getOwner());
    values.enterPending = true;
    values.exitPending = true;
    if (has(MINIGAME_TIMER)) values.timerEntity = getOwner();
}

void Script::addState(unsigned id, State* state) {
    // The machine is made on first use; recorded ids let Terminate delete each state.
    if (!mMachine) mMachine = new StateMachine();
    mMachine->AddState(id, state);
    mStateIds.push_back(id);
}

void Script::addBouncingSlider(float& startX, const BounceSpeeds& speeds) {
    takeSliderStart(startX);
    using Way = BouncingSlider::Way;
    float* value = &attempt().sliderValue;
    // State 1 falls and on reaching 0 (event 1) turns to rising; state 0 rises and on reaching 1
    // (event 0) turns to falling; play starts rising.
    addState(1, new BouncingSlider(value, Way::Falling, speeds.section, speeds.fallingKey, speeds.defaultSpeed));
    mMachine->GetState(1)->AddTransition(Transition(1, 0));
    addState(0, new BouncingSlider(value, Way::Rising, speeds.section, speeds.risingKey, speeds.defaultSpeed));
    mMachine->GetState(0)->AddTransition(Transition(0, 1));
    mMachine->SetState(0);
}

void Script::takeSliderStart(float& startX) {
    if (const Transform* t = SCRIPT_FIND(Transform, mGame.plugin, getOwner())) {
        startX = t->mPosition.x;
    } else {
        mIdle = true;
    }
}

void Script::Update() {
    // 1. Paused, or this minigame is not open.
    if (mIdle || GamePause || !*mGame.flag) return;
    // 2. Entry: the first object to see the opening fade finished fades the
    //    viewport back in and shows the panel.
    if (values.enterPending && noStateChangePending() && GraphicsSys::FadeComplete()) {
        GraphicsSys::FadeToClearViewport(mGame.entryFade);
        ScriptSupport::postInput(mGame.showMessage);
        values.enterPending = false;
    }
    // 3. Instructions up: only the minigame's instruction work.
    if (!InstructionShown) {
        instructionStep();
        return;
    }
    // 4. Cheat: won at once. 5. Play.
    if (cheatMode) {
        values.playState = 1;
    } else if (values.playState == 0) {
        // Spend the entry fade's completion so the result phase does not
        // mistake it for the exit fade's.
        if (noStateChangePending()) GraphicsSys::FadeComplete();
        playStep();
    }
    // 6. Result.
    if (values.playState != 0) result();
    afterStep();
}

void Script::clockStart() {
    values.playTime += static_cast<float>(g_dt);
    const float limit = effectiveTimeLimit();
    if (Crop* crop = SCRIPT_FIND(Crop, mGame.plugin, values.timerEntity)) {
        // Limit 60 and playTime 15 leave the crop at 0.75; past the limit it shows 0.
        crop->mCropValue = values.playTime > limit ? 0.0f : 1.0f - values.playTime / limit;
    }
}

void Script::clockEnd() {
    const float limit = effectiveTimeLimit();
    const bool tutorial = GSMSys::CheckCurr(GS_TUTORIAL);
    // With limit 60, ticking plays until 59 s, then ringing, except in the tutorial.
    if (values.playTime < limit - 1.0f) {
        ScriptSupport::postSound(getOwner(), "audio_timer_ticking");
    } else if (!tutorial) {
        ScriptSupport::postSound(getOwner(), "audio_timer_ringing");
    }
    // playState 2 is a loss; the tutorial never times out.
    if (!tutorial && values.playTime > limit) values.playState = 2;
}

void Script::result() {
    const bool won = values.playState == 1;
    resultStep();
    // 1. The main object stops its cooking sound and the ticking.
    if (has(MINIGAME_MAINOBJ) && values.resultTime < 1.0f) {
        ScriptSupport::postStopSound(getOwner(), won ? mGame.stopWon : mGame.stopLost);
        ScriptSupport::postStopSound(getOwner(), "audio_timer_ticking");
    }
    if (!has(MINIGAME_PASSFAIL)) return;
    // 2. The result sound during the first second.
    values.resultTime += static_cast<float>(g_dt);
    if (values.resultTime < 1.0f) {
        ScriptSupport::postSound(getOwner(), won ? "passsound" : "failsound");
        if (won ? mGame.tickOnWon : mGame.tickOnLost) ScriptSupport::postSound(getOwner(), "audio_timer_ticking");
    }
    // 3. The exit fade has finished: the attempt ends.
    if (GraphicsSys::FadeComplete()) {
        // Everything is reset for the next attempt, and the item is reported cooked or trashed.
        values.playState = 0;
        values.resultTime = 0.0f;
        values.sliderValue = 0.0f;
        values.playTime = 0.0f;
        endAttempt();
        ScriptSupport::postInput(won ? MSG_ITEM_COOKED : MSG_ITEM_TRASHED, mGame.cookingFlag);
        ScriptSupport::postInput(mGame.hideMessage);
        InstructionShown = false;
        values.enterPending = true;
        values.exitPending = true;
        ScriptSupport::changeAnimation(mGame.plugin, getOwner(), "Off");
    } else {
        ScriptSupport::postAnimation(getOwner(), won ? "Success" : "Failure");
    }
    // 4. After the result has shown long enough, fade the viewport out.
    if (values.resultTime > static_cast<float>(values.successTimerLimit) && values.exitPending) {
        GraphicsSys::FadeToBlackViewport(0.25f);
        values.exitPending = false;
        ScriptSupport::postSound(getOwner(), "exitminigame");
    }
}

void Script::Terminate() {
    if (mMachine) {
        for (const unsigned id : mStateIds) delete mMachine->GetState(id);
        delete mMachine;
        mMachine = nullptr;
    }
    delete this;
}

}  // namespace CookingFrame
