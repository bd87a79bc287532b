// The draw pass and the quad draws of the GraphicsSystem.
#include <algorithm>
#include <array>
#include <cstring>

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>

#include "core/config/configuration_file.h"
#include "core/debug/debug_performance.h"
#include "core/ecs/coordinator.h"
#include "core/globals/globals.h"
#include "render/camera/camera_system.h"
#include "render/graphics/frame_plan/sprite_rules.h"
#include "render/graphics/graphics_math.h"
#include "render/graphics/graphics_system.h"

namespace {

constexpr float kRadialSweep = 359.99f;

Matrix3x3 throughCamera(const Matrix3x3& m) {
    const Camera& camera = Camera::getInstance();
    return camera.Projection() * camera.View() * m;
}

}  // namespace

void GraphicsSystem::Update() {
    // The pass is timed once as a whole; the draws inside it go straight to
    // their untimed bodies.
    PerformanceScope timing(PERF_GRAPHICS);
    collectPass();
    const bool draw = mSavings.startPass();
    if (draw) {
        beginPass();
        planHoles();
        mSavings.chooseTarget();
        // The glitch cells are read back before anything of the pass is
        // drawn, so the read waits for little.
        bool glitch = false;
        for (const PassItem& item : mPassItems) {
            if (item.kind != FramePlan::Item::Glitch) continue;
            advanceGlitchClock();
            glitch = true;
        }
        if (glitch) prepareGlitch();
    }
    // The still run at the pass's start, from the kept picture; straight
    // into a window that holds the last frame, maybe only the tiles that
    // changed.
    const std::size_t kept = draw ? mSavings.drawKept() : 0;
    const std::vector<PixelCover::Box>* clip = mSavings.clip();
    for (std::size_t i = 0; i < mPassItems.size(); ++i) {
        const PassItem& item = mPassItems[i];
        switch (item.kind) {
        case FramePlan::Item::CameraOff:
            mCameraMode = false;
            break;
        case FramePlan::Item::Fade:
            if (!draw) break;
            timePart("fade");
            DrawFadeOverlay();
            break;
        case FramePlan::Item::Glitch:
            if (draw) drawGlitch(clip, false);
            break;
        case FramePlan::Item::Sprite:
            if (!draw) break;
            mSavings.markSoftSprite(i);
            if (i < kept) break;
            timeSprite(i);
            drawAroundHole(i, clip);
            break;
        case FramePlan::Item::GroupEnd:
            if (draw) glBindVertexArray(0);
            if (item.entity == kUiGroup) mCameraMode = true;
            break;
        }
    }
    if (draw) {
        glBindTexture(GL_TEXTURE_2D, 0);
        endPass();
        timePart("fade");
        if (!mEffects.viewportFade) DrawFadeOverlay();
    }
    mSavings.passDrawn();
    // What is drawn between the pass and the copy (the text) is timed up to
    // the copy.
    timePart("after the pass (text)");
    mEffects.advance(static_cast<float>(g_dt));
}

void GraphicsSystem::beginPass() {
    mInPass = true;
    mPassProgram = 0;
    mPassTexture = 0;
    mPassBlend = Blend::Unknown;
    mCheckedTexture = 0;
    mCheckedValid = false;
}

void GraphicsSystem::endPass() {
    setBlending(true);
    mInPass = false;
    mPassProgram = 0;
    mPassTexture = 0;
    mPassBlend = Blend::Unknown;
}

void GraphicsSystem::setBlending(bool on) {
    const Blend wanted = on ? Blend::On : Blend::Off;
    if (mInPass && mPassBlend == wanted) return;
    if (on) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    mPassBlend = mInPass ? wanted : Blend::Unknown;
}

bool GraphicsSystem::isTexture(unsigned texture) {
    // Nothing in the pass makes or deletes textures, so a name is asked
    // about once per run of entities sharing it, not once per sprite.
    if (!mInPass) return glIsTexture(texture) == GL_TRUE;
    if (texture != mCheckedTexture || texture == 0) {
        mCheckedTexture = texture;
        mCheckedValid = glIsTexture(texture) == GL_TRUE;
    }
    return mCheckedValid;
}

