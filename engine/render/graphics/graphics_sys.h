#pragma once

#include <memory>
#include <string>

#include <glm/mat3x3.hpp>

#include "core/api/export.h"
#include "core/ecs/components/graphics_mesh.h"
#include "core/ecs/entity_set.h"
#include "core/math/matrix3x3.h"
#include "core/math/vec3.h"
#include "core/math/vector2d.h"
#include "render/graphics/graphics_math.h"

// The mesh being built by GraphicsSys::MeshStart / AddTri / MeshEnd; empty
// between meshes.
extern std::shared_ptr<GraphicsMesh> MeshUnderConstruction;

// The renderer's facade (see render/graphics/graphics_system.h). Everything
// but the mesh building needs the GL context current on the main thread.
namespace GraphicsSys {

// The draw pass: every active entity of every active layer group, the UI
// group (3) without the camera, then the screen effects advance.
OMBRELUNE_API void Update();
OMBRELUNE_API void SetCameraMode(bool on);
// The entities with a Transform and a Render.
OMBRELUNE_API EntitySet& Entities();

// Single draws. DrawQuad takes a row-major model in world pixels; the
// textured draws take the final column-major draw matrix.
OMBRELUNE_API void DrawQuad(GraphicsMesh mesh, Matrix3x3 model, Vec3 colour);
OMBRELUNE_API void DrawTexQuad(unsigned texture, GraphicsMesh mesh, glm::mat3 model, unsigned entity);
OMBRELUNE_API void DrawAnimateTexQuad(unsigned texture, GraphicsMesh mesh, glm::mat3 model, unsigned entity);
OMBRELUNE_API void DrawEffectTexQuad(unsigned texture, GraphicsMesh mesh, glm::mat3 model, float size, Vec3 colour);
OMBRELUNE_API void DrawEffectAnimateTexQuad(unsigned texture, GraphicsMesh mesh, glm::mat3 model, unsigned entity,
                                            float size, Vec3 colour);

// Off-screen picture and full screen.
OMBRELUNE_API void FullScreenMode();
OMBRELUNE_API void BindBuffer();
OMBRELUNE_API void UnbindBuffer();
OMBRELUNE_API unsigned int GetBuffer();

// Screen effects. Fades take their duration in seconds.
OMBRELUNE_API void FadeToBlack(float duration);
OMBRELUNE_API void FadeToClear(float duration);
OMBRELUNE_API void FadeToBlackViewport(float duration);
OMBRELUNE_API void FadeToClearViewport(float duration);
OMBRELUNE_API void GlitchToBlack(float duration);
OMBRELUNE_API void GlitchToClear(float duration);
// True once after a fade or glitch ramp has ended; the call clears it.
OMBRELUNE_API bool FadeComplete();
// Kind 1 to 6: that ramp runs; any other kind: any ramp runs.
OMBRELUNE_API bool isFading(unsigned kind);
OMBRELUNE_API void GlitchSet(float alpha);
// Copies the off-screen picture to the bound frame buffer (the window).
OMBRELUNE_API void GlitchTransition();

// Mesh building: MeshStart, one AddTri a triangle, MeshEnd.
OMBRELUNE_API void MeshStart();
OMBRELUNE_API void AddTri(float x0, float y0, float u0, float v0, float x1, float y1, float u1, float v1, float x2,
                          float y2, float u2, float v2);
OMBRELUNE_API void AddTri(Vector2D p0, Vector2D t0, Vector2D p1, Vector2D t1, Vector2D p2, Vector2D t2);
OMBRELUNE_API void AddTri(const Vertex& v0, const Vertex& v1, const Vertex& v2);
// The mesh built since MeshStart (empty pointer when none).
OMBRELUNE_API std::shared_ptr<GraphicsMesh> MeshEnd();

// Textures: a new GL texture from an image file, or 0.
OMBRELUNE_API unsigned int LoadTexture(const std::string& path);
// Clears the texture from every drawn entity's Render, then deletes it.
OMBRELUNE_API void RemoveTexture(unsigned int id);
OMBRELUNE_API void DeleteTexture(unsigned int id);

// Debug lines (world pixels), drawn red in batches of up to 200: the batch
// draws every line in one colour, so the colour given is not used.
OMBRELUNE_API void DrawLine(GraphicsLineSegment& segment, Vec3 colour);
OMBRELUNE_API void DrawLine(Vector2D start, Vector2D end, Vec3 colour);
OMBRELUNE_API void DrawLine(float x0, float y0, float x1, float y1, Vec3 colour);
// The four sides of the box with opposite corners a and b.
OMBRELUNE_API void DrawBox(Vector2D a, Vector2D b);
// Draws and empties the line batch.
OMBRELUNE_API void DrawInstancedBox();

}  // namespace GraphicsSys
