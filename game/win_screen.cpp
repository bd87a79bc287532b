/*
 * Runs the win screen through the shared end-screen helpers: Enter starts a glitch to black and a
 * sound fade toward the main menu, and the picture switches to its loop at frame 15.
 */
#include "end_screen.h"
#include "game_states.h"
#include "core/gsm/gsm_sys.h"
#include "render/graphics/graphics_sys.h"
#include "render/sound/sound_sys.h"
#include "render/text/font_sys.h"

// The win screen, after the second level.
namespace {

constexpr const char* kFont = "resources/fonts/asepritefont.ttf";
// Blocks a second Enter once leaving has begun; set again when EndScreen::ApplyPendingChange
// reports true.
bool canLeave = true;

}  // namespace

void WinScreenLoad() { EndScreen::Load(GS_WINSCREEN); }

void WinScreenInit() {
    FontSys::Load(kFont);
    FontSys::Init();
    FontSys::SetType(kFont);
    EndScreen::Init(GS_WINSCREEN, {"audio_cheering_game_win"});
}

void WinScreenUpdate() {
    EndScreen::FullScreenKey();
    if (EndScreen::EnterReleased() && canLeave) {
        GSMSys::tmpNextGS() = GS_MAINMENU;
        GraphicsSys::GlitchToBlack(0.25f);
        SoundSys::fadeSoundOut(1.0f);
        canLeave = false;
    }
    if (Animation* picture = EndScreen::Picture(); picture && picture->mFrameX == 15.0f) {
        picture->ChangeAnimation("WinAnimLoop");
    }
    EndScreen::ResolveAndSound();
    if (EndScreen::ApplyPendingChange()) canLeave = true;
}

void WinScreenDraw() { EndScreen::Draw("WinAnimLoop"); }
