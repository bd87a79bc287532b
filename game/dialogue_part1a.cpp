// GS_DIALOGUEPART1A: the opening conversation. It ends on the question
// whether to play the tutorial, whose two buttons pick the next state.
#include <set>

#include "core/ecs/coordinator.h"
#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "core/input/input_sys.h"
#include "core/message/message_sys.h"
#include "dialogue_scene.h"
#include "game_states.h"
#include "render/dialogue/dialogue_sys.h"
#include "render/graphics/graphics_sys.h"

namespace {

constexpr unsigned char kScene = GS_DIALOGUEPART1A;

// File-scope state that the Load, Init, Update and Draw callbacks of this state share between
// calls.
DialogueProgress progress;
DialogueCast cast;
std::set<Entity> instructionEntities;
// Set by Load and cleared once the question has shown, so the question appears only once per load,
// even though the end condition stays true frame after frame.
bool instructionsPending = false;
// False when beginDialogueScene fails; Update and Draw then do nothing.
bool sceneReady = false;

// The tutorial question: each of its entities shown with its "appear" sound.
void showQuestion() {
    // Each entity is activated, and its sound is requested through a message addressed to that
    // entity.
    for (const Entity e : instructionEntities) {
        ECS.getComponent<Default>(e).isActive = true;
        SoundMessage appear(MSG_PLAY_SOUND);
        appear.mReceiver = e;
        appear.mName = "appear";
        MessageSys::Dispatch(appear);
    }
}

}  // namespace

void DialoguePart1ALoad() {
    loadDialogueAssets(kScene);
    instructionsPending = true;
    progress.lineShown = false;
}

void DialoguePart1AInit() {
    GamePause = false;
    // Emptied before the scan below, so entities from an earlier Init are not kept.
    instructionEntities.clear();
    sceneReady = beginDialogueScene(kScene, MSG_SHOW_MINIGAME_FIX, COOKING_FRIED, COOKING_BOILED, 1, progress, cast);
    if (!sceneReady) return;
    for (const Entity e : ECS.checkLivingSet()) {
        // checkCompExist is checked first so that getComponent is only called on entities that
        // have a Logic component. An entity qualifies when its type flag has the
        // MINIGAME_INSTRUCTIONS bit.
        if (ECS.checkCompExist<Logic>(e) && (ECS.getComponent<Logic>(e).mTypeFlag & MINIGAME_INSTRUCTIONS) != 0) {
            instructionEntities.insert(e);
        }
    }
}

void DialoguePart1AUpdate() {
    if (!sceneReady) return;
    openDialogueFrame();
    advanceOnInput(progress, cast);
    stepCastOverlay(progress, cast, 14, 15);

    // Holds on every frame after the end, so skipDialogue and endDialogueLines run again each
    // time; only the question is guarded.
    if (DialogueSys::isEnd() || InputSys::isKeyReleased(kDialogueShiftKey)) {
        skipDialogue();
        endDialogueLines(progress);
        if (instructionsPending) {
            showQuestion();
            instructionsPending = false;
        }
    }

    followCompletedFade();
    closeDialogueFrame(true);
}

void DialoguePart1ADraw() {
    if (!sceneReady) return;
    // The dialogue frame is drawn between BindBuffer and UnbindBuffer, and GlitchTransition runs
    // after the unbind.
    GraphicsSys::BindBuffer();
    drawDialogueFrame(progress);
    GraphicsSys::UnbindBuffer();
    GraphicsSys::GlitchTransition();
}