void GraphicsSystem::useProgram(const Shader& program) {
    // Inside the pass only a change of program reaches GL; the overlays
    // drawn in the pass reset this (they use their own programs).
    if (mInPass && mPassProgram == program.GetProgram()) return;
    program.Use();
    if (mInPass) mPassProgram = program.GetProgram();
}

glm::mat3 GraphicsSystem::drawMatrixOf(const Matrix3x3& model, bool cameraMode) {
    return ToDrawMatrix(cameraMode ? throughCamera(model) : model);
}

glm::mat3 GraphicsSystem::spriteDrawMatrix(const Transform& transform, bool cameraMode) {
    return drawMatrixOf(GraphicsMath::modelMatrix(transform.mPosition, transform.mRotation, transform.mScale),
                        cameraMode);
}

void GraphicsSystem::drawEntity(const SpriteComponents& sprite, const glm::mat3& draw, bool fullTexels) {
    const Render& render = *sprite.render;
    if (render.mUseTexture && !isTexture(render.mTexture)) return;
    if (!render.mMesh) return;
    if (!render.mUseTexture) {
        drawQuad(*render.mMesh, draw, render.mColor);
        return;
    }
    // The outline goes under the sprite.
    const bool animated = sprite.animation != nullptr;
    if (sprite.glowing()) {
        drawOutline(render.mTexture, *render.mMesh, draw, animated, sprite.animation, sprite.glow->mSize,
                    sprite.glow->mColour);
    }
    if (blendsNothing(sprite)) return;
    drawSprite(render.mTexture, *render.mMesh, draw, sprite, animated, fullTexels);
}

bool GraphicsSystem::blendsNothing(const SpriteComponents& sprite) const {
    // A plain sprite at alpha 0 (the level's full-screen overlays at rest),
    // or one showing an empty frame of its sheet (a result stamp at rest),
    // blends to exactly what is under it: not drawn, the picture is the same
    // and a software rasteriser is spared its pixels.
    if (sprite.crop) return false;
    const Render& render = *sprite.render;
    if (render.mAlpha <= 0.0f) return true;
    const auto texels = mTextures.clearTexels.find(render.mTexture);
    if (!render.mUseTexture || !render.mMesh || render.mMesh->mVertices.empty() ||
        texels == mTextures.clearTexels.end()) {
        return false;
    }
    // The texture coordinates the frame's draw reaches (as the sprite
    // program maps them).
    float u0 = render.mMesh->mVertices.front().u;
    float v0 = render.mMesh->mVertices.front().v;
    float u1 = u0;
    float v1 = v0;
    for (const Vertex& vertex : render.mMesh->mVertices) {
        u0 = std::min(u0, vertex.u);
        u1 = std::max(u1, vertex.u);
        v0 = std::min(v0, vertex.v);
        v1 = std::max(v1, vertex.v);
    }
    if (const Animation* a = sprite.animation) {
        u0 = SpriteRules::sheetTexel(u0, a->mFrameX, a->mMaxX);
        u1 = SpriteRules::sheetTexel(u1, a->mFrameX, a->mMaxX);
        v0 = SpriteRules::sheetTexel(v0, a->mFrameY, a->mMaxY);
        v1 = SpriteRules::sheetTexel(v1, a->mFrameY, a->mMaxY);
    }
    return texels->second.clear(u0, v0, u1, v1);
}

void GraphicsSystem::SetupMeshVertexArray(const GraphicsMesh& mesh) {
    // The draw arrays are made once per context; a mesh equal to the one
    // already in the buffer is not sent again.
    const std::vector<Vertex>& v = mesh.mVertices;
    const bool same = v.size() == mUploaded.size() &&
                      (v.empty() || std::memcmp(v.data(), mUploaded.data(), v.size() * sizeof(Vertex)) == 0);
    if (same) return;
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(), GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    mUploaded = v;
    mUploadedTexturePerMesh = GraphicsMath::texturePerMesh(v);
}

