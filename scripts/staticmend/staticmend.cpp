// The glitches of the cooking levels: the glitch level rises over time, and
// the glitch-fixing minigame (typing the keys shown on a row of tiles) brings
// it back down. Past level 5 the level is lost.
#include <algorithm>
#include <queue>
#include <string>
#include <vector>

#include "core/startup/engine_sys.h"
#include "core/api/export.h"
#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "core/gsm/gsm_sys.h"
#include "core/input/input_sys.h"
#include "core/message/message_sys.h"
#include "fixing_tuning.h"
#include "gameplay/scripting/base_script.h"
#include "render/assets/asset_manager_sys.h"
#include "render/camera/camera_sys.h"
#include "render/graphics/graphics_sys.h"
#include "render/text/font_sys.h"
#include "shared/script_support.h"
#include "tile_placement.h"

namespace {

constexpr const char* kPlugin = "staticmend";
// Under keyCharacter's mapping these are 'O' and '0'. setUpAttempt never draws either of them.
constexpr unsigned kKeyO = 14;
constexpr unsigned kKey0 = 26;
// The opening animation, window pixels: the sinking panel goes down and the
// rising one up by this much, each in its second, so that both stay inside
// the repair's frame. The rising panel starts at this height (from the
// bottom), the sinking one at the middle of the window.
constexpr float kOpeningTravel = 140.0f;
constexpr float kRisingStartY = 400.0f;
constexpr float kSinkingStartY = 540.0f;

// Shared by every object of the plug-in; they start afresh whenever the
// module is loaded.
int playState = 0;
// 0 while an attempt is being played, 1 once it is won, 2 once it is lost. result treats 1 as a
// win.
float playTime = 0.0f;
// Seconds since the result began. The result sound plays during the first second, and the exit
// fade starts after successTimerLimit.
float resultTime = 0.0f;
// Entry (fade to clear, show message) not yet done. endAttempt sets this and the other pending
// flags to true for the next attempt.
bool enterPending = false;
// The exit fade has not been started yet.
bool exitPending = false;
// The opening fade to black has not been started yet.
bool openPending = true;
// The keys and tiles of the attempt have not been drawn yet.
bool newAttempt = true;
// The level a won attempt returns to. It becomes 2 once the level reaches 4, and step closes the
// minigame whenever the level equals it.
unsigned baseGlitchLevel = 0;
// Seconds since the last rise. Once it exceeds glitchTime, raiseLevel runs and sets it back to 0.
double glitchTimer = 0.0;
// Lockout in seconds after a lost attempt, starting at 5. The progress bar's crop is 1 −
// cooldown·0.125, so 5 gives 0.375 and 0 gives 1.
float fixCooldown = 0.0f;
// One clock shared by both panels: the sinking panel owns 0 to 1, the rising one 1 to 2.
float introTime = 0.0f;
// The index of the tile that is due. It also sets the click sound's number.
int currentGlitch = 0;
// Seconds until the next random noise during play.
float noiseTime = 0.0f;
// The display asked for the first noise interval. It is drawn when the
// attempt first counts it down: the display's Init may run before the
// controller's has read the tuning's interval.
bool firstNoisePending = false;
// Set on every rise. The glitch source uses it to start the lose screen only once.
bool levelChanged = false;
// The level display still has to show the new level.
bool levelDisplayPending = false;
// Tile entities in Init order. An attempt uses the first n of them.
std::vector<Entity> glitchObjects;
std::vector<Vector2D> glitchPositions;
// Key codes still to be typed; the front one is due.
std::queue<unsigned> keySequence;
// NO_ENTITY until the opening animation has seen the panels.
Entity sliderEntity = NO_ENTITY;
Entity barRangeEntity = NO_ENTITY;
// Read by the OBJECT_UI entity. Until then every role sees the defaults.
FixingTuning tuning;

float frameTime() { return static_cast<float>(g_dt); }
bool inTutorial() { return GSMSys::CheckCurr(GS_TUTORIAL); }
// True when no other game state has been requested, that is, when the next state equals the
// current one.
bool noStateChangePending() { return GSMSys::CheckCurr(GSMSys::tmpNextGS()); }

// 0 to 25 map to letters and 26 to 35 to digits. For example, 3 gives "D" and 29 gives "3".
std::string keyCharacter(unsigned k) {
    return std::string(1, static_cast<char>(k < 26 ? 'A' + k : '0' + (k - 26)));
}

// Posts the level, then the chosen sounds, then resolves the queued InputMessages.
void postLevel(bool riseSound, bool fixSound) {
    ScriptSupport::postInput(MSG_GLITCH_LEVEL, glitchLevel);
    if (riseSound) ScriptSupport::postInput(MSG_GLITCH_LEVEL_SOUND, glitchLevel);
    if (fixSound) ScriptSupport::postInput(MSG_GLITCH_FIX_SOUND);
    MessageSys::Resolve(typeid(InputMessage));
}

// The overlay goes through alphaFor, so a rise to 6 keeps level 5's alpha.
void raiseLevel() {
    CameraSys::SetShake(0.1f, 0.5f);
    glitchLevel += 1;
    if (glitchLevel >= 4) baseGlitchLevel = 2;
    postLevel(true, false);
    glitchTimer = 0.0;
    levelChanged = true;
    levelDisplayPending = true;
    GraphicsSys::GlitchSet(tuning.alphaFor(glitchLevel));
}

// The tile that is due, or NO_ENTITY when the attempt has no tile left.
Entity currentTile() {
    // The bounds check makes a lookup after the last tile, or with no tiles, give NO_ENTITY.
    return currentGlitch >= 0 && static_cast<std::size_t>(currentGlitch) < glitchObjects.size()
               ? glitchObjects[static_cast<std::size_t>(currentGlitch)]
               : NO_ENTITY;
}

// The level is clamped to 1 to 5 first. The count is uniform between the two tuned bounds in
// either order; level 3 by default gives 3 to 5 keys. Keys are drawn from 0 to 35, and O or 0 is
// drawn again. Then the first n tiles are enabled, placed at the drawn positions and given their
// key's animation. Keys are pushed onto keySequence as they stand, so endAttempt must have emptied
// it.
void setUpAttempt() {
    const unsigned level = FixingTuning::attemptLevel(glitchLevel);
    std::mt19937 g = ScriptSupport::clockGenerator();
    const int a = tuning.minNum[level];
    const int b = tuning.maxNum[level];
    std::uniform_int_distribution<int> count(std::min(a, b), std::max(a, b));
    // Never more keys than there are tiles to show them.
    std::size_t n = static_cast<std::size_t>(std::max(count(g), 0));
    if (n > glitchObjects.size()) {
        ScriptSupport::reportOnce(kPlugin, "an attempt asks for more tiles than the panel has; using " +
                                               std::to_string(glitchObjects.size()));
        n = glitchObjects.size();
    }
    std::uniform_int_distribution<unsigned> key(0, 35);
    std::vector<unsigned> keys;
    for (std::size_t i = 0; i < n; ++i) {
        unsigned k = key(g);
        while (k == kKeyO || k == kKey0) k = key(g);
        keys.push_back(k);
        keySequence.push(k);
    }
    glitchPositions = placeTiles(n, TileArea{tuning.minX, tuning.maxX, tuning.minY, tuning.maxY,
                                             tuning.minDistanceOverall, tuning.minDistanceX},
                                 g);
    for (std::size_t i = 0; i < n; ++i) {
        const Entity tile = glitchObjects[i];
        if (Default* d = SCRIPT_FIND(Default, kPlugin, tile)) d->isActive = true;
        if (Transform* t = SCRIPT_FIND(Transform, kPlugin, tile)) t->mPosition = glitchPositions[i];
        ScriptSupport::changeAnimation(kPlugin, tile, keyCharacter(keys[i]));
    }
    newAttempt = false;
}

// Resets the shared attempt state. A win returns the level to its base. A loss raises it by one
// and locks fixing for 5 seconds. Tiles are parked at x 18 with their default scale and turned
// off. The panels go back to their starting heights so the next opening animation starts from
// there, but only panels the animation has already seen.
void endAttempt(Entity display, bool won) {
    playState = 0;
    resultTime = 0.0f;
    currentGlitch = 0;
    playTime = 0.0f;
    glitchTimer = 0.0;
    InstructionShown = false;
    Minigame_Fixing = false;
    newAttempt = enterPending = exitPending = openPending = levelChanged = levelDisplayPending = true;
    if (won) {
        glitchLevel = baseGlitchLevel;
        GraphicsSys::GlitchSet(tuning.alphaFor(glitchLevel));
        postLevel(false, true);
    } else {
        glitchLevel += 1;
        GraphicsSys::GlitchSet(tuning.alphaFor(glitchLevel));
        if (glitchLevel == 4) baseGlitchLevel = 2;
        fixCooldown = 5.0f;
        postLevel(true, false);
    }
    ScriptSupport::changeAnimation(kPlugin, display, "Off");
    ScriptSupport::postInput(MSG_HIDE_MINIGAME_FIX);
    const bool tutorial = inTutorial();
    for (const Entity tile : glitchObjects) {
        if (Transform* t = SCRIPT_FIND(Transform, kPlugin, tile)) {
            t->mPosition.x = 18.0f;
            t->mScale = Vector2D(0.3231f, 0.4f);
        }
        if (Default* d = SCRIPT_FIND(Default, kPlugin, tile)) d->isActive = false;
        if (tutorial) {
            if (Glow* glow = SCRIPT_FIND(Glow, kPlugin, tile)) glow->mIsOn = false;
        }
    }
    introTime = 0.0f;
    const float cell = EngineSys::CellSize();
    if (sliderEntity != NO_ENTITY) {
        if (Transform* t = SCRIPT_FIND(Transform, kPlugin, sliderEntity)) {
            t->mPosition.y = kRisingStartY / cell;
            t->mScale = Vector2D(4.3f, 2.41875f);
        }
    }
    if (barRangeEntity != NO_ENTITY) {
        if (Transform* t = SCRIPT_FIND(Transform, kPlugin, barRangeEntity)) t->mPosition.y = kSinkingStartY / cell;
    }
    keySequence = {};
    glitchPositions.clear();
    std::mt19937 g = ScriptSupport::clockGenerator();
    noiseTime = 1.0f + 2.0f * ScriptSupport::unit(g);
    firstNoisePending = false;
}

// "00:07" style: whole seconds left, rounded up; "00:00" once time is up.
std::string countdownText(float limit, float played) {
    // Example: limit 10 and 2.3 played give int(7.7) + 1 = 8, so "00:08". Two digits stay as they
    // are, as in "00:10".
    const std::string digits =
        played > limit ? std::string("0") : std::to_string(static_cast<int>(limit - played) + 1);
    return (digits.size() == 1 ? "00:0" : "00:") + digits;
}

class Staticmend : public BaseScript {
public:
    explicit Staticmend(unsigned owner) : BaseScript(owner) {}

