/*
 * Runs the shared part of the win and lose screens: loading a scene's assets and entities,
 * checking that entity 0 has a Render and an Animation, posting sounds to it, reading its current
 * animation name, and drawing it with a return prompt under a glitch transition. A screen calls
 * Load and then Init. Each update posts its sounds before ResolveAndSound resolves them.
 * ApplyPendingChange carries out a state change recorded by the screen once its fade has
 * completed.
 */
#include "end_screen.h"

#include <string>
#include <typeinfo>

#include "core/ecs/components/components.h"
#include "core/ecs/coordinator.h"
#include "core/gsm/gsm_sys.h"
#include "core/input/input_sys.h"
#include "core/message/message.h"
#include "core/message/message_sys.h"
#include "game_states.h"
#include "gameplay/animation/animation_sys.h"
#include "render/assets/asset_manager_sys.h"
#include "render/graphics/graphics_sys.h"
#include "render/layer/layer_sys.h"
#include "render/serialization/serialization_ecs.h"
#include "render/sound/sound_sys.h"
#include "render/text/font_sys.h"
#include "scene_refusal.h"

namespace EndScreen {

namespace {

// Entity 0 of each end scene is both the picture and the receiver of every posted sound.
constexpr Entity kPicture = 0;
constexpr unsigned kKeyEnter = 49;
constexpr unsigned kKeyAlt = 44;

bool pictureExists() {
    return ECS.checkEntityExist(kPicture) && ECS.checkCompExist<Render>(kPicture) &&
           ECS.checkCompExist<Animation>(kPicture);
}

}  // namespace

void Load(unsigned char sceneId) { AssetManagerSys::Init(AssetManagerSys::ScenePath()[sceneId]["Assets"]); }

bool Init(unsigned char sceneId, std::initializer_list<const char*> sounds) {
    const std::string entityFile = AssetManagerSys::ScenePath()[sceneId]["Entities"];
    SerializationECS::loadEntity(entityFile, true);
    SoundSys::PlayBGM("bgm");
    LayerSys::LevelInit();
    SoundSys::fadeSoundIn(SoundSys::soundSlider(), 0.25f);
    // Checked after the load because it inspects the entities just read; the music and its fade-in
    // have already started by then.
    if (!pictureExists()) {
        refuseSceneToMenu("No animated picture (entity 0) in " + entityFile + ": back to the main menu");
        return false;
    }
    // Sounds are posted only for an accepted scene, and they play once the next ResolveAndSound
    // resolves them.
    for (const char* sound : sounds) PostSound(sound);
    GraphicsSys::GlitchToClear(0.25f);
    return true;
}

Animation* Picture() { return pictureExists() ? &ECS.getComponent<Animation>(kPicture) : nullptr; }

const char* CurrentName() {
    const Animation* picture = Picture();
    const AnimationEntry* current = picture ? picture->currentEntry() : nullptr;
    // With no picture or no current entry the name is "", so Draw's comparison with loopName then
    // fails unless loopName is "" too.
    return current ? current->mName.c_str() : "";
}

void PostSound(const char* name) {
    SoundMessage sound(MSG_PLAY_SOUND);
    sound.mReceiver = kPicture;
    sound.mName = name;
    MessageSys::Dispatch(sound);
}

void FullScreenKey() {
    if (InputSys::isKeyTriggered(kKeyEnter) && InputSys::isKeyPressed(kKeyAlt)) GraphicsSys::FullScreenMode();
}

bool EnterReleased() { return InputSys::isKeyReleased(kKeyEnter); }

void ResolveAndSound() {
    MessageSys::Resolve(typeid(InputMessage));
    MessageSys::Resolve(typeid(SoundMessage));
    SoundSys::Update();
}

bool ApplyPendingChange() {
    // Nothing happens while the pending state equals the current one or while the fade is still
    // running.
    if (GSMSys::CheckCurr(GSMSys::tmpNextGS()) || !GraphicsSys::FadeComplete()) return false;
    GSMSys::GSNextLevel(GSMSys::tmpNextGS());
    return true;
}

void Draw(const char* loopName) {
    GraphicsSys::BindBuffer();
    AnimationSys::Update();
    MessageSys::Resolve(typeid(AnimationMessage));
    GraphicsSys::Update();
    // The prompt appears only while the named loop animation plays, so it waits until the earlier
    // animations have finished.
    if (std::string(CurrentName()) == loopName) {
        FontSys::SetSize(64);
        FontSys::SetColor(0.231f, 0.282f, 0.573f);
        FontSys::Draw("Press Enter to Return to Title Screen", 645, 1000, 0);
    }
    GraphicsSys::UnbindBuffer();
    GraphicsSys::GlitchTransition();
}

}  // namespace EndScreen

// Shared by the three screens.
void EndScreenFree() {
    // Sounds are stopped before the sound system is freed, and entities are cleared before the
    // message queues.
    SoundSys::StopAllSounds();
    SoundSys::Free();
    ECS.clearAllEntities();
    MessageSys::clear();
}
