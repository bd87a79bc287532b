#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/ecs/ecs_types.h"
#include "core/math/vector2d.h"
#include "core/message/message.h"

// What the three dialogue states share: finding the speakers, background and
// overlay of a scene, stepping through the lines on input, the overlay's fade
// and the dialogue text. The stepping and the overlay are kept free of
// drawing and sound so they can be checked on their own.

// Typewriter speed of every dialogue line, in characters a second.
inline constexpr float kDialogueTypeSpeed = 40.0f;
// Text sizes for our "AsepriteFont" face (a pixel face whose letters are wide
// for their height): the name stays inside the box's name tag above the line
// at y 810, the longest line stays inside the box, and the skip hint drawn
// at x 1560 ends inside the window.
inline constexpr int kDialogueNameSize = 56;
inline constexpr int kDialogueLineSize = 48;
inline constexpr int kDialogueHintSize = 24;

// The keys the dialogue states read.
inline constexpr unsigned kDialogueEnterKey = 49;
inline constexpr unsigned kDialogueAltKey = 44;
inline constexpr unsigned kDialogueShiftKey = 42;

// The entities a dialogue scene is made of.
struct DialogueCast {
    Entity left = NO_ENTITY;
    Entity right = NO_ENTITY;
    Entity background = NO_ENTITY;
    Entity overlay = NO_ENTITY;
};

// Where the player is in the dialogue of one visit.
struct DialogueProgress {
    std::string currentLine;
    bool lineShown = false;
    // Lines advanced by the player since init.
    int lineCount = 0;
    // Seconds gathered while the overlay plays.
    float overlayTimer = 0.0f;
};

// What advancing a line makes the state do besides the stepping itself.
struct DialogueEffects {
    std::function<void()> setPictures;
    std::function<void(const std::string& line)> playVoice;
    std::function<void()> stopVoice;
};

// Reads the cast of the scene now in the entity store: the first two
// subscribers of `speakerType` (left is the one further left), the last
// living entity whose Logic carries `backgroundFlag`, and likewise
// `overlayFlag`. Returns false, after one error line naming `sceneFile`, when
// the scene lacks two speakers, the background or the overlay.
bool findDialogueCast(MESSAGE_TYPE speakerType, std::uint64_t backgroundFlag, std::uint64_t overlayFlag,
                      const std::string& sceneFile, DialogueCast& cast);

// Reports a scene the state cannot run, naming its file, and goes back to the
// main menu (pending state too, so the menu's opening fade keeps it there).
void refuseDialogueScene(const std::string& sceneFile, const std::string& reason);

// Starts a visit of the dialogue state `state`: the progress from the first
// line, the font, the dialogue file, the scene's entities, the music, the
// layers and the first line. Returns whether the scene's cast was found (see
// findDialogueCast); the state plays nothing without it.
bool openDialogueScene(unsigned char state, MESSAGE_TYPE speakerType, std::uint64_t backgroundFlag,
                       std::uint64_t overlayFlag, DialogueProgress& progress, DialogueCast& cast);

// The opening of a scene whose cast was found: the first line's pictures, the
// sound's fade-in, the fade from black and the dialogue sounds of `voiceSet`.
void startDialogueScene(const DialogueCast& cast, int voiceSet);

// openDialogueScene, then, when the cast was found, startDialogueScene.
// Returns whether the scene plays.
bool beginDialogueScene(unsigned char state, MESSAGE_TYPE speakerType, std::uint64_t backgroundFlag,
                        std::uint64_t overlayFlag, int voiceSet, DialogueProgress& progress, DialogueCast& cast);

// A dialogue state's load: the assets its scene list names.
void loadDialogueAssets(unsigned char state);

// A press and a release of the left mouse button, each as an input message,
// resolved at once.
void dispatchMouseInput();

// Switches both speakers and the background to the pictures the current line
// names.
void setDialoguePictures(const DialogueCast& cast);

// The voice babble of a line: its length in bytes over 40 seconds.
void playLineVoice(const std::string& line);

// The effects above, bound to the given cast.
DialogueEffects dialogueEffects(const DialogueCast& cast);

// Enter or a click on a line that has not ended: the first shows a line still
// being typed whole (and silences its voice), the next goes to the next line.
// `typedOut` tells whether the typewriter has finished the current line.
void advanceDialogue(DialogueProgress& progress, bool typedOut, const DialogueEffects& effects);

// The overlay grows and fades in for a second, holds for a second, then fades
// out while the line count is between `firstCount` and `lastCount`; above
// `lastCount` it keeps fading every frame.
void stepOverlay(DialogueProgress& progress, int firstCount, int lastCount, double dt, Vector2D& scale,
                 float& alpha);

// Steps through every remaining line.
void skipDialogue();

// Speaker name, the line (typed or whole), the prompts. Nothing once the
// dialogue has ended.
void drawDialogueText(const DialogueProgress& progress);

// --- The steps of a dialogue state's frame ----------------------------------

// Alt+Enter: full screen on or off.
void followFullScreenKey();

// The opening of a frame that runs the scene's buttons: the game unpaused,
// the full-screen key, positions normalised and the mouse messages resolved.
void openDialogueFrame();

// Enter or the left button released this frame.
bool advanceKeyReleased();

// Advances the dialogue when it runs and Enter or the left button was
// released this frame.
void advanceOnInput(DialogueProgress& progress, const DialogueCast& cast);

// The overlay step of the frame on the cast's overlay entity.
void stepCastOverlay(DialogueProgress& progress, const DialogueCast& cast, int firstCount, int lastCount);

// The dialogue is over (ended or skipped): the line count and overlay timer
// start again and the voice stops.
void endDialogueLines(DialogueProgress& progress);

// Starts the way out to `next`: the pending state, a 0.25 s fade to black
// and, with `fadeMusic`, the music's fade-out.
void leaveDialogue(unsigned char next, bool fadeMusic);

// A completed screen fade hands over to the pending state.
void followCompletedFade();

// The closing of a frame begun with openDialogueFrame: positions back to
// pixels and updated, the sound requests resolved when `resolveSounds`, and
// the sound system run.
void closeDialogueFrame(bool resolveSounds);

// The scene and the dialogue text.
void drawDialogueFrame(const DialogueProgress& progress);

// The scene-list path of a state's file role.
std::string scenePath(unsigned char state, const std::string& role);
