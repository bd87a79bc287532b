// The chopping minigame: hold Space to keep the slider inside the wandering
// target bar until the progress is full.
#include <string>

#include "core/startup/engine_sys.h"
#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "core/api/export.h"
#include "knifework_states.h"
#include "shared/cooking_frame.h"
#include "shared/script_support.h"
#include "shared/tuning_reader.h"

using namespace Chopping_Minigame;

namespace {

constexpr const char* kPlugin = "knifework";

// The minigame's values besides the frame's; they start afresh whenever the
// module is loaded.
float barPosition = 0.0f;
// The bar's spell clock, shared by its three states; it is not reset between attempts.
float barTimer = 0.0f;
float progressValue = 0.0f;
float progressStartX = 0.0f;
// Left edge of the bar's travel, taken from the bar entity's Transform in Init.
float barLeft = 0.0f;
// Defaults when the tuning file lacks them: a full bar in 5 s on target,
// emptied in 10 s off target.
float progressIncrementSpeed = 0.2f;
float progressDecrementSpeed = 0.1f;
// Base of the cutting animation names: "garlic" gives "garlic0", "garlicPlay" and stills such as
// "garlic3".
std::string ingredientName;
// Read and checked for presence only.
int timeTextX = 0;
int timeTextY = 0;

// Descriptor the shared frame runs this minigame by: its flag, show and hide messages, cooking
// flag, entry fade and result sounds.
const CookingFrame::Minigame kChopping{kPlugin,
                                       &Minigame_Chopping,
                                       MSG_SHOW_MINIGAME_SLICE,
                                       MSG_HIDE_MINIGAME_SLICE,
                                       static_cast<std::uint32_t>(COOKING_SLICED),
                                       0.25f,
                                       "audio_cutting_board",
                                       "chopping",
                                       false,
                                       true};

CookingFrame::Attempt& frame() { return CookingFrame::attempt(); }

// True when the slider lies in the target window, edges included: with barPosition 0.5 that is
// about 0.397 to 0.603.
bool onTarget() {
    const float v = frame().sliderValue;
    return barPosition - TARGET_HALF_WIDTH <= v && v <= barPosition + TARGET_HALF_WIDTH;
}

class Knifework : public CookingFrame::Script {
public:
    explicit Knifework(unsigned owner) : Script(owner, kChopping) {}

    // The first four roles are exclusive, so only the first matching flag counts; the main-object
    // check applies on top of any of them.
    void Init() override {
        initFrame();
        InstructionShown = false;
        const Entity me = getOwner();
        if (has(MINIGAME_BARRANGE)) {
            // Ids 1, 0 and 2 must match the transition targets that makeStates sets.
            const Bar::States bar = Bar::makeStates(&barPosition, &barTimer);
            addState(1, bar.left);
            addState(0, bar.right);
            addState(2, bar.stop);
            // barTimer is 0 after load, so on the first play frame STOP drives it below 0 and
            // picks a moving spell at once.
            mMachine->SetState(2);
            if (const Transform* t = SCRIPT_FIND(Transform, kPlugin, me)) {
                barLeft = t->mPosition.x - EngineSys::CellSize() * t->mScale.x * 0.5f;
            } else {
                // Without a Transform the script stays idle, and the frame's Update returns at
                // once for this entity.
                mIdle = true;
            }
        } else if (has(MINIGAME_SLIDER)) {
            addState(1, new Slider::MOVING_LEFT(&frame().sliderValue));
            // Transition(event, target): Space down starts rising, reaching 0 stops.
            mMachine->GetState(1)->AddTransition(Transition(0, 0));
            mMachine->GetState(1)->AddTransition(Transition(2, 2));
            addState(0, new Slider::MOVING_RIGHT(&frame().sliderValue));
            mMachine->GetState(0)->AddTransition(Transition(1, 1));
            // Space up starts falling, reaching 1 stops; with Space held at the top, STOP and
            // rising alternate each frame.
            mMachine->GetState(0)->AddTransition(Transition(3, 2));
            addState(2, new Slider::STOP(&frame().sliderValue));
            mMachine->GetState(2)->AddTransition(Transition(0, 0));
            mMachine->GetState(2)->AddTransition(Transition(1, 1));
            mMachine->SetState(2);
            mIdle = !SCRIPT_FIND(Crop, kPlugin, me);
        } else if (has(MINIGAME_BAROVERALL)) {
            // Sets the shared barScale that the bar entity multiplies by in playStep.
            CookingFrame::computeBarScale(kPlugin, me);
            Tuning::ReadKeys("chopping", {Tuning::integer("timeTextX", timeTextX),
                                          Tuning::integer("timeTextY", timeTextY),
                                          Tuning::integer("TimeLimit", frame().timeLimit),
                                          Tuning::integer("SuccessTimerLimit", frame().successTimerLimit),
                                          Tuning::number("ProgressIncrementSpd", progressIncrementSpeed),
                                          Tuning::number("ProgressDecrementSpd", progressDecrementSpeed)});
        } else if (has(MINIGAME_PROGRESS)) {
            if (const Transform* t = SCRIPT_FIND(Transform, kPlugin, me)) {
                progressStartX = t->mPosition.x;
            } else {
                mIdle = true;
            }
        }
        if (has(MINIGAME_MAINOBJ) && !SCRIPT_FIND(Animation, kPlugin, me)) mIdle = true;
    }

protected:
    // Runs each frame of the instructions; when nothing known is held, the previous name stays.
    void instructionStep() override {
        if (!has(MINIGAME_MAINOBJ)) return;
        ingredientName = CookingFrame::heldIngredientName({{INGREDIENTS_GREENONION, "greenonion"},
                                                           {INGREDIENTS_GARLIC, "garlic"},
                                                           {INGREDIENTS_VEG, "veg"},
                                                           {INGREDIENTS_SEAWEED, "seaweed"}},
                                                          ingredientName);
        ScriptSupport::changeAnimation(kPlugin, getOwner(), ingredientName + "0");
    }

