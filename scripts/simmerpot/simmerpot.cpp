// The boiling minigame: press Space while the bouncing marker is inside the
// zone labelled with the heat asked for, until the heat sequence is done.
#include <algorithm>
#include <array>
#include <deque>
#include <string>

#include "core/startup/engine_sys.h"
#include "core/api/export.h"
#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "core/gsm/gsm_sys.h"
#include "core/input/input_sys.h"
#include "heat_zones.h"
#include "render/assets/asset_manager_sys.h"
#include "render/text/font_sys.h"
#include "shared/cooking_frame.h"
#include "shared/script_support.h"
#include "shared/tuning_reader.h"

using namespace Boiling_Minigame;

namespace {

constexpr const char* kPlugin = "simmerpot";
// The marker rises at "SliderDecrementSpd" and falls at "SliderIncrementSpd",
// the reverse of the frying keys; 0.8 per second without them.
constexpr CookingFrame::BounceSpeeds kMarkerSpeeds{"boiling", "SliderDecrementSpd", "SliderIncrementSpd", 0.8f};
constexpr unsigned kSpace = 45;
// Heats asked for when the tuning file gives none, or fewer than one.
constexpr int kDefaultHeats = 3;

// A list of at most three panel entities, in Init order.
struct Three {
    // Slots past count keep NO_ENTITY. Each ignored entity is reported once, because its number is
    // part of the problem text.
    std::array<Entity, 3> e{NO_ENTITY, NO_ENTITY, NO_ENTITY};
    std::size_t count = 0;
    void add(Entity owner) {
        if (count < e.size()) {
            e[count++] = owner;
        } else {
            ScriptSupport::reportOnce(kPlugin, "more than three entities of one role; entity " +
                                                   std::to_string(owner) + " ignored");
        }
    }
};

// The minigame's values besides the frame's; they start afresh whenever the
// module is loaded.
float minibarWidth = 0.1f;
// Every object of the plug-in writes these. Zone placement and the heat sequence are rebuilt at
// each setup and again after each hit.
std::array<HeatZone, 3> heatZones{};
// The heats still asked for. While the sequence is non-empty, its front equals currentHeat.
std::deque<std::uint32_t> heatSequence;
std::uint32_t currentHeat = 0;
int numOfHeat = 0;
Three zoneEntities;
Three labelEntities;
Three progressEntities;
float sliderStartX = 0.0f;
int heatTextX = 0;
int heatTextY = 0;
// Stays true until the instructions object runs setUpAttempt. endAttempt sets it again, so the
// next attempt is laid out afresh.
bool setupPending = true;
int timeTextX = 0;
int timeTextY = 0;

// Both stop sounds name the same cooking sound, and neither result makes the pass/fail object
// tick.
const CookingFrame::Minigame kBoiling{kPlugin,
                                      &Minigame_Boiling,
                                      MSG_SHOW_MINIGAME_BOIL,
                                      MSG_HIDE_MINIGAME_BOIL,
                                      static_cast<std::uint32_t>(COOKING_BOILED),
                                      1.0f,
                                      "audio_boiling_minigame",
                                      "audio_boiling_minigame",
                                      false,
                                      false};

CookingFrame::Attempt& frame() { return CookingFrame::attempt(); }

// Makes a new device-seeded generator on each call. The tuning width is clamped first, so
// minibar_width 0.3 becomes 0.24 and 0 becomes 0.1.
void placeZones() {
    std::mt19937 g = ScriptSupport::deviceGenerator();
    RandomizeHeatZones(heatZones, usableZoneWidth(minibarWidth), g);
}

void buildHeatSequence() {
    heatSequence.clear();
    // numOfHeat 5 gives 1, 2, 3, 1, 2 before the shuffle. A count under 1 falls back to 3, so
    // front() always has an element.
    const int count = numOfHeat >= 1 ? numOfHeat : kDefaultHeats;
    for (int i = 0; i < count; ++i) heatSequence.push_back(static_cast<std::uint32_t>(i % 3 + 1));
    std::mt19937 g = ScriptSupport::deviceGenerator();
    std::shuffle(heatSequence.begin(), heatSequence.end(), g);
    currentHeat = heatSequence.front();
}

// Zone entity i to its zone's place along the track.
void moveZone(std::size_t i) {
    if (i >= zoneEntities.count) return;
    if (Transform* t = SCRIPT_FIND(Transform, kPlugin, zoneEntities.e[i])) {
        const float cell = EngineSys::CellSize();
        // Uses the same formula as the slider's x in playStep, so a marker at value v stands over
        // the zone whose centre is v. With barScale 10, a zone [0.3, 0.4] lands at 3.5 +
        // sliderStartX / cell. Until the track and slider objects set barScale and sliderStartX,
        // both are 0.
        t->mPosition.x =
            (cell * ((heatZones[i].start + heatZones[i].end) * 0.5f * frame().barScale) + sliderStartX) / cell;
    }
}

void showLabel(std::size_t i) {
    if (i < labelEntities.count) {
        ScriptSupport::changeAnimation(kPlugin, labelEntities.e[i], std::to_string(heatZones[i].level));
    }
}

// The heat displays: the next heats in order, "0" where none is left.
void showHeats() {
    for (std::size_t k = 0; k < progressEntities.count; ++k) {
        // With the sequence {2, 3} and three displays, they show 2, 3 and 0.
        const std::string name = k < heatSequence.size() ? std::to_string(heatSequence[k]) : "0";
        ScriptSupport::changeAnimation(kPlugin, progressEntities.e[k], name);
    }
}

void setUpAttempt() {
    placeZones();
    buildHeatSequence();
    const float w = usableZoneWidth(minibarWidth);
    for (std::size_t i = 0; i < 3; ++i) {
        moveZone(i);
        if (i < zoneEntities.count) {
            // The zone's width is scaled by the same barScale as its position along the track.
            if (Transform* t = SCRIPT_FIND(Transform, kPlugin, zoneEntities.e[i])) t->mScale.x = w * frame().barScale;
        }
        if (i < labelEntities.count && i < zoneEntities.count) {
            Transform* label = SCRIPT_FIND(Transform, kPlugin, labelEntities.e[i]);
            const Transform* zone = SCRIPT_FIND(Transform, kPlugin, zoneEntities.e[i]);
            if (label && zone) {
                // Parents the label to its zone and keeps the label's present height above the
                // zone as its vertical attach offset.
                label->mIsAttached = true;
                label->mParent = zoneEntities.e[i];
                label->mAttachOffset.y = label->mPosition.y - zone->mPosition.y;
            }
        }
        showLabel(i);
    }
    showHeats();
    setupPending = false;
}

class Simmerpot : public CookingFrame::Script {
public:
    explicit Simmerpot(unsigned owner) : Script(owner, kBoiling) {}

