// The qel meter: rises by itself, is pushed up or down by the grades of
// served dishes, and shows its level with colours, music and a shake.
#include <cmath>
#include <cstdint>
#include <string>

#include "core/startup/engine_sys.h"
#include "core/api/export.h"
#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "gameplay/scripting/base_script.h"
#include "qelgauge_states.h"
#include "render/camera/camera_sys.h"
#include "render/sound/sound_sys.h"
#include "shared/script_support.h"

using namespace Qelmeter;

namespace {

constexpr const char* kPlugin = "qelgauge";

// Start afresh whenever the module is loaded.
StateMachine* meterMachine = nullptr;
// Colour band last shown: 0 up to 35, 1 up to 70, 2 above.
std::uint8_t shownLevel = 0;
std::uint8_t targetLevel = 0;
// Seconds into the current grade sprite's flight.
float graderTime = 0.0f;
// Meter and bar entities, set by Init; while NO_ENTITY, animate skips them.
Entity levelEntity = NO_ENTITY;
Entity barEntity = NO_ENTITY;

void animate(Entity e, const char* name) {
    if (e != NO_ENTITY) ScriptSupport::changeAnimation(kPlugin, e, name);
}

class Qelgauge : public BaseScript {
public:
    explicit Qelgauge(unsigned owner) : BaseScript(owner) {}

    // Resets the module-wide values for every entity that starts, not just the meter.
    void Init() override {
        targetLevel = 0;
        graderTime = 0.0f;
        shownLevel = 0;
        const Entity me = getOwner();
        mFlags = ScriptSupport::flagsOf(kPlugin, me);
        if (has(MINIGAME_MAINOBJ)) {
            // The adding state is built first because both grade states copy its maxTime, read
            // from tuning in its constructor.
            auto* adding = new DEFAULTADDING(&qelMeter);
            meterMachine = new StateMachine();
            auto* decreased = new DECREASEDNUM(&qelMeter, adding->maxTime);
            // Transition(event, target): each grade change returns to the steady rise (0) on event
            // 2; the rise goes to 1 on an Increase and 2 on a Decrease.
            decreased->AddTransition(Transition(2, 0));
            meterMachine->AddState(2, decreased);
            adding->AddTransition(Transition(0, 1));
            adding->AddTransition(Transition(1, 2));
            meterMachine->AddState(0, adding);
            auto* increased = new INCRESEDNUM(&qelMeter, adding->maxTime);
            increased->AddTransition(Transition(2, 0));
            meterMachine->AddState(1, increased);
            meterMachine->SetState(0);
            // Only this entity deletes the shared machine in Terminate.
            mOwnsMachine = true;
            levelEntity = me;
        }
        if (has(MINIGAME_SUBOBJS)) {
            barEntity = me;
            mIdle = !SCRIPT_FIND(Crop, kPlugin, me);
        }
        if (has(MINIGAME_TIMER) && !SCRIPT_FIND(Render, kPlugin, me)) mIdle = true;
        if (has(QELMETER_GRADER) && !(SCRIPT_FIND(Transform, kPlugin, me) && SCRIPT_FIND(Animation, kPlugin, me))) {
            mIdle = true;
        }
    }

    void Update() override {
        // Paused or idle entities do nothing, the grader included.
        if (GamePause || mIdle) return;
        // Meter logic runs only while no minigame is open; the grader flight below runs
        // regardless.
        if (!Minigame_Chopping && !Minigame_Boiling && !Minigame_Fixing && !Minigame_Frying) {
            if (has(MINIGAME_MAINOBJ)) {
                // The closing dance freezes the meter and its grader.
                if (isDancing) return;
                if (meterMachine) meterMachine->Update();
            } else if (has(MINIGAME_SUBOBJS)) {
                // Meter 50 gives a crop of 0.234.
                ECS.getComponent<Crop>(getOwner()).mCropValue = qelMeter / 100.0f * 0.468f;
            } else if (has(MINIGAME_TIMER)) {
                levelDisplay();
            }
        }
        if (has(QELMETER_GRADER)) graderFlight();
    }

