// The draw pass: what it draws, collected from the layer groups with the key
// that tells when it would change nothing, and where the draws of a pass
// that is drawn are left out.
//
// The pass leaves out the parts of sprites that a later opaque picture paints
// over: the level's dark surround under the kitchen floor, say, is a
// full-screen quad of which the floor hides half. The picture is the same
// pixel for pixel (the opaque picture is drawn without blending, so nothing
// under it shows), and a software rasteriser is spared those pixels.
#include <algorithm>
#include <cstring>

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>

#include "core/config/configuration_file.h"
#include "core/ecs/components/glow.h"
#include "core/ecs/coordinator.h"
#include "core/globals/globals.h"
#include "render/camera/camera_system.h"
#include "render/graphics/frame_key.h"
#include "render/graphics/frame_plan/sprite_rules.h"
#include "render/graphics/graphics_system.h"
#include "render/layer/layer_system.h"

using FrameKey::put;
using FrameKey::putAll;
using FrameKey::putClip;

void GraphicsSystem::collectPass() {
    // The same walk as the draws: active groups in order, active entities in
    // layer order; the UI group draws outside the camera and may hold the
    // fade ("Console") and glitch ("glitch") overlays.
    mPassItems.clear();
    mPlan.keyEnds.clear();
    FrameReuse::Key& key = mPlan.key;
    key.clear();
    // Each item's share of the key ends where the next item's begins.
    const auto add = [&](const PassItem& item) {
        if (!mPassItems.empty()) mPlan.keyEnds.push_back(key.size());
        mPassItems.push_back(item);
    };
    const Camera& camera = Camera::getInstance();
    const configurationFile& cfg = configurationFile::getInstance();
    putAll(key, mCameraMode, camera.Projection(), camera.View());
    put(key, glm::value_ptr(mProjection), 9);
    putAll(key, static_cast<unsigned>(cfg.width), static_cast<unsigned>(cfg.height));
    putClip(key);
    putAll(key, mEffects.viewportFade, mEffects.fadeAlpha);

    bool cameraMode = mCameraMode;
    LayerSystem& layers = LayerSystem::getInstance();
    for (const auto& [group, list] : layers.getList()) {
        if (!layers.isGroupActive(group)) continue;
        for (const unsigned e : list) {
            if (!ECS.checkCompExist<Default>(e)) continue;
            const Default& d = ECS.getComponent<Default>(e);
            if (!layers.isGroupActive(d.mLayerGroup) || !d.isActive) continue;
            if (group == kUiGroup) {
                add(PassItem{FramePlan::Item::CameraOff, 0});
                cameraMode = false;
                if (d.mName == "Console") {
                    add(PassItem{FramePlan::Item::Fade, 0});
                    put(key, 0xFADEu);
                }
                if (d.mName == "glitch") {
                    add(PassItem{FramePlan::Item::Glitch, 0});
                    // The pattern moves with the clock while it shows.
                    putAll(key, 0x6117u, mEffects.glitchAlpha, static_cast<unsigned>(mEffects.glitchGridSize),
                           mEffects.glitchAlpha > 0.0f ? static_cast<float>(g_apptime) : 0.0f);
                }
            }
            if (!mEntitySet.contains(e)) continue;
            PassItem item{FramePlan::Item::Sprite, e, cameraMode};
            item.sprite = componentsOf(e);
            add(item);
            putSprite(key, e, item.sprite, cameraMode);
        }
        add(PassItem{FramePlan::Item::GroupEnd, group});
        putAll(key, 0xE0Du, group);
        if (group == kUiGroup) cameraMode = true;
    }
    if (!mPassItems.empty()) mPlan.keyEnds.push_back(key.size());
}

