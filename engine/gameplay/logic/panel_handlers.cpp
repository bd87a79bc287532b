// The pause panel and the two confirmation panels (quit the game, back to
// the main menu): entities flagged PAUSE_UI, QUIT_UI and MM_UI, shown and
// hidden by messages that the buttons here post.
#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "core/gsm/gsm_sys.h"
#include "gameplay/logic/handler_support.h"
#include "gameplay/logic/logic_handlers.h"
#include "render/graphics/graphics_sys.h"
#include "render/sound/sound_system.h"
#include "render/sound/sound_sys.h"

using namespace HandlerSupport;

namespace {

// Pauses or resumes the channel of the music that plays now.
void pauseMusic(bool paused) {
    BaseSoundSystem& sound = BaseSoundSystem::getInstance();
    const auto found = sound.mBGMChannels.find(sound.mCurrentBGM);
    if (found != sound.mBGMChannels.end() && found->second) found->second.setPaused(paused);
}

// Shown, with a collision box, and under the mouse (or, with `enter`, Enter
// released this frame).
bool clicked(Entity b, bool enter) {
    if (!isActive(b) || !has<Collision>(b)) return false;
    return enter ? mouseOverOrEnter(b) : mouseOver(b);
}

// Opens a confirmation panel unless it is open already (or has no entity),
// closing the other one first.
void openPanel(MESSAGE_TYPE showType, MESSAGE_TYPE hideOther, Entity sender) {
    bool exists = false;
    if (panelOpen(showType, &exists) || !exists) return;
    postPanel(hideOther, 1);
    postPanel(showType, 0, sender);
}

}  // namespace

void HandleGamePause(Message& message) {
    const Entity e = message.mReceiver;
    if (!GamePause) {
        if (hasSound(e, "ReleaseUnpauseButton")) {
            SoundSys::ResumeAll();
            postSound(e, "ReleaseUnpauseButton");
            pauseMusic(false);
        }
        hide(e);
        return;
    }
    if (hasSound(e, "ReleasePauseButton")) {
        SoundSys::PauseAll();
        postSound(e, "ReleasePauseButton");
        pauseMusic(true);
    }
    // The confirmations and the how-to-play panel stay closed.
    if (!hasFlag(e, QUIT_UI | HOW_TO_PLAY_UI | MM_UI)) show(e);
}

void HandleResumeButton(Entity b) {
    if (volumeIsOn) return;
    // Only the button's own flag counts here, not its layer group.
    const Default* d = find<Default>(b);
    if (!d || !d->isActive || !has<Collision>(b) || !mouseOverOrEnter(b)) return;
    GamePause = !GamePause;
    postPanel(MSG_PAUSE);
    changeAnimation(b, "notPressed");
    runEvent(b, "MouseClickSound");
    postPanel(MSG_HIDE_QUIT_UI, 1);
    postSoundIfListed(b, "UnClick");
}

void HandleExitButton(Entity b) {
    if (volumeIsOn || fadeRunning() || !clicked(b, true)) return;
    openPanel(MSG_SHOW_QUIT_UI, MSG_HIDE_MM_UI, b);
    postSoundIfListed(b, "UnClick");
}

void HandleMainMenuButton(Entity b) {
    if (!clicked(b, true)) return;
    openPanel(MSG_SHOW_MM_UI, MSG_HIDE_QUIT_UI, b);
    postSoundIfListed(b, "UnClick");
}

void HandleExitYes(Entity b) {
    if (!clicked(b, false)) return;
    // At once, without a fade: the game loop ends after this frame.
    GSMSys::GSNextLevel(GS_QUIT);
    runEvent(b, "MouseClickSound");
}

void HandleExitNo(Entity b) {
    if (!clicked(b, false)) return;
    postPanel(MSG_HIDE_QUIT_UI, 1);
    runEvent(b, "MouseClickSound");
}

void HandleMMYes(Entity b) {
    if (fadeRunning() || !clicked(b, false)) return;
    GSMSys::tmpNextGS() = GS_MAINMENU;
    SoundSys::fadeSoundOut(kFadeSeconds);
    GraphicsSys::FadeToBlack(kFadeSeconds);
    runEvent(b, "MouseClickSound");
}

void HandleMMNo(Entity b) {
    if (!clicked(b, false)) return;
    postPanel(MSG_HIDE_MM_UI, 1);
    runEvent(b, "MouseClickSound");
}
