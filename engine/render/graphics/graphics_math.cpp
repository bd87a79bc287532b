/*
 * Holds the renderer's coordinate arithmetic: pixel positions to world cells, the projection, and
 * model matrices for sprites and batched lines. drawMatrix uses screenToWorld to swap a pixel
 * translation for cells. lineShape feeds lineModel, and texturePerMesh feeds sampleShift, which
 * turns a fixed 1/64-pixel offset into a texture-coordinate shift.
 */
#include "render/graphics/graphics_math.h"

#include <cmath>

#include <glm/matrix.hpp>

namespace GraphicsMath {

glm::mat3 projection(float aspect, float cellHeight) {
    glm::mat3 p(0.0f);
    if (aspect == 0.0f || cellHeight == 0.0f) return p;
    // With aspect 1.6 and cellHeight 10 the diagonal is 0.125 and 0.2, so x = 8 and y = 5 cells
    // land on the clip edge.
    p[0][0] = 2.0f / aspect / cellHeight;
    p[1][1] = 2.0f / cellHeight;
    p[2][2] = 1.0f;
    return p;
}

glm::vec3 screenToWorld(float x, float y, int width, int height, float aspect, float cellHeight) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Width 800, aspect 1.6, cellHeight 10: x = 600 gives (0.75 * 1.6 - 0.8) * 10 = 4 cells.
    const float wx = (x / w * aspect - aspect * 0.5f) * cellHeight;
    const float wy = (y / h - 0.5f) * cellHeight;
    return glm::vec3(wx, wy, 1.0f);
}

Matrix3x3 modelMatrix(const Vector2D& position, float rotationDeg, const Vector2D& scale) {
    Matrix3x3 t;
    Matrix3x3 r;
    Matrix3x3 s;
    Mtx33Translate(t, position.x, position.y);
    Mtx33RotRad(r, rotationDeg * kDegToRad);
    Mtx33Scale(s, scale.x, scale.y);
    return t * r * s;
}

glm::mat3 drawMatrix(const Matrix3x3& m, int width, int height, float aspect, float cellHeight) {
    glm::mat3 out = Mtx33ToGLM(m);
    const glm::vec3 cells = screenToWorld(m(0, 2), m(1, 2), width, height, aspect, cellHeight);
    out[2][0] = cells.x;
    out[2][1] = cells.y;
    return out;
}

LineShape lineShape(const GraphicsLineSegment& segment, float windowHeight, float cellHeight) {
    const float x0 = segment.mStart.x;
    const float y0 = segment.mStart.y;
    const float x1 = segment.mEnd.x;
    const float y1 = segment.mEnd.y;
    LineShape shape;
    const float length = std::sqrt((y1 - y0) * (y1 - y0) + (x0 - x1) * (x0 - x1));
    shape.scale = length / windowHeight * cellHeight;
    // The angle points from end to start; the unit segment is symmetric about its centre, so the
    // reversed direction draws the same line.
    shape.angle = std::atan2(y0 - y1, x0 - x1);
    shape.centre = Vector2D((x0 + x1) / 2.0f, (y0 + y1) / 2.0f);
    return shape;
}

Matrix3x3 lineModel(const LineShape& shape) {
    Matrix3x3 t;
    Matrix3x3 r;
    Matrix3x3 s;
    Mtx33Translate(t, shape.centre.x, shape.centre.y);
    Mtx33RotRad(r, shape.angle);
    Mtx33Scale(s, shape.scale, shape.scale);
    return t * r * s;
}

glm::mat2 texturePerMesh(const std::vector<Vertex>& vertices) {
    if (vertices.size() < 3) return glm::mat2(0.0f);
    const Vertex& a = vertices[0];
    const Vertex& b = vertices[1];
    const Vertex& c = vertices[2];
    const glm::mat2 position(b.x - a.x, b.y - a.y, c.x - a.x, c.y - a.y);
    if (glm::determinant(position) == 0.0f) return glm::mat2(0.0f);
    const glm::mat2 texture(b.u - a.u, b.v - a.v, c.u - a.u, c.v - a.v);
    // With b two units along x and c two along y, each a full texture unit away, this gives 0.5
    // per mesh unit.
    return texture * glm::inverse(position);
}

glm::vec2 sampleShift(const glm::mat3& clip, const glm::mat2& texturePerMesh, float width, float height) {
    // Mesh units to pixels: the clip matrix's linear part, then the viewport.
    const glm::mat2 pixels(clip[0][0] * width * 0.5f, clip[0][1] * height * 0.5f, clip[1][0] * width * 0.5f,
                           clip[1][1] * height * 0.5f);
    if (glm::determinant(pixels) == 0.0f) return glm::vec2(0.0f);
    constexpr float kShift = 1.0f / 64.0f;
    // inverse(pixels) turns the pixel offset into mesh units, and texturePerMesh turns those into
    // texture units.
    return texturePerMesh * (glm::inverse(pixels) * glm::vec2(kShift, -kShift));
}

}  // namespace GraphicsMath