void GraphicsSystem::putSprite(FrameReuse::Key& key, unsigned e, const SpriteComponents& sprite, bool cameraMode) {
    const Render& render = *sprite.render;
    const Transform& transform = *sprite.transform;
    putAll(key, e, cameraMode, render.mUseTexture, static_cast<unsigned>(render.mTexture), render.mColor.r,
           render.mColor.g, render.mColor.b, render.mAlpha, transform.mPosition.x, transform.mPosition.y,
           transform.mRotation, transform.mScale.x, transform.mScale.y);
    if (render.mMesh) {
        const std::vector<Vertex>& v = render.mMesh->mVertices;
        put(key, static_cast<unsigned>(v.size()));
        const std::size_t at = key.size();
        key.resize(at + v.size() * (sizeof(Vertex) / sizeof(std::uint32_t)));
        if (!v.empty()) std::memcpy(key.data() + at, v.data(), v.size() * sizeof(Vertex));
    } else {
        put(key, 0xFFFFFFFFu);
    }
    // Each optional component behind a tag of its own.
    if (const Crop* c = sprite.crop) putAll(key, 0xC209u, c->isRadial, c->mCropValue, c->mStartAngle);
    if (const Animation* a = sprite.animation) putAll(key, 0xA41u, a->mFrameX, a->mFrameY, a->mMaxX, a->mMaxY);
    if (const Glow* g = sprite.glow) putAll(key, 0x610u, g->mIsOn, g->mSize, g->mColour.r, g->mColour.g, g->mColour.b);
}

PixelCover::Cover GraphicsSystem::coverOfSprite(std::size_t i) {
    const SpriteComponents& sprite = mPassItems[i].sprite;
    const glm::mat3& draw = mPlan.draws[i];
    const Render& render = *sprite.render;
    if (!render.mMesh) return {};
    PixelCover::Cover cover = PixelCover::coverOf(render.mMesh->mVertices, mProjection * draw, mPlan.viewport);
    // Only a picture drawn at full alpha whose texels there are all full
    // hides what is under it: its whole rectangle for an opaque picture,
    // the opaque box of a see-through one (a single frame of it).
    const bool full = render.mUseTexture && SpriteRules::paintsTexels(sprite.crop != nullptr, render.mAlpha) &&
                      isTexture(render.mTexture);
    if (!full || mTextures.opaque.contains(render.mTexture)) {
        if (!full) cover.covered = {};
        return cover;
    }
    const auto box = mTextures.opaqueBoxes.find(render.mTexture);
    const Animation* animation = sprite.animation;
    const bool oneFrame = !animation || SpriteRules::wholeTexture(animation->mFrameX, animation->mFrameY,
                                                                  animation->mMaxX, animation->mMaxY);
    if (box == mTextures.opaqueBoxes.end() || !oneFrame || cover.covered.empty()) {
        cover.covered = {};
        return cover;
    }
    const TextureFacts::OpaqueBox& opaque = box->second;
    cover.covered = boxCover(render.mMesh->mVertices, opaque.box, opaque, mProjection * draw);
    mPlan.boxCovers[i] = !cover.covered.empty();
    if (mPlan.boxCovers[i] && !opaque.colourBox.empty()) {
        mPlan.fills[i] = boxCover(render.mMesh->mVertices, opaque.colourBox, opaque, mProjection * draw);
    }
    return cover;
}

PixelCover::Box GraphicsSystem::boxCover(const std::vector<Vertex>& vertices, const ImageDecode::Image::Box& b,
                                         const TextureFacts::OpaqueBox& opaque, const glm::mat3& clip) const {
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
    return PixelCover::coverOf(inner, clip, mPlan.viewport).covered;
}