    // Every Init sets the shared level state back to 0. Each role then does its own setup: the
    // controller reads the tuning, a tile registers only if it has Default and Transform, and the
    // level display asks for a first noise interval. Any role whose owner lacks a component that
    // role reads is marked idle.
    void Init() override {
        FixingAnimOngoing = levelChanged = levelDisplayPending = false;
        baseGlitchLevel = 0;
        glitchLevel = 0;
        glitchTimer = 0.0;
        introTime = 0.0f;
        currentGlitch = 0;
        enterPending = exitPending = openPending = true;
        const Entity me = getOwner();
        mFlags = ScriptSupport::flagsOf(kPlugin, me);
        if (has(OBJECT_UI)) {
            tuning.read();
        } else if (has(GLITCH)) {
        } else if (has(MINIGAME_MAINOBJ)) {
            if (SCRIPT_FIND(Default, kPlugin, me) && SCRIPT_FIND(Transform, kPlugin, me)) glitchObjects.push_back(me);
        } else if (has(MINIGAME_SUBOBJS)) {
            firstNoisePending = true;
        }
        GraphicsSys::GlitchSet(tuning.alphaFor(glitchLevel));
        // What each role reads of its owner.
        if (has(MINIGAME_PROGRESS) && !SCRIPT_FIND(Crop, kPlugin, me)) mIdle = true;
        if ((has(MINIGAME_BARRANGE) || has(MINIGAME_SLIDER)) && !SCRIPT_FIND(Transform, kPlugin, me)) mIdle = true;
        if (has(MINIGAME_SUBOBJS) && !has(GLITCH) && !SCRIPT_FIND(Animation, kPlugin, me)) mIdle = true;
    }

