/*
 * Runs the glitch-repair lose screen: on Enter it records the main menu, fades out the sound and
 * glitches to black. Meanwhile it steps its picture through an intro, a second and a loop
 * animation, and hands over once the fade completes.
 */
#include <string>

#include "end_screen.h"
#include "game_states.h"
#include "core/gsm/gsm_sys.h"
#include "render/graphics/graphics_sys.h"
#include "render/sound/sound_sys.h"

// The lose screen of a failed glitch repair.
namespace {

// Blocks a second leave while one is pending, and is reset once the change is applied so that a
// later visit can leave again.
bool canLeave = true;

}  // namespace

void GlitchLoseScreenLoad() { EndScreen::Load(GS_GLITCHLOSESCREEN); }

void GlitchLoseScreenInit() { EndScreen::Init(GS_GLITCHLOSESCREEN, {"audio_gasping_game_over", "SFX"}); }

void GlitchLoseScreenUpdate() {
    EndScreen::PostSound("glitch");
    EndScreen::FullScreenKey();
    if (EndScreen::EnterReleased() && canLeave) {
        GSMSys::tmpNextGS() = GS_MAINMENU;
        SoundSys::fadeSoundOut(0.25f);
        GraphicsSys::GlitchToBlack(0.25f);
        canLeave = false;
    }
    if (Animation* picture = EndScreen::Picture()) {
        // The name is not checked here: any current animation on its last frame (mMaxX - 1)
        // switches to GlitchLoseAnim2, which moves on to the loop at frame 8.
        if (picture->mFrameX == picture->mMaxX - 1.0f) picture->ChangeAnimation("GlitchLoseAnim2");
        if (std::string(EndScreen::CurrentName()) == "GlitchLoseAnim2" && picture->mFrameX == 8.0f) {
            picture->ChangeAnimation("GlitchLoseAnimLoop");
        }
    }
    if (EndScreen::ApplyPendingChange()) canLeave = true;
    EndScreen::ResolveAndSound();
}

void GlitchLoseScreenDraw() { EndScreen::Draw("GlitchLoseAnimLoop"); }
