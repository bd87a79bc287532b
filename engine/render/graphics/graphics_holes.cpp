// The draw pass leaves out the parts of sprites that a later opaque picture
// paints over: the level's dark surround under the kitchen floor, say, is a
// full-screen quad of which the floor hides half. The picture is the same
// pixel for pixel (the opaque picture is drawn without blending, so nothing
// under it shows), and a software rasteriser is spared those pixels.
#include <algorithm>

#include <GL/glew.h>

#include "render/graphics/frame_plan/sprite_rules.h"
#include "render/graphics/graphics_system.h"

PixelCover::Cover GraphicsSystem::coverOfSprite(std::size_t i) {
    const SpriteComponents& sprite = mPassItems[i].sprite;
    const glm::mat3& draw = mPassDraws[i];
    const Render& render = *sprite.render;
    if (!render.mMesh) return {};
    PixelCover::Cover cover = PixelCover::coverOf(render.mMesh->mVertices, mProjection * draw, mPassViewport);
    // Only a picture drawn at full alpha whose texels there are all full
    // hides what is under it: its whole rectangle for an opaque picture,
    // the opaque box of a see-through one (a single frame of it).
    const bool full = render.mUseTexture && SpriteRules::paintsTexels(sprite.crop != nullptr, render.mAlpha) &&
                      isTexture(render.mTexture);
    if (!full || mOpaqueTextures.contains(render.mTexture)) {
        if (!full) cover.covered = {};
        return cover;
    }
    const auto box = mOpaqueBoxes.find(render.mTexture);
    const Animation* animation = sprite.animation;
    const bool oneFrame = !animation || SpriteRules::wholeTexture(animation->mFrameX, animation->mFrameY,
                                                                  animation->mMaxX, animation->mMaxY);
    if (box == mOpaqueBoxes.end() || !oneFrame || cover.covered.empty()) {
        cover.covered = {};
        return cover;
    }
    const OpaqueBox& opaque = box->second;
    cover.covered = boxCover(render.mMesh->mVertices, opaque.box, opaque, mProjection * draw);
    mPassItems[i].boxCover = !cover.covered.empty();
    if (mPassItems[i].boxCover && !opaque.colourBox.empty()) {
        mPassFills[i] = boxCover(render.mMesh->mVertices, opaque.colourBox, opaque, mProjection * draw);
    }
    return cover;
}

PixelCover::Box GraphicsSystem::boxCover(const std::vector<Vertex>& vertices, const ImageDecode::Image::Box& b,
                                         const OpaqueBox& opaque, const glm::mat3& clip) const {
    // The mesh is a rectangle (its cover says so): its texture coordinates
    // run along its sides, so a texel box is a smaller rectangle of it.
    if (vertices.empty()) return {};
    const auto [lo, hi] = std::minmax_element(vertices.begin(), vertices.end(), [](const Vertex& a, const Vertex& b) {
        return a.x + a.y < b.x + b.y;
    });
    const glm::vec2 p0(lo->x, lo->y);
    const glm::vec2 p1(hi->x, hi->y);
    const glm::vec2 t0(lo->u, lo->v);
    const glm::vec2 t1(hi->u, hi->v);
    if (t0.x == t1.x || t0.y == t1.y) return {};
    const auto at = [&](float u, float v) {
        return glm::vec2(p0.x + (u - t0.x) / (t1.x - t0.x) * (p1.x - p0.x), p0.y + (v - t0.y) / (t1.y - t0.y) * (p1.y - p0.y));
    };
    const glm::vec2 a = at(static_cast<float>(b.x0) / static_cast<float>(opaque.width),
                           static_cast<float>(b.y0) / static_cast<float>(opaque.height));
    const glm::vec2 c = at(static_cast<float>(b.x1) / static_cast<float>(opaque.width),
                           static_cast<float>(b.y1) / static_cast<float>(opaque.height));
    const glm::vec2 q0 = glm::min(a, c);
    const glm::vec2 q1 = glm::max(a, c);
    const std::vector<Vertex> inner{{q0.x, q0.y, 0.0f, 0.0f}, {q1.x, q0.y, 0.0f, 0.0f}, {q1.x, q1.y, 0.0f, 0.0f},
                                    {q0.x, q0.y, 0.0f, 0.0f}, {q1.x, q1.y, 0.0f, 0.0f}, {q0.x, q1.y, 0.0f, 0.0f}};
    return PixelCover::coverOf(inner, clip, mPassViewport).covered;
}