    // Idle entities do nothing. Pausing stops step, but the controller still updates its frame, so
    // the frame hides while paused.
    void Update() override {
        if (mIdle) return;
        if (!GamePause) step();
        // The controller is the countdown's frame: it shows only while the
        // countdown is written on it.
        if (has(OBJECT_UI) && Minigame_Fixing) showFrame(countdownDue());
    }

    // The owner is deleted, so nothing may touch this object afterwards. Any entity's Terminate
    // empties the shared tile lists for all of them.
    void Terminate() override {
        glitchObjects.clear();
        glitchPositions.clear();
        delete this;
    }

private:
    void step() {
        // At the base level there is nothing to fix, so the minigame closes itself.
        if (glitchLevel == baseGlitchLevel) Minigame_Fixing = false;
        if (has(MINIGAME_PROGRESS)) ECS.getComponent<Crop>(getOwner()).mCropValue = 1.0f - fixCooldown * 0.125f;
        if (!Minigame_Fixing) {
            // The idle work runs only when no other minigame is open.
            if (!Minigame_Chopping && !Minigame_Boiling && !Minigame_Frying) idleStep();
            return;
        }
        minigameStep();
    }

    bool has(unsigned long long flag) const { return checkFlag(mFlags, flag); }

    // The countdown is written while an attempt is played: the panel open,
    // its instructions put away, nothing decided yet, the game not paused.
    static bool countdownDue() {
        return !GamePause && !enterPending && InstructionShown && playState == 0 && fixCooldown <= 0.0f;
    }

