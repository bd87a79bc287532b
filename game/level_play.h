#pragma once

#include <queue>
#include <string>

#include "core/ecs/components/animation.h"
#include "core/ecs/ecs_types.h"

// The cooking levels' shared play: both levels run these steps, each on the
// statics of its own source file and with its own settings.

// What differs between the two levels.
struct LevelConfig {
    unsigned char sceneId;
    // State after the closing dance or the skip code, and its transition.
    unsigned char nextState;
    bool glitchToNext;
    // Whether the qel loss also fades the music out.
    bool fadeMusicOnQelLoss;
    // Column of "dance3" at which "dance4" takes over.
    float dance4Frame;
    // Level 2 resets levelActive and isDancing first and fades the sound in
    // before the music starts.
    bool earlyResetAndFadeFirst;
};

// One level's statics.
struct LevelStatics {
    Entity levelPlayer = NO_ENTITY;
    bool levelActive = true;
    bool danceTimerRunning = false;
    float danceTimer = 0.0f;
    // Set when the closing dance has started its transition; the dance can
    // keep showing "dance3" afterwards and must not start it again.
    bool danceTransitionStarted = false;
    // Seconds the cross mark of a refused action has been up.
    float crossMarkShownFor = 0.0f;
    std::queue<char> cheatInput;
    std::queue<char> skipInput;
};

inline constexpr const char* kCheatModeCode = "plumtreeharvests";
inline constexpr const char* kSkipLevelCode = "gowonky";

namespace LevelPlay {

void Load(const LevelConfig& config);
void Init(LevelStatics& s, const LevelConfig& config);
void Update(LevelStatics& s, const LevelConfig& config);
void Draw(LevelStatics& s, const LevelConfig& config);
void Free();

// The last living entity (in living-set order) whose Logic has OBJECT_PLAYER,
// or NO_ENTITY.
Entity FindPlayer();

// Refuses a scene without a player: one error line naming the file, and the
// game goes back to the main menu. Returns true when the scene was refused.
bool RefuseWithoutPlayer(Entity player, const std::string& entityFile);

// A frame's animation step: while paused only the pause panel's entities
// (the MSG_PAUSE subscribers) animate, and if that unpaused the game the
// whole scene animates too; then the draw order follows the entities' y.
void AnimateFrame();

// The dance chain on the player's animation: "dance1" and "dance2" each give
// way at their last column, "dance3" runs the end-of-dance timer (once per
// visit) and gives way to "dance4" at `dance4Frame`.
void DanceChain(Animation& animation, LevelStatics& s, float dance4Frame);

// Adds dt to a running dance timer; true once the timer has run 1.5 s, which
// is when the level's transition starts (the timer then stops for good).
bool DanceTimerDue(LevelStatics& s, float dt);

// How long the cross mark of a refused action stays up.
inline constexpr float kCrossMarkSeconds = 1.0f;

// Hides the cross mark (the entities that show on MSG_SHOW_XMARK) once it
// has been up kCrossMarkSeconds since the latest refusal; `shownFor` holds
// that time between frames. A refusal shows the cross and asks it for its
// "audio_wrong_interaction" sound, so a request still waiting for the sound
// system marks a new refusal and starts the time again: call this after the
// frame's sound messages are resolved and before the sound system runs.
void CrossMarkStep(float& shownFor, float dt);

// Debug lines are drawn two pixels wide where the GL context allows it. A
// forward-compatible core context (the engine's window) refuses any width
// above one with GL_INVALID_VALUE, so there the width is left at one.
void WideLines();

}  // namespace LevelPlay