void GraphicsSystem::planHoles() {
    glGetIntegerv(GL_VIEWPORT, mPassViewport.data());
    mPassDraws.resize(mPassItems.size());
    mPlanItems.resize(mPassItems.size());
    mPassFills.assign(mPassItems.size(), PixelCover::Box{});
    for (std::size_t i = 0; i < mPassItems.size(); ++i) {
        PassItem& item = mPassItems[i];
        mPlanItems[i] = FramePlan::Item{item.kind, item.cameraMode, {}};
        item.boxCover = false;
        if (item.kind != PassItem::Sprite) continue;
        mPassDraws[i] = spriteDrawMatrix(*item.sprite.transform, item.cameraMode);
        mPlanItems[i].cover = coverOfSprite(i);
    }
    FramePlan::planHoles(mPlanItems, mHoles);
}

void GraphicsSystem::fillIn(const PixelCover::Box& box, const std::array<float, 4>& colour) {
    if (box.empty()) return;
    PrepareDraw();
    std::array<float, 4> before{};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, before.data());
    glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(before[0], before[1], before[2], before[3]);
}

void GraphicsSystem::drawAroundHole(std::size_t i, const std::vector<PixelCover::Box>* clip) {
    const SpriteComponents& sprite = mPassItems[i].sprite;
    // A see-through picture's box of full texels is drawn without blending,
    // which gives the same pixels there and spares reading the target.
    const PixelCover::Box& full = mPlanItems[i].cover.covered;
    const bool split = mPassItems[i].boxCover;
    if (!mHoles.hidden[i] && !split && !clip) {
        drawEntity(sprite, mPassDraws[i]);
        return;
    }
    // Whole, the sprite reaches as far as its glow outline; cut into bands,
    // it is kept to its own box.
    const std::vector<PixelCover::Box> whole{clip && !split ? reachOf(i) : mPlanItems[i].cover.touched};
    std::vector<PixelCover::Box> shown = mHoles.hidden[i] ? mHoles.drawn[i] : whole;
    if (clip) {
        std::vector<PixelCover::Box> within;
        for (const PixelCover::Box& drawn : shown) {
            for (const PixelCover::Box& c : *clip) {
                const PixelCover::Box box = PixelCover::intersect(drawn, c);
                if (!box.empty()) within.push_back(box);
            }
        }
        shown.swap(within);
    }
    if (shown.empty()) return;
    // Each box through the scissor, inside the box already set (the camera's
    // viewport), which is put back afterwards.
    const bool scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    std::array<int, 4> box{};
    glGetIntegerv(GL_SCISSOR_BOX, box.data());
    const PixelCover::Box limit =
        scissor ? PixelCover::Box{box[0], box[1], box[0] + box[2], box[1] + box[3]} : whole.front();
    glEnable(GL_SCISSOR_TEST);
    const auto drawIn = [&](const PixelCover::Box& clip) {
        if (clip.empty()) return;
        glScissor(clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0);
        drawEntity(sprite, mPassDraws[i]);
    };
    const PixelCover::Box& fill = mPassFills[i];
    for (const PixelCover::Box& drawn : shown) {
        const PixelCover::Box clip = PixelCover::intersect(drawn, limit);
        if (!split) {
            drawIn(clip);
            continue;
        }
        for (const PixelCover::Box& band : PixelCover::around(clip, full)) drawIn(band);
        mFullTexels = true;
        const PixelCover::Box inside = PixelCover::intersect(clip, full);
        if (fill.empty()) {
            drawIn(inside);
        } else {
            for (const PixelCover::Box& band : PixelCover::around(inside, fill)) drawIn(band);
            fillIn(PixelCover::intersect(inside, fill), mOpaqueBoxes.at(sprite.render->mTexture).colour);
        }
        mFullTexels = false;
    }
    glScissor(box[0], box[1], box[2], box[3]);
    if (!scissor) glDisable(GL_SCISSOR_TEST);
}
