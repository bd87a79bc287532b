// The draw pass and the quad draws of the GraphicsSystem.
#include <cstring>

#include <GL/glew.h>

#include "core/config/configuration_file.h"
#include "core/debug/debug_performance.h"
#include "core/ecs/coordinator.h"
#include "core/globals/globals.h"
#include "render/camera/camera_system.h"
#include "render/graphics/graphics_system.h"
#include "render/layer/layer_system.h"

namespace {

constexpr unsigned kUiGroup = 3;
constexpr float kRadialSweep = 359.99f;

Matrix3x3 throughCamera(const Matrix3x3& m) {
    const Camera& camera = Camera::getInstance();
    return camera.Projection() * camera.View() * m;
}

}  // namespace

void GraphicsSystem::Update() {
    PerformanceScope timing(PERF_GRAPHICS);
    mInPass = true;
    LayerSystem& layers = LayerSystem::getInstance();
    for (const auto& [group, list] : layers.getList()) {
        if (!layers.isGroupActive(group)) continue;
        for (const unsigned e : list) {
            if (!ECS.checkCompExist<Default>(e)) continue;
            const Default& d = ECS.getComponent<Default>(e);
            if (!layers.isGroupActive(d.mLayerGroup) || !d.isActive) continue;
            if (group == kUiGroup) {
                mCameraMode = false;
                if (d.mName == "Console") DrawFadeOverlay();
                if (d.mName == "glitch") DrawGlitchOverlay();
            }
            if (!mEntitySet.contains(e)) continue;
            drawEntity(e);
        }
        glBindVertexArray(0);
        if (group == kUiGroup) mCameraMode = true;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    mInPass = false;
    if (!mEffects.viewportFade) DrawFadeOverlay();
    mEffects.advance(static_cast<float>(g_dt));
}

void GraphicsSystem::drawEntity(unsigned e) {
    const Render& render = ECS.getComponent<Render>(e);
    if (render.mUseTexture && glIsTexture(render.mTexture) != GL_TRUE) return;
    if (!render.mMesh) return;
    const Transform& transform = ECS.getComponent<Transform>(e);
    const Matrix3x3 model = GraphicsMath::modelMatrix(transform.mPosition, transform.mRotation, transform.mScale);
    if (!render.mUseTexture) {
        DrawQuad(*render.mMesh, model, render.mColor);
        return;
    }
    const glm::mat3 draw = ToDrawMatrix(mCameraMode ? throughCamera(model) : model);
    const Glow* glow = ECS.checkCompExist<Glow>(e) ? &ECS.getComponent<Glow>(e) : nullptr;
    const bool glowing = glow && glow->mIsOn;
    // The outline goes under the sprite.
    if (ECS.checkCompExist<Animation>(e)) {
        if (glowing) DrawEffectAnimateTexQuad(render.mTexture, *render.mMesh, draw, e, glow->mSize, glow->mColour);
        DrawAnimateTexQuad(render.mTexture, *render.mMesh, draw, e);
    } else {
        if (glowing) DrawEffectTexQuad(render.mTexture, *render.mMesh, draw, glow->mSize, glow->mColour);
        DrawTexQuad(render.mTexture, *render.mMesh, draw, e);
    }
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
}

void GraphicsSystem::drawMesh(const GraphicsMesh& mesh) {
    glBindVertexArray(mVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mesh.mVertices.size()));
    glBindVertexArray(0);
}

void GraphicsSystem::DrawQuad(const GraphicsMesh& mesh, const Matrix3x3& model, const Vec3& colour) {
    PerformanceScope timing(PERF_GRAPHICS);
    if (!mMain) return;
    const glm::mat3 draw = ToDrawMatrix(mCameraMode ? throughCamera(model) : model);
    SetupMeshVertexArray(mesh);
    mMain->Use();
    mMain->SetMat3("uModel", draw);
    mMain->SetVec3("uColor", colour.r, colour.g, colour.b);
    mMain->SetMat3("uProjection", mProjection);
    // The program keeps the last sprite's mode and alpha otherwise: a plain
    // quad after a sprite would sample no texture (black) at its alpha.
    mMain->SetInt("useTexture", 0);
    mMain->SetFloat("alpha", 1.0f);
    drawMesh(mesh);
}