    void showFrame(bool on) {
        if (Default* d = SCRIPT_FIND(Default, kPlugin, getOwner())) d->isActive = on;
    }

    // The level display keeps its frame timer when it changes to the animation named after the
    // level, so the animation goes on rather than restarting.
    void idleStep() {
        if (has(GLITCH)) {
            glitchSourceIdle();
        } else if (has(MINIGAME_SUBOBJS) && levelDisplayPending) {
            Animation& a = ECS.getComponent<Animation>(getOwner());
            const float timer = a.mFrameTimer;
            a.ChangeAnimation(std::to_string(glitchLevel));
            a.mFrameTimer = timer;
            levelDisplayPending = false;
        }
    }

    // The cooldown is kept at 0 or above. Above level 5 the lose screen is asked for once, through
    // levelChanged. The rise timer stops in the tutorial and in cheat mode; in the tutorial,
    // levels 1 and 4 rise at once instead. The hum's volume is 0.5 per level here and 0.7 while
    // fixing.
    void glitchSourceIdle() {
        fixCooldown -= frameTime();
        if (fixCooldown < 0.0f) fixCooldown = 0.0f;
        if (glitchLevel > 5) {
            if (levelChanged) {
                GraphicsSys::GlitchToBlack(0.25f);
                GSMSys::tmpNextGS() = GS_GLITCHLOSESCREEN;
                levelChanged = false;
            }
            return;
        }
        const bool tutorial = inTutorial();
        if (!tutorial && !cheatMode) glitchTimer += g_dt;
        if (tutorial && (glitchLevel == 1 || glitchLevel == 4)) raiseLevel();
        if (glitchTimer > tuning.glitchTime) raiseLevel();
        if (glitchLevel == 0) {
            ScriptSupport::postStopSound(getOwner(), "audio_level3_glitchbackgroundnoise");
        } else {
            setGlitchVolume(static_cast<float>(glitchLevel) * 0.5f);
            ScriptSupport::postSound(getOwner(), "glitchsound");
        }
    }