void GraphicsSystem::planHoles() {
    glGetIntegerv(GL_VIEWPORT, mPlan.viewport.data());
    mPlan.draws.resize(mPassItems.size());
    mPlan.items.resize(mPassItems.size());
    mPlan.fills.assign(mPassItems.size(), PixelCover::Box{});
    mPlan.boxCovers.assign(mPassItems.size(), false);
    mPlan.projection = mProjection;
    for (std::size_t i = 0; i < mPassItems.size(); ++i) {
        PassItem& item = mPassItems[i];
        mPlan.items[i] = FramePlan::Item{item.kind, item.cameraMode, {}};
        if (item.kind != FramePlan::Item::Sprite) continue;
        mPlan.draws[i] = spriteDrawMatrix(*item.sprite.transform, item.cameraMode);
        mPlan.items[i].cover = coverOfSprite(i);
    }
    FramePlan::planHoles(mPlan.items, mPlan.holes);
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
    const PixelCover::Box& full = mPlan.items[i].cover.covered;
    const bool split = mPlan.boxCovers[i];
    if (!mPlan.holes.hidden[i] && !split && !clip) {
        drawEntity(sprite, mPlan.draws[i]);
        return;
    }
    // Whole, the sprite reaches as far as its glow outline; cut into bands,
    // it is kept to its own box.
    const std::vector<PixelCover::Box> whole{clip && !split ? reachOf(i) : mPlan.items[i].cover.touched};
    std::vector<PixelCover::Box> shown = mPlan.holes.hidden[i] ? mPlan.holes.drawn[i] : whole;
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
    const auto drawIn = [&](const PixelCover::Box& clip, bool fullTexels) {
        if (clip.empty()) return;
        glScissor(clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0);
        drawEntity(sprite, mPlan.draws[i], fullTexels);
    };
    const PixelCover::Box& fill = mPlan.fills[i];
    for (const PixelCover::Box& drawn : shown) {
        const PixelCover::Box clip = PixelCover::intersect(drawn, limit);
        if (!split) {
            drawIn(clip, false);
            continue;
        }
        for (const PixelCover::Box& band : PixelCover::around(clip, full)) drawIn(band, false);
        // Inside its box of full texels the sprite is drawn without blending.
        const PixelCover::Box inside = PixelCover::intersect(clip, full);
        if (fill.empty()) {
            drawIn(inside, true);
        } else {
            for (const PixelCover::Box& band : PixelCover::around(inside, fill)) drawIn(band, true);
            fillIn(PixelCover::intersect(inside, fill), mTextures.opaqueBoxes.at(sprite.render->mTexture).colour);
        }
    }
    glScissor(box[0], box[1], box[2], box[3]);
    if (!scissor) glDisable(GL_SCISSOR_TEST);
}

PixelCover::Box GraphicsSystem::reachOf(std::size_t item) const {
    const PixelCover::Box& touched = mPlan.items[item].cover.touched;
    const SpriteComponents& sprite = mPassItems[item].sprite;
    const Render& render = *sprite.render;
    const bool glowing = sprite.glowing();
    // Nothing drawn: a sprite hidden whole by later opaque pictures, or one
    // drawEntity leaves out (at alpha 0, the level's full-screen overlays at
    // rest; an empty frame).
    const bool leftOut = render.mUseTexture && !glowing && blendsNothing(sprite);
    if (!render.mMesh || mPlan.holes.hiddenWhole(item) || leftOut) return {};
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
        PixelCover::coverOf(grown, mProjection * mPlan.draws[item], mPlan.viewport).touched;
    return PixelCover::Box{std::min(touched.x0, outline.x0), std::min(touched.y0, outline.y0),
                           std::max(touched.x1, outline.x1), std::max(touched.y1, outline.y1)};
}

GraphicsSystem::SpriteAlpha GraphicsSystem::alphaOf(std::size_t item) const {
    const SpriteComponents& sprite = mPassItems[item].sprite;
    const Render& render = *sprite.render;
    SpriteAlpha alpha;
    // A plain quad is drawn at full alpha; what drawEntity leaves out (alpha
    // 0, an empty frame) blends nothing.
    alpha.glowing = sprite.glowing();
    alpha.blends = render.mMesh && render.mUseTexture && (alpha.glowing || !blendsNothing(sprite));
    alpha.sharp = alpha.blends &&
                  SpriteRules::keepsAlphaSharp(alpha.glowing, sprite.crop != nullptr, render.mAlpha) &&
                  mTextures.sharp.contains(render.mTexture);
    return alpha;
}

void GraphicsSystem::drawItem(std::size_t item, const std::vector<PixelCover::Box>* clip, bool catchingUp) {
    if (mPassItems[item].kind == FramePlan::Item::Glitch) drawGlitch(clip, catchingUp);
    if (mPassItems[item].kind == FramePlan::Item::Sprite) drawAroundHole(item, clip);
}

GraphicsSystem::GlitchShown GraphicsSystem::glitchRuns() {
    if (!glitchShows()) return {};
    placeGlitchRuns();
    return {&mGlitchState.runBounds, mGlitchState.cellsTime, mEffects.glitchAlpha, glitchGrid()};
}

bool GraphicsSystem::pictureBound() const {
    if (mFrameBuffer == 0) return false;
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    return static_cast<unsigned>(bound) == mFrameBuffer;
}

void GraphicsSystem::bindTexture(unsigned texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (mInPass) mPassTexture = texture;
}
