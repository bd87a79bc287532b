/*
 * Handlers that act on a message's receiver: showing and hiding it, fading the screen, switching
 * its animation or event, setting its sound triggers, and scaling or turning the player from
 * input. Each handler that reads message fields first checks the message's class with dynamic_cast
 * and returns quietly when it does not match. InstructionShown is shared state: HideInstructions
 * sets it, and HideFixUI and CloseFixUI clear it, so the minigame's entering sound plays once
 * between clears. The volumeIsOn flag switches hover feedback off.
 */
#include "gameplay/logic/message_reactions.h"

#include <string>

#include "core/globals/globals.h"
#include "gameplay/logic/handler_support.h"
#include "gameplay/logic/logic_handlers.h"
#include "render/graphics/graphics_sys.h"
#include "render/sound/sound_sys.h"

using namespace HandlerSupport;

void HandleShowEntity(Message& message) { show(message.mReceiver); }

void HandleHideEntity(Message& message) { hide(message.mReceiver); }

void HandleHideMinigameUI(Message& message) {
    hide(message.mReceiver);
    GraphicsSys::FadeToClearViewport(kFadeSeconds);
}

void HandleHideFixUI(Message& message) {
    hide(message.mReceiver);
    InstructionShown = false;
    GraphicsSys::FadeToClear(kFadeSeconds);
}

void HandleCloseFixUI(Message& message) {
    hide(message.mReceiver);
    InstructionShown = false;
}

void HandleGraderAnimation(Message& message) {
    const auto* input = dynamic_cast<const InputMessage*>(&message);
    if (!input) return;
    // An input of exactly 1 picks "Increase"; every other value, including 0 and negatives, picks
    // "Decrease".
    changeAnimation(message.mReceiver, input->mInput == 1 ? "Increase" : "Decrease");
}

namespace MessageReactions {

void PlayerScale(Message& message) {
    const auto* input = dynamic_cast<const InputMessage*>(&message);
    Transform* t = find<Transform>(message.mReceiver);
    if (!input || !t) return;
    // The step is scaled by the frame time, so the scale changes by mScaleInput per second. For
    // example, an input of 2 with g_dt 0.016 adds 0.032 to both axes; a negative input shrinks it.
    const float step = static_cast<float>(input->mScaleInput) * static_cast<float>(g_dt);
    t->mScale.x += step;
    t->mScale.y += step;
}

void PlayerAddRotation(Message& message) {
    const auto* input = dynamic_cast<const InputMessage*>(&message);
    Transform* t = find<Transform>(message.mReceiver);
    if (!input || !t) return;
    // The value replaces the previous one rather than adding to it, and it is not scaled by g_dt
    // here.
    t->mAddRotation = static_cast<float>(input->mRotationInput);
}

void Hover(Message& message) {
    const Entity e = message.mReceiver;
    // Hover feedback is off while the volume panel is open. Entities without both Animation and
    // Collision are skipped.
    if (volumeIsOn || !has<Animation>(e) || !has<Collision>(e)) return;
    postAnimation(e, mouseOver(e) ? "Pressed" : "notPressed");
}

void PlaySound(Message& message) {
    const auto* sound = dynamic_cast<const SoundMessage*>(&message);
    Sound* list = find<Sound>(message.mReceiver);
    if (!sound || !list) return;
    // A trigger the list lacks is added with default values.
    list->mSoundList[sound->mName].mIsPlaying = true;
}

void StopSound(Message& message) {
    const auto* sound = dynamic_cast<const SoundMessage*>(&message);
    Sound* list = find<Sound>(message.mReceiver);
    if (!sound || !list) return;
    list->mSoundList[sound->mName].mIsPlaying = false;
    // Indexing the list creates an entry when the name is missing here too. The sound itself is
    // stopped by name through SoundSys, not only marked as not playing.
    SoundSys::stopSound(sound->mName);
}

void SetAnimation(Message& message) {
    const auto* animation = dynamic_cast<const AnimationMessage*>(&message);
    // An inactive receiver keeps its current animation.
    if (!animation || !isActive(message.mReceiver)) return;
    changeAnimation(message.mReceiver, animation->mName);
}

void HideInstructions(Message& message) {
    const Entity e = message.mReceiver;
    hide(e);
    // The receiver is hidden on every call, but the rest runs only once until InstructionShown is
    // cleared.
    if (InstructionShown) return;
    InstructionShown = true;
    if (minigameRuns() && has<Sound>(e)) postSound(e, "enterminigame");
}

void ShowXMark(Message& message) {
    show(message.mReceiver);
    postSound(message.mReceiver, "audio_wrong_interaction");
}

void CallEvent(Message& message) {
    // The event name travels in an AnimationMessage's mName, so an event message must be posted
    // with that class.
    const auto* event = dynamic_cast<const AnimationMessage*>(&message);
    if (!event) return;
    runEvent(message.mReceiver, event->mName);
}

void GlitchLevel(Message& message) {
    const auto* input = dynamic_cast<const InputMessage*>(&message);
    if (!input) return;
    show(message.mReceiver);
    // The animation is named by the level in decimal; for example, an input of 3 plays "3".
    postAnimation(message.mReceiver, std::to_string(input->mInput));
}

void GlitchFixSound(Message& message) { postSound(message.mReceiver, "fix"); }

void GlitchLevelSound(Message& message) {
    const auto* input = dynamic_cast<const InputMessage*>(&message);
    if (!input) return;
    // For example, an input of 2 posts the trigger "level2".
    postSound(message.mReceiver, "level" + std::to_string(input->mInput));
}

}  // namespace MessageReactions