    void setGlitchVolume(float volume) {
        // The volume changes only when the owner has a Sound component with a "glitchsound" entry.
        if (!ECS.checkCompExist<Sound>(getOwner())) return;
        auto& sounds = ECS.getComponent<Sound>(getOwner()).mSoundList;
        if (const auto found = sounds.find("glitchsound"); found != sounds.end()) found->second.mVolume = volume;
    }

    void minigameStep() {
        // 1. Locked out after a lost attempt: close at once.
        if (fixCooldown > 0.0f) {
            ScriptSupport::postInput(MSG_HIDE_INSTRUCTIONS);
            Minigame_Fixing = false;
            ScriptSupport::postInput(MSG_CLOSE_MINIGAME_FIX);
            return;
        }
        // 2. The glitch hum, or the opening fade.
        if (has(GLITCH)) {
            setGlitchVolume(static_cast<float>(glitchLevel) * 0.7f);
            ScriptSupport::postSound(getOwner(), "glitchsound");
        } else if (openPending) {
            FixingAnimOngoing = true;
            GraphicsSys::FadeToBlack(0.25f);
            openPending = false;
        }
        // 3. Entry, once the fade to black has finished.
        if (enterPending && noStateChangePending() && GraphicsSys::FadeComplete()) {
            GraphicsSys::FadeToClear(0.25f);
            ScriptSupport::postInput(MSG_SHOW_MINIGAME_FIX);
            enterPending = false;
        } else {
            openingAnimation();
        }
        // 5. Nothing more until the instructions are dismissed.
        if (!InstructionShown) return;
        // 6. Cheat: won at once. 7. Play.
        if (cheatMode) {
            playState = 1;
        } else if (playState == 0) {
            if (noStateChangePending()) GraphicsSys::FadeComplete();
            if (has(OBJECT_UI)) play();
        }
        // 8. Result.
        if (playState != 0 && has(MINIGAME_PASSFAIL)) result();
        // 9. Countdown.
        if (has(OBJECT_UI) && countdownDue()) {
            // The countdown uses the same clamped level as the attempt's time limit.
            const float limit = tuning.time[FixingTuning::attemptLevel(glitchLevel)];
            FontSys::AddToQueue(countdownText(limit, playTime), 1541, 123,
                                Vec3(0.63529414f, 0.047058824f, 0.015686274f), 70,
                                AssetManagerSys::FontPath()["E1234"], 1);
        }
    }

    // The panels slide in: one sinks during the first second, the other
    // rises and grows during the second.
    void openingAnimation() {
        // The rising panel goes from 400 to 540 px and the sinking one from 540 to 400, so they
        // swap heights. Because of frame overshoot the heights are only approximate. From
        // endAttempt's scale of 4.3 by 2.41875, the rising panel grows to about 8.1 by 4.556.
        if (InstructionShown) return;
        const float dt = frameTime();
        const float cell = EngineSys::CellSize();
        if (has(MINIGAME_BARRANGE) && introTime < 1.0f) {
            barRangeEntity = getOwner();
            introTime += dt;
            ECS.getComponent<Transform>(getOwner()).mPosition.y -= dt * kOpeningTravel / cell;
        }
        // At exactly 1.0 the rising panel takes over.
        if (has(MINIGAME_SLIDER) && introTime >= 1.0f) {
            sliderEntity = getOwner();
            introTime += dt;
            if (introTime <= 2.0f) {
                Transform& t = ECS.getComponent<Transform>(getOwner());
                t.mPosition.y += dt * kOpeningTravel / cell;
                t.mScale.x += dt * 3.8000002f;
                t.mScale.y += dt * 2.1374998f;
            } else {
                FixingAnimOngoing = false;
            }
        }
    }

