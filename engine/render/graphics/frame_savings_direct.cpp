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
//
// Such frames may be drawn from the last presented one, clipped to the tiles
// that changed. Under a software rasteriser the glitch noise, the copy of the
// kept layers and the multiply by alpha each cost a pass over most of the
// window, though between two steps of the noise only the chef's animation and
// a gauge or two move: each draw of the pass is told to the window's damage
// with a key of everything its pixels depend on, and the frame then draws
// only the tiles whose draws differ from the last frame's (from the kept
// picture and the draws after it, or from the whole pass when nothing is
// kept).
#include <bit>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <glm/gtc/type_ptr.hpp>

#include "render/graphics/frame_buffer.h"
#include "render/graphics/frame_savings.h"
#include "render/graphics/saved_draw_state.h"
#include "render/graphics/screen_effects.h"
#include "render/graphics/shader.h"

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

void FrameSavings::checkWindowFormat() {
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

bool FrameSavings::directPassPossible() const {
    const PixelCover::Box picture = mDraws.picture();
    FramePlan::Target target;
    target.viewport = mPlan.viewport;
    target.pictureWidth = picture.x1;
    target.pictureHeight = picture.y1;
    target.windowLikePicture = mWindowLikePicture && mFade;
    target.sameAsLastDirect = mPlan.key == mLastDirectKey;
    // The copy passes the picture through: a mosaic block of one texel, no
    // ramp that would change it before the copy.
    const float strength = mEffects.glitchStrength;
    const float sizeY = static_cast<float>(picture.x1) * strength / static_cast<float>(picture.y1);
    target.copyPassesThrough = !mEffects.isFading(5) && !mEffects.isFading(6) &&
                               strength * static_cast<float>(picture.x1) <= 1.0f &&
                               sizeY * static_cast<float>(picture.y1) <= 1.0f;
    if (!target.windowLikePicture || target.sameAsLastDirect || !target.copyPassesThrough) return false;
    GLFWwindow* window = glfwGetCurrentContext();
    if (window) glfwGetFramebufferSize(window, &target.windowWidth, &target.windowHeight);
    const std::array<int, 4> whole{0, 0, picture.x1, picture.y1};
    if (target.windowWidth == picture.x1 && target.windowHeight == picture.y1 && mPlan.viewport == whole) {
        target.scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    }
    return FramePlan::directPassPossible(target, mPlan.items);
}

void FrameSavings::startDirectPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    mReuse.passIntoWindow();
    mLastDirectKey = mPlan.key;
    const PixelCover::Box picture = mDraws.picture();
    mSoftAlpha.reset(picture.x1, picture.y1);
    mSoftAlphaDone = false;
    mDirect = true;
}

void FrameSavings::markSoftSprite(std::size_t item) {
    if (!mDirect) return;
    // The sprite's alpha and glow are looked up only where the plan reads
    // them.
    const bool drawnNowhere = mPlan.holes.hiddenWhole(item);
    const Draws::SpriteAlpha alpha = drawnNowhere ? Draws::SpriteAlpha{} : mDraws.alphaOf(item);
    const PixelCover::Box glowReach = alpha.glowing ? mDraws.reachOf(item) : PixelCover::Box{};
    FramePlan::markSoftAlpha(mSoftAlpha, mPlan.items[item], drawnNowhere, alpha, glowReach);
}

void FrameSavings::finishDirectPass() {
    if (!mDirect) return;
    mDirect = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    mDamage.drawn(mSoftAlpha);
    mSoftAlphaDone = true;
    AlphaTiles tiles = mSoftAlpha;
    mDamage.clipTiles(tiles);
    multiplyAlpha(tiles);
}

void FrameSavings::multiplyAlpha(const AlphaTiles& tiles) {
    if (tiles.empty()) return;
    mDraws.timePart("alpha of the window");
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

WindowDamage::Redraw FrameSavings::planDamage(std::size_t kept) {
    const PixelCover::Box picture = mDraws.picture();
    mDamage.start(picture.x1, picture.y1, kept, mKeptDrawing);
    mDamageDraws.clear();
    for (std::size_t i = 0; i < mPlan.items.size(); ++i) {
        const FramePlan::Item& item = mPlan.items[i];
        const Draws::GlitchShown glitch =
            item.kind == FramePlan::Item::Glitch ? mDraws.glitchRuns() : Draws::GlitchShown{};
        if (glitch.runs) {
            for (const auto& [lo, hi] : *glitch.runs) {
                const PixelCover::Box run = PixelCover::cellsBetween(lo, hi, mPlan.viewport);
                DrawKey key;
                key.add(0x6117u);
                key.add(glitch.time);
                key.add(glitch.alpha);
                key.add(glitch.grid);
                key.add(run);
                mDamageDraws.push_back({run, key.value(), true});
            }
        }
        if (item.kind != FramePlan::Item::Sprite) continue;
        const PixelCover::Box reach = mDraws.reachOf(i);
        if (reach.empty()) continue;
        // The sprite's share of the pass key (its entity, picture, frame,
        // place, alpha, crop and glow), where it lands and where it is cut.
        DrawKey key;
        const std::size_t from = i == 0 ? 0 : mPlan.keyEnds[i - 1];
        for (std::size_t w = from; w < mPlan.keyEnds[i]; ++w) key.add(mPlan.key[w]);
        const float* draw = glm::value_ptr(mPlan.draws[i]);
        for (int v = 0; v < 9; ++v) key.add(draw[v]);
        const float* projection = glm::value_ptr(mPlan.projection);
        for (int v = 0; v < 9; ++v) key.add(projection[v]);
        key.add(reach);
        key.add(mPlan.holes.hidden[i] ? 1 : 0);
        for (const PixelCover::Box& box : mPlan.holes.drawn[i]) key.add(box);
        key.add(mPlan.boxCovers[i] ? 1 : 0);
        key.add(item.cover.covered);
        key.add(mPlan.fills[i]);
        mDamageDraws.push_back({reach, key.value(), i >= kept});
    }
    // The fade overlay, when it shows, covers the window without telling
    // its tiles.
    return FramePlan::planDamage(mDamage, mDamageDraws, !(mEffects.fadeAlpha <= 0.0f));
}

const std::vector<PixelCover::Box>* FrameSavings::clip() const {
    return mDirect && mDamage.clipped() ? &mDamage.clipBoxes() : nullptr;
}

void FrameSavings::catchUp(const std::vector<PixelCover::Box>& boxes) {
    if (boxes.empty()) return;
    // The tiles hold the last frame: the kept picture and this frame's pass
    // go there first, and the multiply once the frame has made it.
    const SavedDrawState saved;
    const bool drawing = mDrawingPass;
    mDrawingPass = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (mKeptItems > 0) copyKeptOver(boxes, 0);
    for (std::size_t i = mKeptItems; i < mPlan.keyEnds.size(); ++i) mDraws.drawItem(i, &boxes, true);
    if (mSoftAlphaDone) {
        AlphaTiles within;
        const PixelCover::Box picture = mDraws.picture();
        within.reset(picture.x1, picture.y1);
        for (const PixelCover::Box& box : boxes) within.mark(box);
        within.keep(mSoftAlpha);
        multiplyAlpha(within);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    mDrawingPass = drawing;
    mDraws.setBlending(saved.blend());
}
