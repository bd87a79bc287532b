// The frying minigame: press Space while the bouncing marker is inside the
// target zone, three times, as the zone narrows.
#include <array>
#include <string>

#include "core/startup/engine_sys.h"
#include "core/api/export.h"
#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "core/gsm/gsm_sys.h"
#include "core/input/input_sys.h"
#include "shared/cooking_frame.h"
#include "shared/script_support.h"
#include "shared/tuning_reader.h"


namespace {

constexpr const char* kPlugin = "sizzlepan";
// The marker rises at "SliderIncrementSpd" and falls at "SliderDecrementSpd";
// 0.9 per second without them.
constexpr CookingFrame::BounceSpeeds kMarkerSpeeds{"frying", "SliderIncrementSpd", "SliderDecrementSpd", 0.9f};
// The key code given to InputSys::isKeyTriggered on each play step of the slider entity; a trigger
// runs pressSpace.
constexpr unsigned kSpace = 45;

// The minigame's values besides the frame's; they start afresh whenever the
// module is loaded.
float zoneWidth = 0.2f;
// The zone's centre on the 0 to 1 track. drawCentre keeps it half a width away from either end.
float zoneCentre = 0.1f;
// The hits landed in this attempt. The third one sets playState to 1, and instructionStep sets it
// back to 0 when setup is pending.
int hitCount = 0;
// Zone widths before the first, second and third hit. Defaults when the
// tuning file lacks them: 0.3, 0.2, 0.12 of the track.
float startWidth = 0.3f;
float width2 = 0.2f;
float width3 = 0.12f;
// The entity flagged MINIGAME_MAINOBJ, taken in Init. It shows the ingredient's animations (name
// plus "Off", "1", "2", "3" or "Up").
Entity mainObject = NO_ENTITY;
// Up to three progress lamps, kept in Init order. Lamp i starts "Run" on hit i + 1.
std::array<Entity, 3> lamps{NO_ENTITY, NO_ENTITY, NO_ENTITY};
std::size_t lampCount = 0;
// A pixel offset used when bar values are mapped to cells. Example with cell 100, barScale 4,
// value 0.5 and offset 300: (100·4·0.5 + 300) / 100 = 5 cells.
float sliderStartX = 0.0f;
std::string ingredientName;
// True until the instructions entity has reset the attempt. endAttempt sets it again, so each
// attempt starts with zero hits and the starting width.
bool setupPending = true;
int timeTextX = 0;
int timeTextY = 0;

// The frame's description of this minigame, handed to every Sizzlepan through its constructor.
const CookingFrame::Minigame kFrying{kPlugin,
                                     &Minigame_Frying,
                                     MSG_SHOW_MINIGAME_FRY,
                                     MSG_HIDE_MINIGAME_FRY,
                                     static_cast<std::uint32_t>(COOKING_FRIED),
                                     0.25f,
                                     "audio_deep_fryer",
                                     "audio_deep_fryer",
                                     true,
                                     true};

// The attempt state held by CookingFrame (sliderValue, playState, barScale, time limits). Every
// entity of the plug-in reads and writes the same one.
CookingFrame::Attempt& frame() { return CookingFrame::attempt(); }

// A new centre that keeps the whole zone on the track.
void drawCentre() {
    // Example: a width of 0.2 gives a centre in [0.1, 0.9], so the zone [centre − 0.1, centre +
    // 0.1] stays inside [0, 1].
    std::mt19937 g = ScriptSupport::deviceGenerator();
    zoneCentre = ScriptSupport::between(g, zoneWidth / 2.0f, 1.0f - zoneWidth / 2.0f);
}

// Indexes past the registered lamps are skipped, so a panel with fewer than three lamps still
// works.
void lampTo(std::size_t i, const char* name) {
    if (i < lampCount) ScriptSupport::changeAnimation(kPlugin, lamps[i], name);
}

class Sizzlepan : public CookingFrame::Script {
public:
    explicit Sizzlepan(unsigned owner) : Script(owner, kFrying) {}

    // Each entity registers itself by its flags, and one entity may hold several roles. If there
    // are more than three lamps, the extra ones are reported once and dropped. Only an overall bar
    // that is not also the slider works out the bar scale and reads the tuning. The tuning sets
    // the three widths and the frame's time limits.
    void Init() override {
        initFrame();
        const Entity me = getOwner();
        if (has(MINIGAME_MAINOBJ)) {
            mainObject = me;
            ScriptSupport::changeAnimation(kPlugin, me, "porkOff");
        }
        if (has(MINIGAME_PROGRESS)) {
            if (lampCount < lamps.size()) {
                lamps[lampCount++] = me;
            } else {
                ScriptSupport::reportOnce(kPlugin, "more than three lamps; entity " + std::to_string(me) + " ignored");
            }
        }
        if (has(MINIGAME_SLIDER)) {
            addBouncingSlider(sliderStartX, kMarkerSpeeds);
        } else if (has(MINIGAME_BAROVERALL)) {
            CookingFrame::computeBarScale(kPlugin, me);
            Tuning::ReadKeys("frying", {Tuning::number("minibar_originalWidth", startWidth),
                                        Tuning::number("minibar_Width2", width2),
                                        Tuning::number("minibar_Width3", width3),
                                        Tuning::integer("timeTextX", timeTextX),
                                        Tuning::integer("timeTextY", timeTextY),
                                        Tuning::integer("TimeLimit", frame().timeLimit),
                                        Tuning::integer("SuccessTimerLimit", frame().successTimerLimit)});
        }
        // Roles whose components playStep reads are marked idle when the owner lacks them: a bar
        // range without a Transform, or a main object without an Animation.
        if (has(MINIGAME_BARRANGE) && !SCRIPT_FIND(Transform, kPlugin, me)) mIdle = true;
        if (has(MINIGAME_MAINOBJ) && !SCRIPT_FIND(Animation, kPlugin, me)) mIdle = true;
    }

protected:
    // The instructions entity resets hits, width and centre once per attempt. The main object
    // works out the ingredient name (beef, chicken, pork or shrimp) from the held ingredient and
    // shows its "Off" animation. The name is used to build every later animation name.
    void instructionStep() override {
        if (has(MINIGAME_INSTRUCTIONS)) {
            if (setupPending) {
                hitCount = 0;
                zoneWidth = startWidth;
                drawCentre();
                ScriptSupport::changeAnimation(kPlugin, mainObject, ingredientName + "Off");
            }
            setupPending = false;
        }
        if (has(MINIGAME_MAINOBJ)) {
            ingredientName = CookingFrame::heldIngredientName(
                {{INGREDIENTS_BEEF, "beef"}, {INGREDIENTS_CHICKEN, "chicken"}, {INGREDIENTS_PORK, "pork"},
                 {INGREDIENTS_SHRIMP, "shrimp"}},
                ingredientName);
            ScriptSupport::changeAnimation(kPlugin, getOwner(), ingredientName + "Off");
        }
    }