void GraphicsSystem::drawMesh(const GraphicsMesh& mesh) {
    PrepareDraw();
    glBindVertexArray(mVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mesh.mVertices.size()));
    // Inside the pass the array stays bound until the group ends.
    if (!mInPass) glBindVertexArray(0);
}

void GraphicsSystem::DrawQuad(const GraphicsMesh& mesh, const Matrix3x3& model, const Vec3& colour) {
    PerformanceScope timing(PERF_GRAPHICS);
    drawQuad(mesh, drawMatrixOf(model, mCameraMode), colour);
}

void GraphicsSystem::drawQuad(const GraphicsMesh& mesh, const glm::mat3& draw, const Vec3& colour) {
    if (!mMain) return;
    SetupMeshVertexArray(mesh);
    useProgram(*mMain);
    const SpriteUniforms& u = mMain->Sprite();
    glUniformMatrix3fv(u.model, 1, GL_FALSE, glm::value_ptr(draw));
    glUniform3f(u.colour, colour.r, colour.g, colour.b);
    glUniformMatrix3fv(u.projection, 1, GL_FALSE, glm::value_ptr(mProjection));
    // The program keeps the last sprite's mode and alpha otherwise: a plain
    // quad after a sprite would sample no texture (black) at its alpha.
    glUniform1i(u.useTexture, 0);
    glUniform1f(u.alpha, 1.0f);
    drawMesh(mesh);
}

void GraphicsSystem::finishTextured(const Shader& program, unsigned texture, const GraphicsMesh& mesh,
                                    int useTexture, bool blend) {
    const SpriteUniforms& u = program.Sprite();
    glUniform1i(u.useTexture, useTexture);
    setBlending(blend);
    if (!mInPass || mPassTexture != texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        if (mInPass) mPassTexture = texture;
    }
    drawMesh(mesh);
    // Unbinding after every sprite makes a software rasteriser rebuild its
    // sampler state per draw; inside the pass texture 0 is bound once at
    // the end instead.
    if (!mInPass) glBindTexture(GL_TEXTURE_2D, 0);
}

// Uses the program and sets the matrices every textured draw shares, and
// the shift that makes a pixel centre on a texel edge take the same texel
// in the window as in the picture.
void GraphicsSystem::startTextured(const Shader& program, const GraphicsMesh& mesh, const glm::mat3& model) {
    SetupMeshVertexArray(mesh);
    useProgram(program);
    const SpriteUniforms& u = program.Sprite();
    glUniformMatrix3fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(u.projection, 1, GL_FALSE, glm::value_ptr(mProjection));
    std::array<int, 4> viewport = mPlan.viewport;
    if (!mInPass) glGetIntegerv(GL_VIEWPORT, viewport.data());
    const glm::vec2 shift = GraphicsMath::sampleShift(mProjection * model, mUploadedTexturePerMesh,
                                                      static_cast<float>(viewport[2]), static_cast<float>(viewport[3]));
    glUniform2f(u.sampleShift, shift.x, shift.y);
}

namespace {

// Without an Animation the whole texture is the one frame.
void setFrameUniforms(const SpriteUniforms& u, const Animation* a) {
    glUniform1f(u.uvX, a ? a->mFrameX : 0.0f);
    glUniform1f(u.uvY, a ? a->mFrameY : 0.0f);
    glUniform1f(u.framesX, a ? a->mMaxX : 1.0f);
    glUniform1f(u.framesY, a ? a->mMaxY : 1.0f);
}

}  // namespace

