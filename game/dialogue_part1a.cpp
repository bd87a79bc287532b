// GS_DIALOGUEPART1A: the opening conversation. It ends on the question
// whether to play the tutorial, whose two buttons pick the next state.
#include <set>
#include <typeinfo>

#include "core/ecs/coordinator.h"
#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "core/gsm/gsm_sys.h"
#include "core/input/input_sys.h"
#include "core/message/message_sys.h"
#include "dialogue_scene.h"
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

constexpr unsigned char kScene = GS_DIALOGUEPART1A;
constexpr unsigned kEnter = 49;
constexpr unsigned kAlt = 44;
constexpr unsigned kShift = 42;

DialogueProgress progress;
DialogueCast cast;
std::set<Entity> instructionEntities;
bool instructionsPending = false;
bool sceneReady = false;

}  // namespace

void DialoguePart1ALoad() {
    AssetManagerSys::Init(scenePath(kScene, "Assets"));
    instructionsPending = true;
    progress.lineShown = false;
}

void DialoguePart1AInit() {
    GamePause = false;
    instructionEntities.clear();
    sceneReady = false;

    if (!openDialogueScene(kScene, MSG_SHOW_MINIGAME_FIX, COOKING_FRIED, COOKING_BOILED, progress, cast)) return;
    for (const Entity e : ECS.checkLivingSet()) {
        if (ECS.checkCompExist<Logic>(e) && (ECS.getComponent<Logic>(e).mTypeFlag & MINIGAME_INSTRUCTIONS) != 0) {
            instructionEntities.insert(e);
        }
    }
    sceneReady = true;
    startDialogueScene(cast, 1);
}

void DialoguePart1AUpdate() {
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

    stepOverlay(progress, 14, 15, g_dt, ECS.getComponent<Transform>(cast.overlay).mScale,
                ECS.getComponent<Render>(cast.overlay).mAlpha);

    if (DialogueSys::isEnd() || InputSys::isKeyReleased(kShift)) {
        skipDialogue();
        progress.lineCount = 0;
        progress.overlayTimer = 0.0f;
        SoundSys::stopDialogueSounds();
        if (instructionsPending) {
            for (const Entity e : instructionEntities) {
                ECS.getComponent<Default>(e).isActive = true;
                SoundMessage appear(MSG_PLAY_SOUND);
                appear.mReceiver = e;
                appear.mName = "appear";
                MessageSys::Dispatch(appear);
            }
            instructionsPending = false;
        }
    }

    if (GraphicsSys::FadeComplete()) {
        GSMSys::GSNextLevel(GSMSys::tmpNextGS());
    }

    CollisionSys::Denormalize();
    TransformSys::Update();
    MessageSys::Resolve(typeid(SoundMessage));
    SoundSys::Update();
}

void DialoguePart1ADraw() {
    if (!sceneReady) return;
    GraphicsSys::BindBuffer();
    AnimationSys::Update();
    GraphicsSys::Update();
    FontSys::setAlignment(1);
    drawDialogueText(progress);
    GraphicsSys::UnbindBuffer();
    GraphicsSys::GlitchTransition();
}
