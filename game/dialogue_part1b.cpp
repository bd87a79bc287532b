// GS_DIALOGUEPART1B: the conversation before the first cooking level. It
// leaves for level 1 at its end or when Shift is pressed and released here.

#include "core/ecs/coordinator.h"
#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "core/gsm/gsm_sys.h"
#include "core/input/input_sys.h"
#include "dialogue_scene.h"
#include "game_loop.h"
#include "game_states.h"
#include "gameplay/animation/animation_sys.h"
#include "gameplay/collision/collision_sys.h"
#include "gameplay/transform/transform_sys.h"
#include "render/assets/asset_manager_sys.h"
#include "render/dialogue/dialogue_sys.h"
#include "render/graphics/graphics_sys.h"
#include "render/sound/sound_sys.h"
#include "render/text/font_sys.h"

namespace {

constexpr unsigned char kScene = GS_DIALOGUEPART1B;
constexpr unsigned kEnter = 49;
constexpr unsigned kAlt = 44;
constexpr unsigned kShift = 42;

DialogueProgress progress;
DialogueCast cast;
// Shift went down during this visit: a Shift still held from the state
// before does not skip this one.
bool shiftArmed = false;
bool leaveArmed = false;
bool sceneReady = false;

}  // namespace

void DialoguePart1BLoad() { AssetManagerSys::Init(scenePath(kScene, "Assets")); }

void DialoguePart1BInit() {
    GamePause = false;
    shiftArmed = false;
    leaveArmed = true;
    sceneReady = false;

    if (!openDialogueScene(kScene, MSG_SHOW_MINIGAME_FIX, COOKING_FRIED, COOKING_SLICED, progress, cast)) return;
    sceneReady = true;
    startDialogueScene(cast, 1);
}

void DialoguePart1BUpdate() {
    if (!sceneReady) return;
    GamePause = false;
    if (InputSys::isKeyTriggered(kEnter) && InputSys::isKeyPressed(kAlt)) {
        GraphicsSys::FullScreenMode();
    }
    TransformSys::Normalize();
    CollisionSys::Normalize();

    dispatchMouseInput();

    if (!DialogueSys::isEnd() && (InputSys::isKeyReleased(kEnter) || InputSys::isMouseReleased(0))) {
        advanceDialogue(progress, FontSys::TypewriterChecker(progress.currentLine, kDialogueTypeSpeed),
                        dialogueEffects(cast));
    }

    stepOverlay(progress, 10, 10, g_dt, ECS.getComponent<Transform>(cast.overlay).mScale,
                ECS.getComponent<Render>(cast.overlay).mAlpha);

    if (InputSys::isKeyTriggered(kShift)) {
        shiftArmed = true;
    }
    if (DialogueSys::isEnd() || (InputSys::isKeyReleased(kShift) && shiftArmed)) {
        progress.lineCount = 0;
        progress.overlayTimer = 0.0f;
        SoundSys::stopDialogueSounds();
        shiftArmed = false;
        if (leaveArmed) {
            GSMSys::tmpNextGS() = GS_LEVEL1;
            SoundSys::fadeSoundOut(0.25f);
            GraphicsSys::FadeToBlack(0.25f);
            leaveArmed = false;
        }
    }

    if (GraphicsSys::FadeComplete()) {
        GSMSys::GSNextLevel(GSMSys::tmpNextGS());
    }

    CollisionSys::Denormalize();
    TransformSys::Update();
    SoundSys::Update();
}

void DialoguePart1BDraw() {
    clearWindow();
    if (!sceneReady) return;
    AnimationSys::Update();
    GraphicsSys::Update();
    FontSys::setAlignment(1);
    drawDialogueText(progress);
}
