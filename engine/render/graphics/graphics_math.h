#pragma once

#include <vector>

#include <glm/mat2x2.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/math/matrix3x3.h"
#include "core/math/vector2d.h"
#include "core/math/vertex.h"

// A straight line between two points in world pixels, start then end.
struct GraphicsLineSegment {
    Vector2D mStart;
    Vector2D mEnd;
};

// The arithmetic of the renderer, kept free of OpenGL so it can be checked
// without a context. World positions are pixels with y up; mesh coordinates
// are world cells, one cell being (window height / cellHeight) pixels.
namespace GraphicsMath {

// Maps a world area aspect * cellHeight cells wide and cellHeight cells tall,
// centred on the origin, onto clip space: diagonal (2 / aspect / cellHeight,
// 2 / cellHeight, 1). A zero aspect or cellHeight gives the zero matrix
// (nothing visible) instead of infinities.
glm::mat3 projection(float aspect, float cellHeight);

// A pixel position (origin bottom-left, y up) of a width x height screen as
// world cells centred on the middle of the screen, z = 1.
glm::vec3 screenToWorld(float x, float y, int width, int height, float aspect, float cellHeight);

// T * R * S (row-major): translate by position, rotate counter-clockwise by
// rotationDeg degrees, scale by scale.
Matrix3x3 modelMatrix(const Vector2D& position, float rotationDeg, const Vector2D& scale);

// The matrix handed to GL as "uModel": m in column-major order with its
// translation (pixels) replaced by the same point in world cells.
glm::mat3 drawMatrix(const Matrix3x3& m, int width, int height, float aspect, float cellHeight);

// How a mesh's texture coordinate changes with its position, taken from its
// first triangle: column 0 per unit of x, column 1 per unit of y. Zero for a
// mesh without a triangle or with a flat first one.
glm::mat2 texturePerMesh(const std::vector<Vertex>& vertices);

// The shift of a mesh's texture coordinates that samples every pixel a 64th
// of a pixel right of and below its centre, for a draw whose mesh reaches
// clip space through clip (mesh x and y to clip x and y), in a viewport of
// width x height pixels. Where a pixel centre lies exactly on a texel edge
// (a picture shown at 1.5 or 0.5 of its size) the texel after the edge is
// then taken, as exact arithmetic takes it. Sampled at the centre itself,
// the rasteriser's rounding of the interpolation differs between the window
// and an off-screen picture and picks either texel, so a frame drawn
// straight into the window would differ from one drawn through the picture.
// A 64th is far above that rounding and below any other sample's distance
// from an edge in the game's pictures. Zero for a draw with no area.
glm::vec2 sampleShift(const glm::mat3& clip, const glm::mat2& texturePerMesh, float width, float height);

// Where a batched line sits: length in world cells, angle in radians and
// centre in world pixels. The batch draws a unit segment from (-0.5, 0) to
// (0.5, 0) through T(centre) * R(angle) * S(scale, scale).
struct LineShape {
    float scale = 0.0f;
    float angle = 0.0f;
    Vector2D centre;
};
LineShape lineShape(const GraphicsLineSegment& segment, float windowHeight, float cellHeight);
Matrix3x3 lineModel(const LineShape& shape);

}  // namespace GraphicsMath