    // The controller's play step.
    void play() {
        // A press of the due key shows its "Click" animation. Releasing the due key pops it, hides
        // the tile and plays a sound named 1 to 8, capped at 8. Releasing any other key from 0 to
        // 35 loses the attempt outside the tutorial. An empty queue is checked after the time
        // limit, so finishing on the same step still wins. The warning plays during the last 3
        // seconds.
        if (newAttempt) setUpAttempt();
        const bool tutorial = inTutorial();
        if (tutorial) {
            if (Entity tile = currentTile(); tile != NO_ENTITY) {
                if (Glow* glow = SCRIPT_FIND(Glow, kPlugin, tile)) glow->mIsOn = true;
            }
        }
        for (unsigned k = 0; k <= 35; ++k) {
            if (InputSys::isKeyTriggered(k) && !keySequence.empty() && keySequence.front() == k) {
                const Entity tile = currentTile();
                ScriptSupport::changeAnimation(kPlugin, tile, keyCharacter(k) + "Click");
                ScriptSupport::postSound(tile, "Click");
            }
            if (InputSys::isKeyReleased(k)) {
                if (!keySequence.empty() && keySequence.front() == k) {
                    keySequence.pop();
                    const Entity tile = currentTile();
                    if (Default* d = SCRIPT_FIND(Default, kPlugin, tile)) d->isActive = false;
                    ScriptSupport::postSound(tile, std::to_string(std::min(currentGlitch + 1, 8)));
                    ++currentGlitch;
                } else if (!tutorial) {
                    playState = 2;
                }
            }
        }
        const float limit = tuning.time[FixingTuning::attemptLevel(glitchLevel)];
        playTime += frameTime();
        if (!tutorial && playTime > limit) playState = 2;
        if (keySequence.empty()) playState = 1;
        if (!tutorial && playTime > limit - 3.0f) ScriptSupport::postSound(getOwner(), "audio_glitch_timer");
        if (firstNoisePending) {
            std::mt19937 g = ScriptSupport::clockGenerator();
            noiseTime = ScriptSupport::between(g, tuning.soundMin, tuning.soundMax);
            firstNoisePending = false;
        }
        noiseTime -= frameTime();
        if (noiseTime < 0.0f) {
            std::mt19937 g = ScriptSupport::clockGenerator();
            noiseTime = ScriptSupport::between(g, tuning.soundMin, tuning.soundMax);
            // The sound name is always "1", "2" or "3", because %3 gives 0 to 2 and 1 is added.
            ScriptSupport::postSound(getOwner(), std::to_string(1 + static_cast<int>(ScriptSupport::unit(g) * 3.0f) % 3));
        }
    }

    // The result display's work until the exit fade has finished.
    void result() {
        // playState 1 means a win. The exit fade starts only once, after successTimerLimit.
        // endAttempt runs on a step where FadeComplete is true; until then the "Success" or
        // "Failure" animation is posted.
        const bool won = playState == 1;
        resultTime += frameTime();
        if (resultTime < 1.0f) ScriptSupport::postSound(getOwner(), won ? "passsound" : "failsound");
        if (GraphicsSys::FadeComplete()) {
            endAttempt(getOwner(), won);
        } else {
            ScriptSupport::postAnimation(getOwner(), won ? "Success" : "Failure");
        }
        if (resultTime > tuning.successTimerLimit && exitPending) {
            GraphicsSys::FadeToBlack(0.25f);
            exitPending = false;
            ScriptSupport::postSound(getOwner(), "exitminigame");
        }
    }

    // The owner's flag bits, taken in Init. Every role test goes through has.
    unsigned long long mFlags = 0;
    // Set in Init when a role's component is missing. Update then returns at once.
    bool mIdle = false;
};

}  // namespace

// The exported factory gives each entity its own Staticmend. All of them share the namespace-level
// state.
extern "C" OMBRELUNE_API BaseScript* create(unsigned owner) {
    return new Staticmend(owner);
}