    void playStep() override {
        const float cell = EngineSys::CellSize();
        const float dt = static_cast<float>(g_dt);
        if (has(MINIGAME_BARRANGE) && mMachine) {
            mMachine->Update();
            // With cell 100, barScale 6.2, barPosition 0.5 and barLeft 200: (310 + 200) / 100 =
            // 5.1.
            ECS.getComponent<Transform>(getOwner()).mPosition.x =
                (cell * frame().barScale * barPosition + barLeft) / cell;
        }
        if (has(MINIGAME_SLIDER) && mMachine) {
            mMachine->Update();
            runClock([&] { ECS.getComponent<Crop>(getOwner()).mCropValue = frame().sliderValue; });
        }
        if (has(MINIGAME_MAINOBJ)) {
            Animation& a = ECS.getComponent<Animation>(getOwner());
            if (onTarget()) {
                // The frame index is carried over so the cutting loop does not restart every
                // frame.
                const float frameX = a.mFrameX;
                a.ChangeAnimation(ingredientName + "Play");
                a.mFrameX = frameX;
                ScriptSupport::postSound(getOwner(), "chopping");
            } else {
                // Off target the knife freezes on its current frame and the board sound stops.
                showStill(a);
                ScriptSupport::postStopSound(getOwner(), "audio_cutting_board");
            }
        }
        if (has(MINIGAME_PROGRESS)) {
            if (onTarget()) {
                // Per-second rates: at 60 frames a second and speed 0.2, each frame adds about
                // 0.0033.
                progressValue += dt * progressIncrementSpeed;
            } else {
                progressValue -= dt * progressDecrementSpeed;
                // Only the fall is clamped; the rise ends play on reaching 1.
                if (progressValue < 0.0f) progressValue = 0.0f;
            }
            ECS.getComponent<Transform>(getOwner()).mPosition.x = (progressValue * 395.0f + progressStartX) / cell;
            // playState 1 counts as a win in the frame's result.
            if (progressValue >= 1.0f) frame().playState = 1;
        }
    }

    void resultStep() override {
        if (has(MINIGAME_MAINOBJ)) showStill(ECS.getComponent<Animation>(getOwner()));
    }

    // Called when the exit fade ends, so the next attempt starts from empty progress.
    void endAttempt() override { progressValue = 0.0f; }

private:
    // The still picture of the frame the cutting loop shows now.
    static void showStill(Animation& a) {
        // mFrameX 3.7 with "garlic" shows "garlic3".
        a.ChangeAnimation(ingredientName + std::to_string(static_cast<int>(a.mFrameX)));
    }
};

}  // namespace

// Exported factory; the frame's Terminate deletes the object it returns.
extern "C" OMBRELUNE_API BaseScript* create(unsigned owner) {
    return new Knifework(owner);
}
