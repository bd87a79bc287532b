/*
 * Runs the steps shared by the dialogue states: opening a scene (font, dialogue file, entities,
 * music, layers) and finding its cast, advancing lines on Enter or a click, growing and fading the
 * overlay, drawing the name, line and prompts, and handing over to the next state once a fade
 * completes. findDialogueCast reads the entities openDialogueScene has just loaded, so it runs
 * inside it after the load. A false return from openDialogueScene or beginDialogueScene means the
 * scene was refused. DialogueProgress carries the line count, the shown flag and the overlay timer
 * between frames, while DialogueSys holds the current line itself, so the progress copy is
 * refreshed after each step.
 */
#include "dialogue_scene.h"

#include <iterator>
#include <typeinfo>

#include "core/ecs/coordinator.h"
#include "core/globals/globals.h"
#include "core/gsm/gsm_sys.h"
#include "core/input/input_sys.h"
#include "core/message/message_sys.h"
#include "gameplay/animation/animation_sys.h"
#include "gameplay/collision/collision_sys.h"
#include "gameplay/transform/transform_sys.h"
#include "render/assets/asset_manager_sys.h"
#include "render/dialogue/dialogue_sys.h"
#include "render/graphics/graphics_sys.h"
#include "render/layer/layer_sys.h"
#include "render/serialization/serialization_ecs.h"
#include "render/sound/sound_sys.h"
#include "render/text/font_sys.h"
#include "scene_refusal.h"

namespace {

// The last living entity (living-set order) whose Logic carries the flag.
Entity lastWithFlag(std::uint64_t flag) {
    // found is overwritten on every match, so when several entities carry the flag the one met
    // last in the living set wins; it stays NO_ENTITY when none does.
    Entity found = NO_ENTITY;
    for (const Entity e : ECS.checkLivingSet()) {
        if (ECS.checkCompExist<Logic>(e) && (ECS.getComponent<Logic>(e).mTypeFlag & flag) != 0) {
            found = e;
        }
    }
    return found;
}

// NO_ENTITY is tested first, so the entity store is never asked about it.
bool hasTransform(Entity e) { return e != NO_ENTITY && ECS.checkCompExist<Transform>(e); }

void changeAnimation(Entity e, const std::string& name) {
    // Does nothing for NO_ENTITY, a removed entity or one without an Animation, so a cast member
    // without pictures is simply left as it is.
    if (e != NO_ENTITY && ECS.checkEntityExist(e) && ECS.checkCompExist<Animation>(e)) {
        ECS.getComponent<Animation>(e).ChangeAnimation(name);
    }
}

}  // namespace

std::string scenePath(unsigned char state, const std::string& role) {
    return AssetManagerSys::ScenePath()[state][role];
}

void refuseDialogueScene(const std::string& sceneFile, const std::string& reason) {
    refuseSceneToMenu("Dialogue scene " + sceneFile + " " + reason + "; back to the main menu");
}

bool findDialogueCast(MESSAGE_TYPE speakerType, std::uint64_t backgroundFlag, std::uint64_t overlayFlag,
                      const std::string& sceneFile, DialogueCast& cast) {
    // The cast is reset first, so on a false return any field not yet reached stays NO_ENTITY.
    cast = DialogueCast{};
    const auto& speakers = MessageSys::Subscribers(speakerType);
    if (speakers.size() < 2) {
        refuseDialogueScene(sceneFile, "has fewer than two speakers");
        return false;
    }
    // Only the first two subscribers, in the order MessageSys gives them, are used; any further
    // ones are ignored.
    auto it = speakers.begin();
    cast.left = *it;
    cast.right = *std::next(it);
    if (!hasTransform(cast.left) || !hasTransform(cast.right)) {
        refuseDialogueScene(sceneFile, "has a speaker without a transform");
        return false;
    }
    // A speaker at x 300 and one at x 100 are swapped so that left holds the one at 100; equal x
    // keeps subscriber order.
    if (ECS.getComponent<Transform>(cast.left).mPosition.x > ECS.getComponent<Transform>(cast.right).mPosition.x) {
        std::swap(cast.left, cast.right);
    }
    cast.background = lastWithFlag(backgroundFlag);
    cast.overlay = lastWithFlag(overlayFlag);
    if (cast.background == NO_ENTITY) {
        refuseDialogueScene(sceneFile, "has no background");
        return false;
    }
    // The background only has to exist, but the overlay needs a Transform and a Render, because
    // stepCastOverlay writes its scale and alpha every frame.
    if (!hasTransform(cast.overlay) || !ECS.checkCompExist<Render>(cast.overlay)) {
        refuseDialogueScene(sceneFile, "has no overlay");
        return false;
    }
    return true;
}

