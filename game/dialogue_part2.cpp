// GS_DIALOGUEPART2: the conversation between the two cooking levels. At line
// 10 it fades to black and back before going on; it leaves for level 2.
#include "core/ecs/coordinator.h"
#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "core/gsm/gsm_sys.h"
#include "core/input/input_sys.h"
#include "dialogue_scene.h"
#include "game_loop.h"
#include "game_states.h"
#include "gameplay/animation/animation_sys.h"
#include "render/assets/asset_manager_sys.h"
#include "render/dialogue/dialogue_sys.h"
#include "render/graphics/graphics_sys.h"
#include "render/sound/sound_sys.h"
#include "render/text/font_sys.h"

namespace {

constexpr unsigned char kScene = GS_DIALOGUEPART2;
constexpr unsigned kEnter = 49;
constexpr unsigned kAlt = 44;
constexpr unsigned kShift = 42;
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

}  // namespace

void DialoguePart2Load() { AssetManagerSys::Init(scenePath(kScene, "Assets")); }

void DialoguePart2Init() {
    midFadePending = true;
    canAdvance = true;
    leaveArmed = true;
    sceneReady = false;

    if (!openDialogueScene(kScene, MSG_MOUSE_INPUT, COOKING_FRIED, COOKING_SLICED, progress, cast)) return;
    sceneReady = true;
    startDialogueScene(cast, 2);
}

void DialoguePart2Update() {
    if (!sceneReady) return;
    if (InputSys::isKeyTriggered(kEnter) && InputSys::isKeyPressed(kAlt)) {
        GraphicsSys::FullScreenMode();
    }
    const bool advanceInput = InputSys::isKeyReleased(kEnter) || InputSys::isMouseReleased(0);

    if (!DialogueSys::isEnd()) {
        // Once line 10 is shown, input stops advancing and fades to black.
        if (progress.lineCount == kMidFadeLine && progress.lineShown) {
            canAdvance = false;
        }
        if (FontSys::TypewriterChecker(progress.currentLine, kDialogueTypeSpeed) && canAdvance &&
            !progress.lineShown) {
            progress.lineShown = true;
        }
        if (advanceInput && canAdvance) {
            advanceDialogue(progress, FontSys::TypewriterChecker(progress.currentLine, kDialogueTypeSpeed),
                            dialogueEffects(cast));
        }
        if (!canAdvance && advanceInput && !GraphicsSys::isFading(kAnyFade) && progress.lineCount == kMidFadeLine) {
            GraphicsSys::FadeToBlack(0.75f);
        }
    }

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

    stepOverlay(progress, 15, 15, g_dt, ECS.getComponent<Transform>(cast.overlay).mScale,
                ECS.getComponent<Render>(cast.overlay).mAlpha);

    if (DialogueSys::isEnd() || InputSys::isKeyReleased(kShift)) {
        progress.lineCount = 0;
        progress.overlayTimer = 0.0f;
        midFadePending = true;
        SoundSys::stopDialogueSounds();
        if (leaveArmed) {
            GSMSys::tmpNextGS() = GS_LEVEL2;
            GraphicsSys::FadeToBlack(0.25f);
            leaveArmed = false;
        }
    }

    if (GraphicsSys::FadeComplete()) {
        GSMSys::GSNextLevel(GSMSys::tmpNextGS());
    }
    SoundSys::Update();
}

void DialoguePart2Draw() {
    clearWindow();
    if (!sceneReady) return;
    AnimationSys::Update();
    GraphicsSys::Update();
    FontSys::setAlignment(1);
    drawDialogueText(progress);
}
