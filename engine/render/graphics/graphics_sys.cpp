/*
 * Forwards the GraphicsSys free functions to the single GraphicsSystem instance, wrapping the draw
 * calls in a PerformanceScope so their time counts under PERF_GRAPHICS. Fades and glitch ramps are
 * started by number on the renderer's ScreenEffects. Texture removal first clears the matching
 * texture from drawn entities' Render, then deletes the GL name and drops it from TextureIdList.
 */
#include "render/graphics/graphics_sys.h"

#include <algorithm>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "core/debug/debug_performance.h"
#include "core/ecs/coordinator.h"
#include "render/graphics/graphics_system.h"
#include "render/graphics/texture_list.h"

namespace {
// The process-wide renderer; getInstance builds it on first use.
GraphicsSystem& gfx() { return GraphicsSystem::getInstance(); }
}  // namespace

namespace GraphicsSys {

void Update() { gfx().Update(); }
void SetCameraMode(bool on) { gfx().SetCameraMode(on); }
EntitySet& Entities() { return gfx().mEntitySet; }

void DrawQuad(GraphicsMesh mesh, Matrix3x3 model, Vec3 colour) {
    PerformanceScope timing(PERF_GRAPHICS);
    gfx().DrawQuad(mesh, model, colour);
}
void DrawTexQuad(unsigned texture, GraphicsMesh mesh, glm::mat3 model, unsigned entity) {
    PerformanceScope timing(PERF_GRAPHICS);
    gfx().DrawTexQuad(texture, mesh, model, entity);
}
void DrawAnimateTexQuad(unsigned texture, GraphicsMesh mesh, glm::mat3 model, unsigned entity) {
    PerformanceScope timing(PERF_GRAPHICS);
    gfx().DrawAnimateTexQuad(texture, mesh, model, entity);
}
void DrawEffectTexQuad(unsigned texture, GraphicsMesh mesh, glm::mat3 model, float size, Vec3 colour) {
    PerformanceScope timing(PERF_GRAPHICS);
    gfx().DrawEffectTexQuad(texture, mesh, model, size, colour);
}
void DrawEffectAnimateTexQuad(unsigned texture, GraphicsMesh mesh, glm::mat3 model, unsigned entity, float size,
                              Vec3 colour) {
    PerformanceScope timing(PERF_GRAPHICS);
    gfx().DrawEffectAnimateTexQuad(texture, mesh, model, entity, size, colour);
}

void FullScreenMode() { gfx().FullScreenMode(); }
void BindBuffer() { gfx().BindBuffer(); }
void UnbindBuffer() { gfx().UnbindBuffer(); }
unsigned int GetBuffer() { return gfx().GetBuffer(); }

// The number given to start is the kind isFading later asks about: FadeToBlack is 1, FadeToClear
// 2, the two viewport fades 3 and 4, GlitchToBlack 5 and GlitchToClear 6.
void FadeToBlack(float duration) { gfx().Effects().start(1, duration); }
void FadeToClear(float duration) { gfx().Effects().start(2, duration); }
void FadeToBlackViewport(float duration) { gfx().Effects().start(3, duration); }
void FadeToClearViewport(float duration) { gfx().Effects().start(4, duration); }
void GlitchToBlack(float duration) { gfx().Effects().start(5, duration); }
void GlitchToClear(float duration) { gfx().Effects().start(6, duration); }
// takeComplete both reads and clears the flag, so only the first caller after a ramp ends sees
// true.
bool FadeComplete() { return gfx().Effects().takeComplete(); }
bool isFading(unsigned kind) { return gfx().Effects().isFading(kind); }
// Sets the glitch alpha directly, with no ramp and no completion flag.
void GlitchSet(float alpha) { gfx().Effects().glitchAlpha = alpha; }
void GlitchTransition() {
    PerformanceScope timing(PERF_GRAPHICS);
    gfx().GlitchTransition();
}

unsigned int LoadTexture(const std::string& path) { return gfx().LoadTexture(path); }

void RemoveTexture(unsigned int id) {
    PerformanceScope timing(PERF_GRAPHICS);
    // Every entity of the set has a Render, so getComponent cannot miss here; setting the texture
    // to 0 first keeps any entity from holding a name GL may hand out again.
    for (const Entity e : gfx().mEntitySet) {
        Render& render = ECS.getComponent<Render>(e);
        if (render.mTexture == id) render.mTexture = 0;
    }
    DeleteTexture(id);
}

void DeleteTexture(unsigned int id) {
    PerformanceScope timing(PERF_GRAPHICS);
    // The GL name is deleted only while a context is current, but the id leaves TextureIdList
    // either way; only its first occurrence is erased.
    if (glfwGetCurrentContext() != nullptr) glDeleteTextures(1, &id);
    const auto found = std::find(TextureIdList.begin(), TextureIdList.end(), id);
    if (found != TextureIdList.end()) TextureIdList.erase(found);
}

// The colour argument is dropped: the batch draws every line in one colour.
void DrawLine(GraphicsLineSegment& segment, Vec3) { gfx().DrawLine(segment); }
void DrawLine(Vector2D start, Vector2D end, Vec3) { gfx().DrawLine(GraphicsLineSegment{start, end}); }
void DrawLine(float x0, float y0, float x1, float y1, Vec3) {
    gfx().DrawLine(GraphicsLineSegment{Vector2D(x0, y0), Vector2D(x1, y1)});
}

// For a = (0, 0) and b = (4, 2) the corners are (4, 0) and (0, 2), and the sides run a, (4, 0), b,
// (0, 2), back to a.
void DrawBox(Vector2D a, Vector2D b) {
    PerformanceScope timing(PERF_GRAPHICS);
    const Vector2D corner1(b.x, a.y);
    const Vector2D corner2(a.x, b.y);
    gfx().DrawLine(GraphicsLineSegment{a, corner1});
    gfx().DrawLine(GraphicsLineSegment{corner1, b});
    gfx().DrawLine(GraphicsLineSegment{b, corner2});
    gfx().DrawLine(GraphicsLineSegment{corner2, a});
}

void DrawInstancedBox() { gfx().DrawInstancedBox(); }

}  // namespace GraphicsSys