bool openDialogueScene(unsigned char state, MESSAGE_TYPE speakerType, std::uint64_t backgroundFlag,
                       std::uint64_t overlayFlag, DialogueProgress& progress, DialogueCast& cast) {
    // Progress is reset before anything loads, so even a refused scene leaves it at the first
    // line.
    progress.lineCount = 0;
    progress.overlayTimer = 0.0f;
    progress.lineShown = false;
    FontSys::Init();
    FontSys::SetType(AssetManagerSys::FontPath()["AsepriteFont"]);
    DialogueSys::Init(scenePath(state, "Dialogue"));
    const std::string entities = scenePath(state, "Entities");
    SerializationECS::loadEntity(entities, true);
    SoundSys::PlayBGM("bgm");
    LayerSys::LevelInit();
    SoundSys::DIALVolume(0.5f);
    // Read before the cast check, so currentLine already holds the first line the typewriter
    // checks on the first frame.
    progress.currentLine = DialogueSys::getLine();
    if (!findDialogueCast(speakerType, backgroundFlag, overlayFlag, entities, cast)) return false;
    // Without a line the scene would end before it was shown.
    if (DialogueSys::isEnd()) {
        refuseDialogueScene(scenePath(state, "Dialogue"), "has no dialogue line");
        return false;
    }
    return true;
}

void startDialogueScene(const DialogueCast& cast, int voiceSet) {
    setDialoguePictures(cast);
    // Both fades take 0.25 s, so sound and picture come in together.
    SoundSys::fadeSoundIn(SoundSys::soundSlider(), 0.25f);
    GraphicsSys::FadeToClear(0.25f);
    SoundSys::playDialogueInit("dial_one", "dial_two", voiceSet);
}

bool beginDialogueScene(unsigned char state, MESSAGE_TYPE speakerType, std::uint64_t backgroundFlag,
                        std::uint64_t overlayFlag, int voiceSet, DialogueProgress& progress, DialogueCast& cast) {
    if (!openDialogueScene(state, speakerType, backgroundFlag, overlayFlag, progress, cast)) return false;
    startDialogueScene(cast, voiceSet);
    return true;
}

void loadDialogueAssets(unsigned char state) { AssetManagerSys::Init(scenePath(state, "Assets")); }

void dispatchMouseInput() {
    if (InputSys::isMousePressed(0)) {
        MessageSys::Dispatch(InputMessage(MSG_MOUSE_INPUT));
    }
    if (InputSys::isMouseReleased(0)) {
        MessageSys::Dispatch(InputMessage(MSG_MOUSE_INPUT));
    }
    MessageSys::Resolve(typeid(InputMessage));
}

void setDialoguePictures(const DialogueCast& cast) {
    changeAnimation(cast.left, DialogueSys::getLeftChar());
    changeAnimation(cast.right, DialogueSys::getRightChar());
    changeAnimation(cast.background, DialogueSys::getBgName());
}

void playLineVoice(const std::string& line) {
    // The babble length grows with the line: an 80-byte line passes 80 / 40 = 2.0.
    SoundSys::playDialogue("dial_one", "dial_two", static_cast<float>(line.size()) / 40.0f);
}

DialogueEffects dialogueEffects(const DialogueCast& cast) {
    // The lambda captures its own copy of the cast, so the returned effects stay usable after the
    // caller's cast goes out of scope.
    return DialogueEffects{[cast] { setDialoguePictures(cast); }, playLineVoice, SoundSys::stopDialogueSounds};
}

void advanceDialogue(DialogueProgress& progress, bool typedOut, const DialogueEffects& effects) {
    // Two releases on one line: with typedOut and lineShown both false, the first only sets
    // lineShown, so the line is drawn whole and its voice is started and then stopped; the second,
    // with lineShown now true, moves to the next line and plays its voice without stopping it.
    if (typedOut || progress.lineShown) {
        DialogueSys::nextLine();
        progress.lineShown = false;
        // The pictures and lineCount change only when a next line exists, so reaching the end
        // leaves the count at the last line's number.
        if (!DialogueSys::isEnd()) {
            if (effects.setPictures) effects.setPictures();
            progress.lineCount += 1;
        }
    } else {
        progress.lineShown = true;
    }
    // After the end, currentLine keeps the last line it was given.
    if (!DialogueSys::isEnd()) {
        progress.currentLine = DialogueSys::getLine();
        if (effects.playVoice) effects.playVoice(progress.currentLine);
        if (progress.lineShown && effects.stopVoice) effects.stopVoice();
    }
}

void stepOverlay(DialogueProgress& progress, int firstCount, int lastCount, double dt, Vector2D& scale,
                 float& alpha) {
    const float step = static_cast<float>(dt);
    // At dt 0.016 inside the range: during the first second, scale grows by 0.016 and alpha by
    // 0.0136 each frame; between 1 and 2 s nothing changes; past 2 s, alpha falls by 0.0136 each
    // frame. Below firstCount nothing moves and the timer does not run.
    if (progress.lineCount >= firstCount && progress.lineCount <= lastCount) {
        progress.overlayTimer += step;
        if (progress.overlayTimer <= 1.0f) {
            scale.x += step;
            scale.y += step;
            alpha += static_cast<float>(dt * 0.85);
        } else if (progress.overlayTimer > 2.0f) {
            alpha -= static_cast<float>(dt * 0.85);
        }
    } else if (progress.lineCount > lastCount) {
        // Above the range the timer stops and alpha falls at the full rate, 0.016 a frame at dt
        // 0.016.
        alpha -= step;
    }
}

