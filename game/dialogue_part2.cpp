// GS_DIALOGUEPART2: the conversation between the two cooking levels. At line
// 10 it fades to black and back before going on; it leaves for level 2.
#include "core/flags/type_flags.h"
#include "core/input/input_sys.h"
#include "dialogue_scene.h"
#include "game_loop.h"
#include "game_states.h"
#include "render/dialogue/dialogue_sys.h"
#include "render/graphics/graphics_sys.h"
#include "render/sound/sound_sys.h"
#include "render/text/font_sys.h"

namespace {

constexpr unsigned char kScene = GS_DIALOGUEPART2;
// The line at which the screen goes black and comes back.
constexpr int kMidFadeLine = 10;
// Any of the six screen fades.
constexpr unsigned kAnyFade = 0;

DialogueProgress progress;
DialogueCast cast;
bool leaveArmed = false;
bool canAdvance = false;
bool midFadePending = false;
bool sceneReady = false;

// Lines before the mid-scene fade: once line 10 is shown, input stops
// advancing and starts the fade to black instead.
void advanceOrStartMidFade() {
    const bool advanceInput = advanceKeyReleased();
    const bool typedOut = FontSys::TypewriterChecker(progress.currentLine, kDialogueTypeSpeed);
    if (progress.lineCount == kMidFadeLine && progress.lineShown) {
        canAdvance = false;
    }
    if (typedOut && canAdvance && !progress.lineShown) {
        progress.lineShown = true;
    }
    if (advanceInput && canAdvance) {
        advanceDialogue(progress, typedOut, dialogueEffects(cast));
    }
    if (!canAdvance && advanceInput && !GraphicsSys::isFading(kAnyFade) && progress.lineCount == kMidFadeLine) {
        GraphicsSys::FadeToBlack(0.75f);
    }
}

// Black reached: the next line comes up with the fade back; input returns
// once the screen has cleared.
void followMidFade() {
    if (progress.lineCount == kMidFadeLine && midFadePending && GraphicsSys::FadeComplete()) {
        GraphicsSys::FadeToClear(0.75f);
        DialogueSys::nextLine();
        progress.lineShown = false;
        midFadePending = false;
        setDialoguePictures(cast);
        progress.currentLine = DialogueSys::getLine();
        playLineVoice(progress.currentLine);
        progress.lineCount = kMidFadeLine + 1;
    }
    if (progress.lineCount == kMidFadeLine + 1 && !midFadePending && GraphicsSys::FadeComplete()) {
        canAdvance = true;
    }
}

}  // namespace

void DialoguePart2Load() { loadDialogueAssets(kScene); }

void DialoguePart2Init() {
    midFadePending = true;
    canAdvance = true;
    leaveArmed = true;
    sceneReady = beginDialogueScene(kScene, MSG_MOUSE_INPUT, COOKING_FRIED, COOKING_SLICED, 2, progress, cast);
}

void DialoguePart2Update() {
    if (!sceneReady) return;
    followFullScreenKey();
    if (!DialogueSys::isEnd()) advanceOrStartMidFade();
    followMidFade();
    stepCastOverlay(progress, cast, 15, 15);

    if (DialogueSys::isEnd() || InputSys::isKeyReleased(kDialogueShiftKey)) {
        endDialogueLines(progress);
        midFadePending = true;
        if (leaveArmed) {
            leaveDialogue(GS_LEVEL2, false);
            leaveArmed = false;
        }
    }

    followCompletedFade();
    SoundSys::Update();
}

void DialoguePart2Draw() {
    clearWindow();
    if (!sceneReady) return;
    drawDialogueFrame(progress);
}