template <typename SetUniforms>
void GraphicsSystem::drawTextured(Shader& program, unsigned texture, const GraphicsMesh& mesh,
                                  const glm::mat3& model, int useTexture, SetUniforms extra) {
    SetupMeshVertexArray(mesh);
    program.Use();
    program.SetMat3("uModel", model);
    program.SetMat3("uProjection", mProjection);
    extra(program);
    mLastUseTextureLoc = program.Location("useTexture");
    glUniform1i(mLastUseTextureLoc, useTexture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    drawMesh(mesh);
    // Unbinding after every sprite makes a software rasteriser rebuild its
    // sampler state per draw; inside the pass texture 0 is bound once at
    // the end instead.
    if (!mInPass) glBindTexture(GL_TEXTURE_2D, 0);
}

Shader& GraphicsSystem::programForCrop(unsigned entity) {
    if (!ECS.checkCompExist<Crop>(entity)) return *mMain;
    return ECS.getComponent<Crop>(entity).isRadial ? *mRadial : *mCrop;
}

// The uniforms of the main, crop or radial program for the entity.
static void setSpriteUniforms(Shader& program, Shader& main, unsigned entity) {
    if (&program == &main) {
        const float alpha = ECS.checkCompExist<Render>(entity) ? ECS.getComponent<Render>(entity).mAlpha : 1.0f;
        program.SetFloat("alpha", alpha);
        return;
    }
    const Crop& crop = ECS.getComponent<Crop>(entity);
    if (crop.isRadial) {
        program.SetVec2("center", 0.5f, 0.5f);
        program.SetFloat("start", crop.mStartAngle);
        program.SetFloat("radial", crop.mCropValue * kRadialSweep);
    } else {
        program.SetFloat("crop", crop.mCropValue);
    }
}

void GraphicsSystem::setFrameUniforms(Shader& program, unsigned entity) {
    // Without an Animation the whole texture is the one frame.
    const Animation* a = ECS.checkCompExist<Animation>(entity) ? &ECS.getComponent<Animation>(entity) : nullptr;
    program.SetFloat("uv_x", a ? a->mFrameX : 0.0f);
    program.SetFloat("uv_y", a ? a->mFrameY : 0.0f);
    program.SetFloat("nx_frames", a ? a->mMaxX : 1.0f);
    program.SetFloat("ny_frames", a ? a->mMaxY : 1.0f);
}

void GraphicsSystem::DrawTexQuad(unsigned texture, const GraphicsMesh& mesh, const glm::mat3& model, unsigned entity) {
    PerformanceScope timing(PERF_GRAPHICS);
    if (!mMain) return;
    Shader& program = programForCrop(entity);
    drawTextured(program, texture, mesh, model, 1,
                 [&](Shader& p) { setSpriteUniforms(p, *mMain, entity); });
}

void GraphicsSystem::DrawAnimateTexQuad(unsigned texture, const GraphicsMesh& mesh, const glm::mat3& model,
                                        unsigned entity) {
    PerformanceScope timing(PERF_GRAPHICS);
    if (!mMain) return;
    Shader& program = programForCrop(entity);
    drawTextured(program, texture, mesh, model, 2, [&](Shader& p) {
        setSpriteUniforms(p, *mMain, entity);
        setFrameUniforms(p, entity);
    });
}

void GraphicsSystem::DrawEffectTexQuad(unsigned texture, const GraphicsMesh& mesh, const glm::mat3& model, float size,
                                       const Vec3& colour) {
    PerformanceScope timing(PERF_GRAPHICS);
    if (!mEffect) return;
    drawTextured(*mEffect, texture, mesh, model, 1, [&](Shader& p) {
        p.SetFloat("outlineScale", size);
        p.SetVec3("glowColor", colour.r, colour.g, colour.b);
    });
}

void GraphicsSystem::DrawEffectAnimateTexQuad(unsigned texture, const GraphicsMesh& mesh, const glm::mat3& model,
                                              unsigned entity, float size, const Vec3& colour) {
    PerformanceScope timing(PERF_GRAPHICS);
    if (!mEffect) return;
    drawTextured(*mEffect, texture, mesh, model, 2, [&](Shader& p) {
        setFrameUniforms(p, entity);
        p.SetFloat("outlineScale", size);
        p.SetVec3("glowColor", colour.r, colour.g, colour.b);
    });
}
