// Level frames drawn from the last presented one, clipped to the tiles that
// changed. Under a software rasteriser the glitch noise, the copy of the kept
// layers and the multiply by alpha each cost a pass over most of the window,
// though between two steps of the noise only the chef's animation and a
// gauge or two move: each draw of the pass is told to the window's damage
// with a key of everything its pixels depend on, and the frame then draws
// only the tiles whose draws differ from the last frame's (from the kept
// picture and the draws after it, or from the whole pass when nothing is
// kept).
#include <bit>

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>

#include "render/graphics/graphics_system.h"
#include "render/graphics/saved_draw_state.h"

namespace {

// FNV-1a over 32-bit words.
class DrawKey {
public:
    void add(std::uint32_t word) {
        mHash ^= word;
        mHash *= 0x100000001b3ull;
    }
    void add(float v) { add(std::bit_cast<std::uint32_t>(v)); }
    void add(int v) { add(static_cast<std::uint32_t>(v)); }
    void add(const PixelCover::Box& box) {
        for (const int v : {box.x0, box.y0, box.x1, box.y1}) add(v);
    }
    std::uint64_t value() const { return mHash; }

private:
    std::uint64_t mHash = 0xcbf29ce484222325ull;
};

}  // namespace

WindowDamage::Redraw GraphicsSystem::planDamage(std::size_t kept) {
    mDamage.start(mPictureWidth, mPictureHeight, kept, mKeptDrawing);
    mDamageDraws.clear();
    for (std::size_t i = 0; i < mPassItems.size(); ++i) {
        const PassItem& item = mPassItems[i];
        if (item.kind == PassItem::Glitch && glitchShows()) {
            placeGlitchRuns();
            for (const auto& [lo, hi] : mGlitchRunBounds) {
                const PixelCover::Box run = PixelCover::cellsBetween(lo, hi, mPassViewport);
                DrawKey key;
                key.add(0x6117u);
                key.add(mGlitchCellsTime);
                key.add(mEffects.glitchAlpha);
                key.add(glitchGrid());
                key.add(run);
                mDamageDraws.push_back({run, key.value(), true});
            }
        }
        if (item.kind != PassItem::Sprite) continue;
        const PixelCover::Box reach = reachOf(i);
        if (reach.empty()) continue;
        // The sprite's share of the pass key (its entity, picture, frame,
        // place, alpha, crop and glow), where it lands and where it is cut.
        DrawKey key;
        const std::size_t from = i == 0 ? 0 : mPassKeyEnds[i - 1];
        for (std::size_t w = from; w < mPassKeyEnds[i]; ++w) key.add(mPassKey[w]);
        const float* draw = glm::value_ptr(mPassDraws[i]);
        for (int v = 0; v < 9; ++v) key.add(draw[v]);
        const float* projection = glm::value_ptr(mProjection);
        for (int v = 0; v < 9; ++v) key.add(projection[v]);
        key.add(reach);
        key.add(mHoles.hidden[i] ? 1 : 0);
        for (const PixelCover::Box& box : mHoles.drawn[i]) key.add(box);
        key.add(item.boxCover ? 1 : 0);
        key.add(mPlanItems[i].cover.covered);
        key.add(mPassFills[i]);
        mDamageDraws.push_back({reach, key.value(), i >= kept});
    }
    // The fade overlay, when it shows, covers the window without telling
    // its tiles.
    return FramePlan::planDamage(mDamage, mDamageDraws, !(mEffects.fadeAlpha <= 0.0f));
}

const std::vector<PixelCover::Box>* GraphicsSystem::damageClip() const {
    return mDirect && mDamage.clipped() ? &mDamage.clipBoxes() : nullptr;
}

void GraphicsSystem::catchUp(const std::vector<PixelCover::Box>& boxes) {
    if (boxes.empty()) return;
    // The tiles hold the last frame: the kept picture and this frame's pass
    // go there first, and the multiply once the frame has made it.
    const SavedDrawState saved;
    const bool drawing = mDrawingPass;
    mDrawingPass = true;
    mCatchingUp = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (mKeptItems > 0) copyKeptOver(boxes, 0);
    for (std::size_t i = mKeptItems; i < mPassItems.size(); ++i) {
        if (mPassItems[i].kind == PassItem::Glitch) drawGlitch(&boxes);
        if (mPassItems[i].kind == PassItem::Sprite) drawAroundHole(i, &boxes);
    }
    if (mSoftAlphaDone) {
        AlphaTiles within;
        within.reset(mPictureWidth, mPictureHeight);
        for (const PixelCover::Box& box : boxes) within.mark(box);
        within.keep(mSoftAlpha);
        multiplyAlpha(within);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    mCatchingUp = false;
    mDrawingPass = drawing;
    setBlending(saved.blend());
}
