// The pass drawn straight into the window. The copy of the off-screen
// picture costs a software rasteriser a pass over every window pixel; when
// the copy would only pass the picture through (no mosaic), the pass can be
// drawn into the window instead and the copy left out.
//
// The copy shows each pixel's colour times its alpha. Where every blend
// leaves the alpha full (opaque pictures and pictures whose pixels are
// either full or clear, at full alpha) the window's colour is that already.
// Elsewhere (soft edges, text, the overlays) the window's colour is
// multiplied by its own alpha afterwards, only over the tiles such draws
// touched, with the same rounding as the copy's. The one difference left is
// the rasteriser's own: blending a colour that is no whole number of 255ths
// (text in a given colour, the glitch noise) may round a channel one step
// apart in the window and in the picture.
#include <algorithm>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "render/graphics/frame_plan/sprite_rules.h"
#include "render/graphics/graphics_system.h"

void GraphicsSystem::checkWindowFormat() {
    // The window must hold what the picture holds: 8 bits a channel, alpha
    // included, one sample a pixel.
    mWindowLikePicture = false;
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    bool eightBits = true;
    for (const GLenum size : {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                              GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE}) {
        GLint bits = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, size, &bits);
        eightBits = eightBits && bits == 8;
    }
    GLint samples = 1;
    glGetIntegerv(GL_SAMPLES, &samples);
    mWindowLikePicture = eightBits && samples == 0 && glGetError() == GL_NO_ERROR;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

bool GraphicsSystem::directPassPossible() const {
    FramePlan::Target target;
    target.viewport = mPassViewport;
    target.pictureWidth = mPictureWidth;
    target.pictureHeight = mPictureHeight;
    target.windowLikePicture = mWindowLikePicture && mFade;
    target.sameAsLastDirect = mPassKey == mLastDirectKey;
    // The copy passes the picture through: a mosaic block of one texel, no
    // ramp that would change it before the copy.
    const float strength = mEffects.glitchStrength;
    const float sizeY = static_cast<float>(mPictureWidth) * strength / static_cast<float>(mPictureHeight);
    target.copyPassesThrough = !mEffects.isFading(5) && !mEffects.isFading(6) &&
                               strength * static_cast<float>(mPictureWidth) <= 1.0f &&
                               sizeY * static_cast<float>(mPictureHeight) <= 1.0f;
    if (!target.windowLikePicture || target.sameAsLastDirect || !target.copyPassesThrough) return false;
    GLFWwindow* window = glfwGetCurrentContext();
    if (window) glfwGetFramebufferSize(window, &target.windowWidth, &target.windowHeight);
    const std::array<int, 4> whole{0, 0, mPictureWidth, mPictureHeight};
    if (target.windowWidth == mPictureWidth && target.windowHeight == mPictureHeight && mPassViewport == whole) {
        target.scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    }
    return FramePlan::directPassPossible(target, mPlanItems);
}

void GraphicsSystem::startDirectPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    mReuse.passIntoWindow();
    mLastDirectKey = mPassKey;
    mSoftAlpha.reset(mPictureWidth, mPictureHeight);
    mSoftAlphaDone = false;
    mDirect = true;
}

void GraphicsSystem::markSoftSprite(std::size_t item) {
    if (!mDirect || (mHoles.hidden[item] && mHoles.drawn[item].empty())) return;
    const SpriteComponents& sprite = mPassItems[item].sprite;
    const Render& render = *sprite.render;
    // A plain quad is drawn at full alpha.
    if (!render.mMesh || !render.mUseTexture) return;
    const bool glowing = sprite.glowing();
    // What drawEntity leaves out (alpha 0, an empty frame) blends nothing.
    if (!glowing && blendsNothing(sprite)) return;
    const bool sharp = SpriteRules::keepsAlphaSharp(glowing, sprite.crop != nullptr, render.mAlpha) &&
                       mSharpTextures.contains(render.mTexture);
    // Where the sprite surely paints full texels at full alpha it leaves the
    // alpha full, whatever was marked under it.
    const PixelCover::Cover& cover = mPlanItems[item].cover;
    if (!cover.covered.empty()) mSoftAlpha.unmark(cover.covered);
    if (sharp) return;
    // A glow outline reaches past the sprite's own pixels.
    const PixelCover::Box reach = glowing ? reachOf(item) : cover.touched;
    if (cover.covered.empty()) {
        mSoftAlpha.mark(reach);
        return;
    }
    for (const PixelCover::Box& band : PixelCover::around(reach, cover.covered)) mSoftAlpha.mark(band);
}

PixelCover::Box GraphicsSystem::reachOf(std::size_t item) const {
    const PixelCover::Box& touched = mPlanItems[item].cover.touched;
    const SpriteComponents& sprite = mPassItems[item].sprite;
    const Render& render = *sprite.render;
    const bool glowing = sprite.glowing();
    // Nothing drawn: a sprite hidden whole by later opaque pictures, or one
    // drawEntity leaves out (at alpha 0, the level's full-screen overlays at
    // rest; an empty frame).
    const bool leftOut = render.mUseTexture && !glowing && blendsNothing(sprite);
    if (!render.mMesh || (mHoles.hidden[item] && mHoles.drawn[item].empty()) || leftOut) return {};
    if (!glowing) return touched;
    // The outline's quad is the mesh grown around its origin, as its vertex
    // program grows it.
    const float grow = SpriteRules::glowGrowth(sprite.glow->mSize);
    std::vector<Vertex> grown = render.mMesh->mVertices;
    for (Vertex& v : grown) {
        v.x *= grow;
        v.y *= grow;
    }
    const PixelCover::Box outline =
        PixelCover::coverOf(grown, mProjection * mPassDraws[item], mPassViewport).touched;
    return PixelCover::Box{std::min(touched.x0, outline.x0), std::min(touched.y0, outline.y0),
                           std::max(touched.x1, outline.x1), std::max(touched.y1, outline.y1)};
}

void GraphicsSystem::PrepareDrawWithin(const glm::vec2& lo, const glm::vec2& hi) {
    const bool intoPicture = pictureBound();
    if (mDirect || mDamage.tracking()) {
        std::array<int, 4> viewport{};
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        const PixelCover::Box box = PixelCover::touchedBy(lo, hi, viewport);
        // A frame clipped to the tiles that changed draws the text's other
        // tiles first.
        catchUp(mDamage.text(box));
        if (mDirect) {
            mLastDirectKey.clear();
            mSoftAlpha.mark(box);
        }
    } else if (!intoPicture) {
        mDamage.unknown();
    }
    if (mReuse.otherDraw(intoPicture)) catchUpCopy();
}

void GraphicsSystem::finishDirectPass() {
    if (!mDirect) return;
    mDirect = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    mDamage.drawn(mSoftAlpha);
    mSoftAlphaDone = true;
    AlphaTiles tiles = mSoftAlpha;
    mDamage.clipTiles(tiles);
    multiplyAlpha(tiles);
}

void GraphicsSystem::multiplyAlpha(const AlphaTiles& tiles) {
    if (tiles.empty()) return;
    timePart("alpha of the window");
    const std::vector<float> points = tiles.triangles();
    if (mSoftArray == 0) makePointArray(mSoftArray, mSoftBuffer);
    uploadPoints(mSoftBuffer, points);
    // Colour times alpha and alpha times alpha, what the copy writes; the
    // program's own output is not used.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ZERO, GL_DST_ALPHA, GL_ZERO, GL_DST_ALPHA);
    mFade->Use();
    glBindVertexArray(mSoftArray);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(points.size() / 2));
    glBindVertexArray(0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
