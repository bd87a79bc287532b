#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "core/api/export.h"
#include "core/math/matrix3x3.h"
#include "core/math/vector2d.h"

// A straight line between two points in world pixels, start then end.
struct OMBRELUNE_API GraphicsLineSegment {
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
OMBRELUNE_API glm::mat3 projection(float aspect, float cellHeight);

// A pixel position (origin bottom-left, y up) of a width x height screen as
// world cells centred on the middle of the screen, z = 1.
OMBRELUNE_API glm::vec3 screenToWorld(float x, float y, int width, int height, float aspect, float cellHeight);

// T * R * S (row-major): translate by position, rotate counter-clockwise by
// rotationDeg degrees, scale by scale.
OMBRELUNE_API Matrix3x3 modelMatrix(const Vector2D& position, float rotationDeg, const Vector2D& scale);

// The matrix handed to GL as "uModel": m in column-major order with its
// translation (pixels) replaced by the same point in world cells.
OMBRELUNE_API glm::mat3 drawMatrix(const Matrix3x3& m, int width, int height, float aspect, float cellHeight);

// Where a batched line sits: length in world cells, angle in radians and
// centre in world pixels. The batch draws a unit segment from (-0.5, 0) to
// (0.5, 0) through T(centre) * R(angle) * S(scale, scale).
struct LineShape {
    float scale = 0.0f;
    float angle = 0.0f;
    Vector2D centre;
};
OMBRELUNE_API LineShape lineShape(const GraphicsLineSegment& segment, float windowHeight, float cellHeight);
OMBRELUNE_API Matrix3x3 lineModel(const LineShape& shape);

}  // namespace GraphicsMath