    void Terminate() override {
        if (mOwnsMachine && meterMachine) {
            // Deletes the states by their ids before the machine, then clears the pointer so
            // graders report the lost grade instead of using it.
            for (const unsigned id : {2u, 1u, 0u}) delete meterMachine->GetState(id);
            delete meterMachine;
            meterMachine = nullptr;
        }
        delete this;
    }

private:
    // Tests the flags loaded in Init.
    bool has(unsigned long long flag) const { return checkFlag(mFlags, flag); }

    // The warning overlay's work: its pulse and one band change a frame.
    void levelDisplay() {
        const float m = qelMeter;
        Render& overlay = ECS.getComponent<Render>(getOwner());
        // Pulses the overlay between 0.5 and 1.0 while above 70.
        if (m > 70.0f) overlay.mAlpha = 0.25f * std::sin(2.5f * static_cast<float>(g_apptime)) + 0.75f;
        // Each branch moves one band; when none matches, targetLevel keeps its last value and is
        // copied back unchanged.
        if (shownLevel == 1 && m <= 35.0f) {
            targetLevel = 0;
            animate(levelEntity, "0");
        } else if (shownLevel == 0 && m > 35.0f && m <= 70.0f) {
            targetLevel = 1;
            overlay.mAlpha = 0.0f;
            animate(levelEntity, "1");
        } else if (shownLevel == 1 && m > 70.0f) {
            targetLevel = 2;
            // Entering the top band switches music, turns the bar red and shakes the camera;
            // leaving it restores the music and colour.
            SoundSys::PlayBGM("bgm2");
            animate(barEntity, "Red");
            animate(levelEntity, "2");
            CameraSys::SetShake(0.5f, 0.5f);
            ScriptSupport::postSound(getOwner(), "audio_bgmTransitionHigh");
        } else if (shownLevel == 2 && m > 35.0f && m <= 70.0f) {
            targetLevel = 1;
            overlay.mAlpha = 0.0f;
            animate(barEntity, "Blue");
            animate(levelEntity, "1");
            SoundSys::PlayBGM("bgm");
            ScriptSupport::postSound(getOwner(), "audio_bgmTransition");
        }
        shownLevel = targetLevel;
    }

    // A grade's sprite flies from the screen centre to the upper left and
    // lands back at its rest place, where the grade takes effect.
    void graderFlight() {
        const std::string anim = ScriptSupport::currentAnimation(getOwner());
        // Only a sprite showing a grade animation flies.
        if (anim != "Increase" && anim != "Decrease") return;
        const float cell = EngineSys::CellSize();
        Transform& t = ECS.getComponent<Transform>(getOwner());
        graderTime += static_cast<float>(g_dt);
        // At graderTime 1, u is -600: x is 360 / cell and y is about (540 + 199) / cell.
        const float u = -600.0f * graderTime;
        t.mPosition.x = (960.0f + u) / cell;
        t.mPosition.y = (540.0f - (40.0f * std::sin(0.01f * u) + 0.35f * u)) / cell;
        t.mRotation = 10.0f * graderTime;
        // The flight ends just past 1.18 s; then the sprite returns to its rest place and the
        // grade is applied.
        if (graderTime <= 1.18f) return;
        t.mPosition = Vector2D(8.0f, 4.5f);
        t.mRotation = 0.0f;
        graderTime = 0.0f;
        ECS.getComponent<Animation>(getOwner()).ChangeAnimation("Default");
        const bool up = anim == "Increase";
        if (meterMachine) {
            // Event 0 for Increase, 1 for Decrease.
            meterMachine->HandleEvent(up ? 0u : 1u);
        } else {
            ScriptSupport::reportOnce(kPlugin, "no meter entity (MINIGAME_MAINOBJ): the grade is lost");
        }
        ScriptSupport::postSound(getOwner(), up ? "IncreaseSound" : "DecreaseSound");
    }

    unsigned long long mFlags = 0;
    bool mIdle = false;
    bool mOwnsMachine = false;
};

}  // namespace

extern "C" OMBRELUNE_API BaseScript* create(unsigned owner) {
    return new Qelgauge(owner);
}
