// What the draw pass will draw, and the keys that tell the GraphicsSystem
// when a pass, a copy of the picture or a buffer swap would change nothing.
#include <bit>
#include <cstring>

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>

#include "core/config/configuration_file.h"
#include "core/ecs/components/glow.h"
#include "core/ecs/coordinator.h"
#include "core/globals/globals.h"
#include "core/startup/engine_sys.h"
#include "render/camera/camera_system.h"
#include "render/graphics/graphics_system.h"
#include "render/graphics/saved_draw_state.h"
#include "render/layer/layer_system.h"

namespace {

void put(FrameReuse::Key& key, float v) { key.push_back(std::bit_cast<std::uint32_t>(v)); }
void put(FrameReuse::Key& key, unsigned v) { key.push_back(v); }
void put(FrameReuse::Key& key, bool v) { key.push_back(v ? 1u : 0u); }
void put(FrameReuse::Key& key, const float* v, int n) {
    for (int i = 0; i < n; ++i) put(key, v[i]);
}
void put(FrameReuse::Key& key, const Matrix3x3& m) { put(key, m.m, 9); }
// Several values in turn.
template <typename... Values>
void putAll(FrameReuse::Key& key, const Values&... values) {
    (put(key, values), ...);
}

// The viewport and the scissor box the draws clip to.
void putClip(FrameReuse::Key& key) {
    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, box);
    for (const GLint v : box) put(key, static_cast<unsigned>(v));
    const bool scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    put(key, scissor);
    if (scissor) {
        glGetIntegerv(GL_SCISSOR_BOX, box);
        for (const GLint v : box) put(key, static_cast<unsigned>(v));
    }
}

}  // namespace

void GraphicsSystem::collectPass() {
    // The same walk as the draws: active groups in order, active entities in
    // layer order; the UI group draws outside the camera and may hold the
    // fade ("Console") and glitch ("glitch") overlays.
    mPassItems.clear();
    mPassKeyEnds.clear();
    FrameReuse::Key& key = mPassKey;
    key.clear();
    // Each item's share of the key ends where the next item's begins.
    const auto add = [&](const PassItem& item) {
        if (!mPassItems.empty()) mPassKeyEnds.push_back(key.size());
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
                add(PassItem{PassItem::CameraOff, 0});
                cameraMode = false;
                if (d.mName == "Console") {
                    add(PassItem{PassItem::Fade, 0});
                    put(key, 0xFADEu);
                }
                if (d.mName == "glitch") {
                    add(PassItem{PassItem::Glitch, 0});
                    // The pattern moves with the clock while it shows.
                    putAll(key, 0x6117u, mEffects.glitchAlpha, static_cast<unsigned>(mEffects.glitchGridSize),
                           mEffects.glitchAlpha > 0.0f ? static_cast<float>(g_apptime) : 0.0f);
                }
            }
            if (!mEntitySet.contains(e)) continue;
            PassItem item{PassItem::Sprite, e, cameraMode};
            item.sprite = componentsOf(e);
            add(item);
            putSprite(key, e, item.sprite, cameraMode);
        }
        add(PassItem{PassItem::GroupEnd, group});
        putAll(key, 0xE0Du, group);
        if (group == kUiGroup) cameraMode = true;
    }
    if (!mPassItems.empty()) mPassKeyEnds.push_back(key.size());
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

void GraphicsSystem::copyKey(FrameReuse::Key& key) const {
    key.clear();
    putAll(key, mEffects.mosaicSizeX, mEffects.mosaicSizeY, mEffects.chromaticAberration,
           static_cast<unsigned>(EngineSys::WindowWidth()), static_cast<unsigned>(EngineSys::WindowHeight()));
    putClip(key);
}

bool GraphicsSystem::pictureBound() const {
    if (mFrameBuffer == 0) return false;
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    return static_cast<unsigned>(bound) == mFrameBuffer;
}

void GraphicsSystem::PrepareDraw() {
    if (mDrawingPass) return;
    if (mDirect) {
        mSoftAlpha.markAll();
        mLastDirectKey.clear();
    }
    const bool intoPicture = pictureBound();
    // A frame clipped to the tiles that changed draws every other tile first.
    if (mDamage.tracking() || !intoPicture) catchUp(mDamage.unknown());
    if (mReuse.otherDraw(intoPicture)) catchUpCopy();
}

bool GraphicsSystem::FinishFrame() {
    finishDirectPass();
    const bool present = mReuse.present();
    mDamage.frameEnded(present);
    return present;
}

void GraphicsSystem::Presented(bool backBufferKept) { mDamage.presented(backBufferKept); }

void GraphicsSystem::InvalidateFrames() {
    forgetPictures();
    mLastDirectKey.clear();
}

void GraphicsSystem::catchUpCopy() {
    // The copy left out earlier in this frame, made now into the window with
    // everything it changes put back for the draw that asked for it.
    const SavedDrawState saved;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    copyPicture();
    setBlending(saved.blend());
}
