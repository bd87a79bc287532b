/*
 * Lose screen for a full qel meter. Enter starts a glitch to the main menu and a sound fade, after
 * which canLeave blocks repeats until ApplyPendingChange reports the change. At column 22 the
 * picture's animation switches to its loop.
 */
#include "end_screen.h"
#include "game_states.h"
#include "core/gsm/gsm_sys.h"
#include "render/graphics/graphics_sys.h"
#include "render/sound/sound_sys.h"

// The lose screen of a full qel meter.
namespace {

// Blocks a second Enter while the transition is running.
bool canLeave = true;

}  // namespace

void QelbarLoseScreenLoad() { EndScreen::Load(GS_QELBARLOSESCREEN); }

void QelbarLoseScreenInit() { EndScreen::Init(GS_QELBARLOSESCREEN, {"audio_gasping_game_over", "SFX"}); }

void QelbarLoseScreenUpdate() {
    EndScreen::FullScreenKey();
    if (EndScreen::EnterReleased() && canLeave) {
        GSMSys::tmpNextGS() = GS_MAINMENU;
        GraphicsSys::GlitchToBlack(0.25f);
        SoundSys::fadeSoundOut(0.25f);
        canLeave = false;
    }
    if (Animation* picture = EndScreen::Picture(); picture && picture->mFrameX == 22.0f) {
        picture->ChangeAnimation("QelbarLoseAnimLoop");
    }
    if (EndScreen::ApplyPendingChange()) canLeave = true;
    EndScreen::ResolveAndSound();
}

void QelbarLoseScreenDraw() { EndScreen::Draw("QelbarLoseAnimLoop"); }
