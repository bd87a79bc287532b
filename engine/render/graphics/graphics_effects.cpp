// Fade and glitch overlays and the mosaic copy of the off-screen picture.
#include <GL/glew.h>

#include "core/globals/globals.h"
#include "core/startup/engine_sys.h"
#include "render/graphics/graphics_system.h"

namespace {
// Paces the glitch pattern: "currentTime" moves at most ten times a second.
double overlayClock = 0.0;
constexpr double kGlitchStep = 0.1;
}  // namespace

void GraphicsSystem::DrawFadeOverlay() {
    if (!mFade) return;
    if (mEffects.fadeAlpha > 0.0f) NoteDraw();
    setBlending(true);
    useProgram(*mFade);
    mFade->SetFloat("alpha", mEffects.fadeAlpha);
    // A clear overlay leaves every pixel as it is; skip the full-screen pass.
    if (mEffects.fadeAlpha > 0.0f) {
        glBindVertexArray(mFadeArray);
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        glBindVertexArray(0);
    }
}

void GraphicsSystem::DrawGlitchOverlay() {
    if (!mGlitch) return;
    if (mEffects.glitchAlpha > 0.0f) NoteDraw();
    setBlending(true);
    useProgram(*mGlitch);
    overlayClock += g_dt;
    if (overlayClock >= kGlitchStep) {
        mGlitch->SetFloat("currentTime", static_cast<float>(g_apptime));
        overlayClock = 0.0;
    }
    mGlitch->SetFloat("gridSize", static_cast<float>(mEffects.glitchGridSize));
    mGlitch->SetFloat("alpha", mEffects.glitchAlpha);
    if (mEffects.glitchAlpha > 0.0f) {
        partStart();
        glBindVertexArray(mGlitchArray);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glBindVertexArray(0);
        partEnd("glitch overlay");
    }
}

void GraphicsSystem::GlitchTransition() {
    if (!mMosaic) return;
    const float strength = mEffects.glitchStrength;
    const int width = EngineSys::WindowWidth();
    const int height = EngineSys::WindowHeight();
    mEffects.mosaicSizeX = strength;
    // Square blocks in pixels: the y size follows the window's aspect.
    mEffects.mosaicSizeY = height > 0 ? static_cast<float>(width) * strength / static_cast<float>(height) : strength;
    partEnd("after the pass (text)");
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    if (bound == 0) {
        // Into the window: left out when the window already shows this copy.
        copyKey(mCopyKey);
        if (!mReuse.copy(mCopyKey)) {
            endTimedFrame();
            return;
        }
    } else {
        NoteDraw();
    }
    partStart();
    copyPicture();
    partEnd("copy to the window");
    endTimedFrame();
}

void GraphicsSystem::copyPicture() {
    // The copy replaces every pixel (the shader lays the picture over black):
    // reading the window back to blend would only cost a software rasteriser
    // a pass over the whole window.
    setBlending(false);
    mMosaic->Use();
    mMosaic->SetFloat("mosaicSizeX", mEffects.mosaicSizeX);
    mMosaic->SetFloat("mosaicSizeY", mEffects.mosaicSizeY);
    mMosaic->SetFloat("chromaticAberration", mEffects.chromaticAberration);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mFrameTexture);
    mMosaic->SetInt("texture1", 0);
    glBindVertexArray(mMosaicArray);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glBindVertexArray(0);
    // Text and overlays drawn after the copy blend as before.
    setBlending(true);
    // The picture is the next frame's draw target: left bound, the next
    // frame's plain quads would sample the texture they draw into.
    glBindTexture(GL_TEXTURE_2D, 0);
}