    // Space is handled before the machine updates, so a press is judged against the value drawn on
    // the previous step. The marker moves only while playState is 0, so it stops after the third
    // hit or a miss.
    void playStep() override {
        const float cell = EngineSys::CellSize();
        if (has(MINIGAME_SLIDER) && mMachine) {
            if (InputSys::isKeyTriggered(kSpace)) pressSpace();
            if (frame().playState == 0) {
                mMachine->Update();
                ECS.getComponent<Transform>(getOwner()).mPosition.x =
                    (cell * frame().barScale * frame().sliderValue + sliderStartX) / cell;
            }
            runClock([] {});
        }
        if (has(MINIGAME_BARRANGE)) {
            Transform& t = ECS.getComponent<Transform>(getOwner());
            // The zone uses the same value-to-cell mapping as the marker, and its width is scaled
            // by barScale. Example: barScale 4 and width 0.2 give a scale.x of 0.8.
            t.mPosition.x = (cell * frame().barScale * zoneCentre + sliderStartX) / cell;
            t.mScale.x = frame().barScale * zoneWidth;
        }
        if (has(MINIGAME_MAINOBJ)) {
            Animation& a = ECS.getComponent<Animation>(getOwner());
            const std::string current = ScriptSupport::currentAnimation(getOwner());
            // These frame checks compare exact frame numbers. After hit 1 the animation returns to
            // "Off" at frame 2; after hit 2 it moves to "Up" at frame 4.
            if (current == ingredientName + "1" && a.mFrameX == 2.0f) a.ChangeAnimation(ingredientName + "Off");
            if (current == ingredientName + "2" && a.mFrameX == 4.0f) a.ChangeAnimation(ingredientName + "Up");
            ScriptSupport::postSound(getOwner(), "audio_deep_fryer");
        }
    }

    // Only the slider entity runs this. A lamp whose "Run" animation has reached frame 11 switches
    // to "On".
    void afterStep() override {
        if (!has(MINIGAME_SLIDER)) return;
        for (std::size_t i = 0; i < lampCount; ++i) {
            if (ScriptSupport::currentAnimation(lamps[i]) == "Run" && ECS.getComponent<Animation>(lamps[i]).mFrameX == 11.0f) {
                ECS.getComponent<Animation>(lamps[i]).ChangeAnimation("On");
            }
        }
    }

    // Turns every lamp off and sets setupPending, so the next instruction step resets the zone and
    // hit count.
    void endAttempt() override {
        for (std::size_t i = 0; i < lampCount; ++i) lampTo(i, "Off");
        setupPending = true;
    }

private:
    // Both bounds are inclusive. With centre 0.5 and width 0.2, a value of 0.6 hits. The first hit
    // narrows the zone to width2, the second to width3, and the third keeps width3 but ends the
    // attempt. In the tutorial a miss changes nothing. A miss with zero hits shows nothing.
    void pressSpace() {
        const float v = frame().sliderValue;
        if (zoneCentre - zoneWidth / 2.0f <= v && v <= zoneCentre + zoneWidth / 2.0f) {
            if (hitCount == 0) zoneWidth = width2;
            else if (hitCount == 1) zoneWidth = width3;
            drawCentre();
            ++hitCount;
            ScriptSupport::postSound(getOwner(), "hit");
        } else if (!GSMSys::CheckCurr(GS_TUTORIAL)) {
            frame().playState = 2;
        }
        // Show the hit count, after a hit or a miss alike.
        if (hitCount == 1) {
            ScriptSupport::changeAnimation(kPlugin, mainObject, ingredientName + "1");
            lampTo(0, "Run");
        } else if (hitCount == 2) {
            ScriptSupport::changeAnimation(kPlugin, mainObject, ingredientName + "2");
            lampTo(1, "Run");
        } else if (hitCount == 3) {
            frame().playState = 1;
            ScriptSupport::changeAnimation(kPlugin, mainObject, ingredientName + "3");
            lampTo(2, "Run");
        }
    }
};

}  // namespace

// The exported factory gives each entity its own Sizzlepan, but all of them share the
// namespace-level state above.
extern "C" OMBRELUNE_API BaseScript* create(unsigned owner) {
    return new Sizzlepan(owner);
}
