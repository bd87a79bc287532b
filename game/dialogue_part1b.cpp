// GS_DIALOGUEPART1B: the conversation before the first cooking level. It
// leaves for level 1 at its end or when Shift is pressed and released here.

#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "core/input/input_sys.h"
#include "dialogue_scene.h"
#include "game_loop.h"
#include "game_states.h"
#include "render/dialogue/dialogue_sys.h"

namespace {

constexpr unsigned char kScene = GS_DIALOGUEPART1B;

DialogueProgress progress;
DialogueCast cast;
// Shift went down during this visit: a Shift still held from the state
// before does not skip this one.
bool shiftArmed = false;
bool leaveArmed = false;
bool sceneReady = false;

}  // namespace

void DialoguePart1BLoad() { loadDialogueAssets(kScene); }

void DialoguePart1BInit() {
    GamePause = false;
    shiftArmed = false;
    leaveArmed = true;
    sceneReady = beginDialogueScene(kScene, MSG_SHOW_MINIGAME_FIX, COOKING_FRIED, COOKING_SLICED, 1, progress, cast);
}

void DialoguePart1BUpdate() {
    if (!sceneReady) return;
    openDialogueFrame();
    advanceOnInput(progress, cast);
    stepCastOverlay(progress, cast, 10, 10);

    if (InputSys::isKeyTriggered(kDialogueShiftKey)) {
        shiftArmed = true;
    }
    if (DialogueSys::isEnd() || (InputSys::isKeyReleased(kDialogueShiftKey) && shiftArmed)) {
        endDialogueLines(progress);
        shiftArmed = false;
        if (leaveArmed) {
            leaveDialogue(GS_LEVEL1, true);
            leaveArmed = false;
        }
    }

    followCompletedFade();
    closeDialogueFrame(false);
}

void DialoguePart1BDraw() {
    clearWindow();
    if (!sceneReady) return;
    drawDialogueFrame(progress);
}