SpriteComponents GraphicsSystem::componentsOf(unsigned entity) {
    SpriteComponents components;
    components.render = ECS.checkCompExist<Render>(entity) ? &ECS.getComponent<Render>(entity) : nullptr;
    components.transform = ECS.checkCompExist<Transform>(entity) ? &ECS.getComponent<Transform>(entity) : nullptr;
    components.crop = ECS.checkCompExist<Crop>(entity) ? &ECS.getComponent<Crop>(entity) : nullptr;
    components.animation = ECS.checkCompExist<Animation>(entity) ? &ECS.getComponent<Animation>(entity) : nullptr;
    components.glow = ECS.checkCompExist<Glow>(entity) ? &ECS.getComponent<Glow>(entity) : nullptr;
    components.alpha = components.render ? components.render->mAlpha : 1.0f;
    return components;
}

void GraphicsSystem::drawSprite(unsigned texture, const GraphicsMesh& mesh, const glm::mat3& model,
                                const SpriteComponents& components, bool animated, bool fullTexels) {
    if (!mSprite) return;
    // The main program (its textured build) without a Crop, else the crop
    // or the radial one.
    const Shader& program = !components.crop ? *mSprite : components.crop->isRadial ? *mRadial : *mCrop;
    startTextured(program, mesh, model);
    const SpriteUniforms& u = program.Sprite();
    if (!components.crop) {
        glUniform1f(u.alpha, components.alpha);
    } else if (components.crop->isRadial) {
        glUniform2f(u.center, 0.5f, 0.5f);
        glUniform1f(u.start, components.crop->mStartAngle);
        glUniform1f(u.radial, components.crop->mCropValue * kRadialSweep);
    } else {
        glUniform1f(u.crop, components.crop->mCropValue);
    }
    if (animated) setFrameUniforms(u, components.animation);
    // An opaque picture at full alpha covers what is under it exactly as
    // blended: drawn without blending, a software rasteriser skips reading
    // the picture back for every pixel (a full-screen background is the
    // costliest sprite of a frame). Only inside the pass, which ends with
    // blending on again.
    const bool opaque = mInPass && SpriteRules::paintsTexels(components.crop != nullptr, components.alpha) &&
                        (fullTexels || mTextures.opaque.contains(texture));
    finishTextured(program, texture, mesh, animated ? 2 : 1, !opaque);
}

void GraphicsSystem::drawOutline(unsigned texture, const GraphicsMesh& mesh, const glm::mat3& model, bool animated,
                                 const Animation* animation, float size, const Vec3& colour) {
    if (!mEffect) return;
    startTextured(*mEffect, mesh, model);
    const SpriteUniforms& u = mEffect->Sprite();
    if (animated) setFrameUniforms(u, animation);
    glUniform1f(u.outlineScale, size);
    glUniform3f(u.glowColour, colour.r, colour.g, colour.b);
    finishTextured(*mEffect, texture, mesh, animated ? 2 : 1);
}

void GraphicsSystem::DrawTexQuad(unsigned texture, const GraphicsMesh& mesh, const glm::mat3& model, unsigned entity) {
    PerformanceScope timing(PERF_GRAPHICS);
    drawSprite(texture, mesh, model, componentsOf(entity), false);
}

void GraphicsSystem::DrawAnimateTexQuad(unsigned texture, const GraphicsMesh& mesh, const glm::mat3& model,
                                        unsigned entity) {
    PerformanceScope timing(PERF_GRAPHICS);
    drawSprite(texture, mesh, model, componentsOf(entity), true);
}

void GraphicsSystem::DrawEffectTexQuad(unsigned texture, const GraphicsMesh& mesh, const glm::mat3& model, float size,
                                       const Vec3& colour) {
    PerformanceScope timing(PERF_GRAPHICS);
    drawOutline(texture, mesh, model, false, nullptr, size, colour);
}

void GraphicsSystem::DrawEffectAnimateTexQuad(unsigned texture, const GraphicsMesh& mesh, const glm::mat3& model,
                                              unsigned entity, float size, const Vec3& colour) {
    PerformanceScope timing(PERF_GRAPHICS);
    const Animation* a = ECS.checkCompExist<Animation>(entity) ? &ECS.getComponent<Animation>(entity) : nullptr;
    drawOutline(texture, mesh, model, true, a, size, colour);
}