void skipDialogue() {
    // Ends only once DialogueSys reports the end; the progress and the sounds are left to the
    // caller.
    while (!DialogueSys::isEnd()) {
        DialogueSys::nextLine();
    }
}

void drawDialogueText(const DialogueProgress& progress) {
    if (DialogueSys::isEnd()) return;
    const std::string font = AssetManagerSys::FontPath()["AsepriteFont"];
    FontSys::SetType(font);
    FontSys::SetSize(kDialogueNameSize);
    FontSys::SetColor(0.0f, 0.0f, 0.0f);
    FontSys::Draw(DialogueSys::getName(), 480, 745, 0);
    FontSys::SetSize(kDialogueLineSize);
    FontSys::SetWidth(2300);
    const std::string line = DialogueSys::getLine();
    // prompt ends up true when the line is drawn whole or the typewriter has finished it, so the
    // continue hint appears only once the whole line can be read.
    bool prompt = true;
    if (progress.lineShown) {
        FontSys::Draw(line, 480, 810, 0);
    } else {
        FontSys::DrawTypeWriter(line, 480, 810, kDialogueTypeSpeed);
        prompt = FontSys::TypewriterChecker(line, kDialogueTypeSpeed);
    }
    if (prompt) {
        FontSys::SetSize(kDialogueHintSize);
        FontSys::Draw("Press Enter to continue...", 1240, 945, 0);
    }
    // The skip hint is drawn in white whatever the state of the line.
    FontSys::SetSize(kDialogueHintSize);
    FontSys::SetColor(1.0f, 1.0f, 1.0f);
    FontSys::Draw("Press Shift to Skip Dialogue", 1560, 50, 0);
}

void followFullScreenKey() {
    // Enter must be triggered this frame while Alt is held; holding Enter and then pressing Alt
    // does nothing.
    if (InputSys::isKeyTriggered(kDialogueEnterKey) && InputSys::isKeyPressed(kDialogueAltKey)) {
        GraphicsSys::FullScreenMode();
    }
}

void openDialogueFrame() {
    GamePause = false;
    followFullScreenKey();
    // These Normalize calls are paired with CollisionSys::Denormalize and TransformSys::Update in
    // closeDialogueFrame, which must close the same frame.
    TransformSys::Normalize();
    CollisionSys::Normalize();
    dispatchMouseInput();
}

bool advanceKeyReleased() { return InputSys::isKeyReleased(kDialogueEnterKey) || InputSys::isMouseReleased(0); }

void advanceOnInput(DialogueProgress& progress, const DialogueCast& cast) {
    if (DialogueSys::isEnd() || !advanceKeyReleased()) return;
    // typedOut is measured on progress.currentLine, which advanceDialogue refreshes after each
    // step, so it refers to the line on screen.
    advanceDialogue(progress, FontSys::TypewriterChecker(progress.currentLine, kDialogueTypeSpeed),
                    dialogueEffects(cast));
}

void stepCastOverlay(DialogueProgress& progress, const DialogueCast& cast, int firstCount, int lastCount) {
    // Takes references into the overlay's components, so the overlay must still have the Transform
    // and Render that findDialogueCast required.
    stepOverlay(progress, firstCount, lastCount, g_dt, ECS.getComponent<Transform>(cast.overlay).mScale,
                ECS.getComponent<Render>(cast.overlay).mAlpha);
}

void endDialogueLines(DialogueProgress& progress) {
    // With lineCount at 0, a later stepOverlay whose range starts above 0 moves nothing.
    progress.lineCount = 0;
    progress.overlayTimer = 0.0f;
    SoundSys::stopDialogueSounds();
}

void leaveDialogue(unsigned char next, bool fadeMusic) {
    // The pending state is only recorded here; followCompletedFade switches to it once this fade
    // to black has completed.
    GSMSys::tmpNextGS() = next;
    if (fadeMusic) SoundSys::fadeSoundOut(0.25f);
    GraphicsSys::FadeToBlack(0.25f);
}

void followCompletedFade() {
    if (GraphicsSys::FadeComplete()) {
        // The check does not look at which fade finished: any completed fade hands over to
        // whatever tmpNextGS holds.
        GSMSys::GSNextLevel(GSMSys::tmpNextGS());
    }
}

void closeDialogueFrame(bool resolveSounds) {
    CollisionSys::Denormalize();
    TransformSys::Update();
    if (resolveSounds) MessageSys::Resolve(typeid(SoundMessage));
    SoundSys::Update();
}

void drawDialogueFrame(const DialogueProgress& progress) {
    // Animations advance before GraphicsSys draws the scene, and the text is drawn last so that it
    // sits over the scene.
    AnimationSys::Update();
    GraphicsSys::Update();
    FontSys::setAlignment(1);
    drawDialogueText(progress);
}
