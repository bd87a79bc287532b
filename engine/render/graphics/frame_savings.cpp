// Frames that change nothing, and the hooks every draw outside the pass goes
// through so that the target is up to date for it.
#include "render/graphics/frame_savings.h"

#include <GL/glew.h>

#include "core/startup/engine_sys.h"
#include "render/graphics/frame_key.h"
#include "render/graphics/saved_draw_state.h"
#include "render/graphics/screen_effects.h"
#include "render/graphics/shader.h"

FrameSavings::FrameSavings(Draws& draws, const PassPlan& plan, const ScreenEffects& effects)
    : mDraws(draws), mPlan(plan), mEffects(effects) {}

void FrameSavings::contextMade(Shader* texelCopy, Shader* fade) {
    mTexelCopy = texelCopy;
    mFade = fade;
    mDirect = false;
    mLastDirectKey.clear();
    checkWindowFormat();
    // Names from an earlier context mean nothing in this one.
    mSoftArray = 0;
    mSoftBuffer = 0;
    mKeptCopyArray = 0;
    mKeptCopyBuffer = 0;
    mKeptFrame = 0;
    mKeptTexture = 0;
    mKeptDepth = 0;
}

void FrameSavings::forget() {
    mReuse.invalidate();
    mKept.invalidate();
    ++mKeptDrawing;
    mDamage.forget();
}

void FrameSavings::invalidate() {
    forget();
    mLastDirectKey.clear();
}

void FrameSavings::prepareDraw() {
    if (mDrawingPass) return;
    if (mDirect) {
        mSoftAlpha.markAll();
        mLastDirectKey.clear();
    }
    const bool intoPicture = mDraws.pictureBound();
    // A frame clipped to the tiles that changed draws every other tile first.
    if (mDamage.tracking() || !intoPicture) catchUp(mDamage.unknown());
    if (mReuse.otherDraw(intoPicture)) catchUpCopy();
}

void FrameSavings::prepareDrawWithin(const glm::vec2& lo, const glm::vec2& hi) {
    const bool intoPicture = mDraws.pictureBound();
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

bool FrameSavings::finishFrame() {
    finishDirectPass();
    const bool present = mReuse.present();
    mDamage.frameEnded(present);
    return present;
}

bool FrameSavings::startPass() {
    // Plain frames know nothing of the frames before: the pass, the copy and
    // the swap are all made.
    if (mPlainFrames) mReuse.invalidate();
    // A pass into the picture that would draw what the picture already holds
    // is left out; a pass into the window is never.
    bool draw = true;
    if (mDraws.pictureBound()) {
        draw = mReuse.pass(mPlan.key);
    } else {
        prepareDraw();
    }
    mDrawingPass = true;
    return draw;
}

void FrameSavings::chooseTarget() {
    if (!mPlainFrames && mDraws.pictureBound() && directPassPossible()) startDirectPass();
}

void FrameSavings::fadeShown() {
    if (!mDirect) return;
    mSoftAlpha.markAll();
    mDamage.unknown();
}

bool FrameSavings::startCopy() {
    if (mDirect) {
        // The pass went straight into the window: no copy to make.
        finishDirectPass();
        return false;
    }
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    if (bound == 0) {
        // Into the window: left out when the window already shows this copy.
        copyKey(mCopyKey);
        return mReuse.copy(mCopyKey);
    }
    prepareDraw();
    return true;
}

void FrameSavings::copyKey(FrameReuse::Key& key) const {
    key.clear();
    FrameKey::putAll(key, mEffects.mosaicSizeX, mEffects.mosaicSizeY, mEffects.chromaticAberration,
                     static_cast<unsigned>(EngineSys::WindowWidth()), static_cast<unsigned>(EngineSys::WindowHeight()));
    FrameKey::putClip(key);
}

void FrameSavings::catchUpCopy() {
    // The copy left out earlier in this frame, made now into the window with
    // everything it changes put back for the draw that asked for it.
    const SavedDrawState saved;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    mDraws.copyPicture();
    mDraws.setBlending(saved.blend());
}
