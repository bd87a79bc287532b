// The still leading run of the draw pass kept in a picture of its own. A
// level's surround, floor, walls and counters are most of its pixels and do
// not change while the chef stands still or a minigame is open: once the run
// has been the same for two passes it is drawn into the kept picture, which
// is then copied to the target (the window or the off-screen picture) at the
// start of each pass instead of the run. The copy replaces every pixel with
// the very values the run's draws left, alpha included, so the picture is
// the same; the run must therefore hold an opaque picture over the whole
// target, so that nothing drawn before it shows.
#include <GL/glew.h>

#include "render/graphics/frame_buffer.h"
#include "render/graphics/frame_savings.h"
#include "render/graphics/shader.h"

std::size_t FrameSavings::drawKept() {
    mKeptItems = 0;
    const PixelCover::Box picture = mDraws.picture();
    const int width = picture.x1;
    const int height = picture.y1;
    const std::array<int, 4> whole{0, 0, width, height};
    if (mPlainFrames || mPlan.viewport != whole || (!mDirect && !mDraws.pictureBound())) return 0;
    FramePlan::keptUsable(mPlan.items, mPlan.holes, mPlan.key, mPlan.keyEnds, mPlan.viewportBox(), mKeptRun);
    const KeptLayers::Plan plan = mKept.plan(mKeptRun.key, mKeptRun.ends, mKeptRun.usable);
    mKeptItems = plan.items;
    if (plan.items == 0) {
        // Straight into the window, the whole pass is drawn: maybe only
        // the tiles that changed.
        if (mDirect) planDamage(0);
        return 0;
    }
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    if (plan.redraw) {
        if (mKeptFrame == 0 || mKeptWidth != width || mKeptHeight != height) {
            if (mKeptFrame != 0) {
                glDeleteFramebuffers(1, &mKeptFrame);
                glDeleteTextures(1, &mKeptTexture);
                glDeleteRenderbuffers(1, &mKeptDepth);
            }
            const OffscreenTarget kept = makeOffscreenTarget(width, height);
            mKeptFrame = kept.frameBuffer;
            mKeptTexture = kept.texture;
            mKeptDepth = kept.renderBuffer;
            mKeptWidth = width;
            mKeptHeight = height;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, mKeptFrame);
        for (std::size_t i = 0; i < plan.items; ++i) {
            if (mPlan.items[i].kind != FramePlan::Item::Sprite) continue;
            mDraws.timeSprite(i);
            mDraws.drawItem(i, nullptr, false);
        }
    }
    // The kept picture copied to the target (a blit costs less than a draw
    // through a texel-for-pixel program), only where no later opaque picture
    // paints over: the kept picture may lack what its run left out there.
    // Straight into a window that still holds the last frame, only where
    // that frame drew after its copy.
    if (plan.redraw) ++mKeptDrawing;
    const std::vector<PixelCover::Box> over =
        mDirect ? planDamage(plan.items).copy : std::vector<PixelCover::Box>{picture};
    mDraws.timePart("kept still layers");
    copyKeptOver(over, static_cast<unsigned>(target));
    return plan.items;
}

void FrameSavings::copyKeptOver(const std::vector<PixelCover::Box>& over, unsigned target) {
    std::vector<PixelCover::Box> boxes;
    for (const PixelCover::Box& shown : FramePlan::shownAfter(mPlan.items, mKeptItems, mPlan.viewportBox())) {
        for (const PixelCover::Box& wanted : over) {
            const PixelCover::Box box = PixelCover::intersect(shown, wanted);
            if (!box.empty()) boxes.push_back(box);
        }
    }
    copyKept(boxes, target, over.size() <= 1);
}

void FrameSavings::copyKept(const std::vector<PixelCover::Box>& boxes, unsigned target, bool whole) {
    if (FramePlan::copyKeptByBlits(boxes.size(), whole) || !mTexelCopy) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, mKeptFrame);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        for (const PixelCover::Box& box : boxes) {
            glBlitFramebuffer(box.x0, box.y0, box.x1, box.y1, box.x0, box.y0, box.x1, box.y1, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    if (mKeptCopyArray == 0) makePointArray(mKeptCopyArray, mKeptCopyBuffer);
    const PixelCover::Box picture = mDraws.picture();
    const std::vector<float> points = PixelCover::triangles(boxes, picture.x1, picture.y1);
    uploadPoints(mKeptCopyBuffer, points);
    // The very texel values, alpha included: no blending.
    mDraws.setBlending(false);
    mDraws.useProgram(*mTexelCopy);
    mTexelCopy->SetInt("picture", 0);
    mDraws.bindTexture(mKeptTexture);
    glBindVertexArray(mKeptCopyArray);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(points.size() / 2));
    glBindVertexArray(0);
}