    void Init() override {
        initFrame();
        const Entity me = getOwner();
        if (has(MINIGAME_BARRANGE)) {
            zoneEntities.add(me);
            // Each zone object reads these keys into the same shared values, so the file is parsed
            // once per zone object. A key that fails keeps the value set above; a TimeLimit left
            // at 0 is replaced by effectiveTimeLimit.
            Tuning::ReadKeys("boiling", {Tuning::number("minibar_width", minibarWidth),
                                         Tuning::integer("timeTextX", timeTextX),
                                         Tuning::integer("timeTextY", timeTextY),
                                         Tuning::integer("HeatLvlTxtX", heatTextX),
                                         Tuning::integer("HeatLvlTxtY", heatTextY),
                                         Tuning::integer("TimeLimit", frame().timeLimit),
                                         Tuning::integer("SuccessTimerLimit", frame().successTimerLimit),
                                         Tuning::integer("numOfHeat", numOfHeat)});
        }
        if (has(MINIGAME_SUBOBJS)) labelEntities.add(me);
        if (has(MINIGAME_PROGRESS)) progressEntities.add(me);
        // A slider object never computes barScale; only a non-slider object flagged as the whole
        // track does.
        if (has(MINIGAME_SLIDER)) {
            addBouncingSlider(sliderStartX, kMarkerSpeeds);
        } else if (has(MINIGAME_BAROVERALL)) {
            CookingFrame::computeBarScale(kPlugin, me);
        }
    }

protected:
    void instructionStep() override {
        // Only the instructions object lays out the attempt, and only once per attempt.
        if (has(MINIGAME_INSTRUCTIONS) && setupPending) setUpAttempt();
    }

    void playStep() override {
        if (has(MINIGAME_MAINOBJ)) ScriptSupport::postSound(getOwner(), "boil");
        if (!has(MINIGAME_SLIDER) || !mMachine) return;
        // The press is judged before this frame's machine update, so it uses the marker value from
        // the previous update.
        if (InputSys::isKeyTriggered(kSpace)) pressSpace();
        // Once the attempt is won or lost the marker stops moving, but the clock below still runs.
        if (frame().playState == 0) {
            mMachine->Update();
            const float cell = EngineSys::CellSize();
            ECS.getComponent<Transform>(getOwner()).mPosition.x =
                (cell * frame().sliderValue * frame().barScale + sliderStartX) / cell;
        }
        // The number drawn is how many heats remain, not the current heat.
        runClock([] {
            FontSys::AddToQueue(std::to_string(heatSequence.size()), heatTextX, heatTextY, Vec3(0.1f, 0.1f, 0.6f),
                                50, AssetManagerSys::FontPath()["AsepriteFont"], 3);
        });
    }

    void endAttempt() override { setupPending = true; }

private:
    void pressSpace() {
        const float v = frame().sliderValue;
        bool hit = false;
        for (const HeatZone& z : heatZones) {
            // Bounds are inclusive and the level must match, so a marker inside a zone of another
            // heat counts as a miss.
            if (z.start <= v && v <= z.end && z.level == currentHeat) {
                hit = true;
                break;
            }
        }
        if (!hit) {
            // In the tutorial state a miss changes nothing, and the same heat is asked for again.
            if (!GSMSys::CheckCurr(GS_TUTORIAL)) frame().playState = 2;
            return;
        }
        if (!heatSequence.empty()) heatSequence.pop_front();
        // For a sequence {3, 1}, a hit pops 3 and asks for 1; a hit on 1 then empties the sequence
        // and wins.
        if (heatSequence.empty()) {
            frame().playState = 1;
        } else {
            currentHeat = heatSequence.front();
        }
        showHeats();
        // Zones are redrawn and relabelled after every hit, including the winning one. Their width
        // and scale stay as set at setup.
        placeZones();
        for (std::size_t i = 0; i < 3; ++i) {
            moveZone(i);
            showLabel(i);
        }
        ScriptSupport::postSound(getOwner(), "hit");
    }
};

}  // namespace

// The plug-in's entry point: it makes one Simmerpot for each owner entity.
extern "C" OMBRELUNE_API BaseScript* create(unsigned owner) {
    return new Simmerpot(owner);
}
