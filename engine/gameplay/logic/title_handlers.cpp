// The title screen: new game, the how-to-play panel on its instructions or
// credits page, the volume panel and its slider, and the question whether to
// play the tutorial.
#include <algorithm>
#include <cmath>

#include "core/startup/engine_sys.h"
#include "core/globals/globals.h"
#include "core/gsm/gsm_sys.h"
#include "core/input/input_sys.h"
#include "core/message/message_sys.h"
#include "gameplay/logic/handler_support.h"
#include "gameplay/logic/logic_handlers.h"
#include "render/graphics/graphics_sys.h"
#include "render/sound/sound_sys.h"

using namespace HandlerSupport;

namespace {

// The slider's track in mouse units.
constexpr float kSliderLeft = 720.0f;
constexpr float kSliderRight = 1200.0f;

// Opens a panel that reads its page from an AnimationMessage, unless it is
// open already or has no entity.
void openPagedPanel(MESSAGE_TYPE showType, const char* page) {
    bool exists = false;
    if (panelOpen(showType, &exists) || !exists) return;
    AnimationMessage message;
    message.mType = showType;
    message.mName = page;
    MessageSys::Enqueue(message);
}

// Starts the fade that ends in the pending state.
void leaveFor(GameStateId next, bool fadeSound) {
    GSMSys::tmpNextGS() = next;
    if (fadeSound) SoundSys::fadeSoundOut(kFadeSeconds);
    GraphicsSys::FadeToBlack(kFadeSeconds);
}

void answerTutorial(Entity b, GameStateId next) {
    if (!isActive(b) || !has<Collision>(b) || !mouseOver(b)) return;
    leaveFor(next, true);
    runEvent(b, "MouseClickSound");
}

}  // namespace

void HandleNewGameButton(Entity b) {
    if (volumeIsOn || !isActive(b) || !has<Collision>(b) || !mouseOverOrEnter(b)) return;
    leaveFor(GS_DIALOGUEPART1A, false);
    runEvent(b, "MouseClickSound");
}

void HandleHowToPlayButton(Entity b) {
    if (volumeIsOn || !has<Collision>(b) || !mouseOverOrEnter(b)) return;
    openPagedPanel(MSG_SHOW_HOW_TO_PLAY, "htp");
    runEvent(b, "MouseClickSound");
    postSoundIfListed(b, "UnClick");
}

void HandleCreditsButton(Entity b) {
    if (volumeIsOn || !has<Collision>(b) || !mouseOverOrEnter(b)) return;
    openPagedPanel(MSG_SHOW_HOW_TO_PLAY, "credits");
    runEvent(b, "MouseClickSound");
}

void HandleShowHowToPlay(Message& message) {
    const Entity e = message.mReceiver;
    show(e);
    const auto* page = dynamic_cast<const AnimationMessage*>(&message);
    if (page && has<Animation>(e)) {
        // Only the two pages switch; any other animation is kept.
        if (currentAnimation(e) == "htp" && page->mName == "credits") changeAnimation(e, "credits");
        if (currentAnimation(e) == "credits" && page->mName == "htp") changeAnimation(e, "htp");
    }
    HTP = true;
}

void HandleHideHowToPlay(Message& message) {
    hide(message.mReceiver);
    runEvent(message.mReceiver, "MouseClickSound");
    HTP = false;
}

void HandleOffHowToPlay(Entity b) {
    if (mouseOver(b)) hide(b);
}

void HandleVolumeButton(Entity b) {
    if (!mouseOver(b)) return;
    openPagedPanel(MSG_SHOW_MINIGAME_FIX, "");
    runEvent(b, "MouseClickSound");
    volumeIsOn = true;
}

void HandleVolumeBack(Entity b) {
    if (!mouseOver(b)) return;
    for (const Entity e : subscribers(MSG_SHOW_MINIGAME_FIX)) hide(e);
    runEvent(b, "MouseClickSound");
    volumeIsOn = false;
}

void HandleVolumeSlider(Entity b) {
    Transform* t = find<Transform>(b);
    const float cellSize = EngineSys::CellSize();
    if (!isActive(b) || !t || !(cellSize > 0.0f)) return;
    float x = t->mPosition.x * cellSize + (InputSys::MouseCurrPos().x - InputSys::MousePrevPos().x);
    // Also catches a position that is not a number.
    x = std::isnan(x) ? kSliderLeft : std::clamp(x, kSliderLeft, kSliderRight);
    const float volume = (x - kSliderLeft) / (kSliderRight - kSliderLeft);
    SoundSys::MasterVolume(volume);
    // The slider value is what the next fade-in restores and what shut-down
    // saves; without it the player's setting would be lost.
    SoundSys::soundSlider() = volume;
    t->mPosition.x = x / cellSize;
}

void HandleTutorialYes(Entity b) { answerTutorial(b, GS_TUTORIAL); }

void HandleTutorialNo(Entity b) { answerTutorial(b, GS_DIALOGUEPART1B); }
