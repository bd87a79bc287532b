#pragma once

#include <array>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "core/math/vertex.h"

// Which window pixels a mesh may touch and which it surely covers, kept free
// of OpenGL. The draw pass uses them to leave out the parts of sprites that a
// later opaque picture paints over anyway.
namespace PixelCover {

// Pixels [x0, x1) x [y0, y1) in window coordinates (origin bottom-left).
struct Box {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool contains(const Box& b) const { return b.x0 >= x0 && b.y0 >= y0 && b.x1 <= x1 && b.y1 <= y1; }
    bool operator==(const Box&) const = default;
};

Box intersect(const Box& a, const Box& b);

// The mesh's vertices through clip (clip space, as the vertex shader maps
// them) and the viewport (x, y, width, height).
struct Cover {
    // Every pixel the mesh may touch, with a pixel to spare on each side.
    Box touched;
    // When the mesh is a rectangle along the window's axes filled by its
    // triangles: pixels it surely covers, a pixel in from each edge.
    // Otherwise empty.
    Box covered;
};
Cover coverOf(const std::vector<Vertex>& vertices, const glm::mat3& clip, const std::array<int, 4>& viewport);

// Every pixel a draw within the clip-space box lo..hi may touch, with a pixel
// to spare on each side, as Cover::touched.
Box touchedBy(const glm::vec2& lo, const glm::vec2& hi, const std::array<int, 4>& viewport);
// The pixels whose centres lie in the clip-space box lo..hi, for a box drawn
// as two triangles of its own corners (no pixel to spare).
Box cellsBetween(const glm::vec2& lo, const glm::vec2& hi, const std::array<int, 4>& viewport);

// The parts of box outside hole, at most four bands: below, above, then
// left and right between them. Nothing when the hole holds the whole box.
std::vector<Box> around(const Box& box, const Box& hole);

// What is left of box once the holes are taken out, as boxes that do not
// overlap: the holes are taken largest first, and a hole is passed over when
// it would take out fewer than `least` pixels of what is left (unless it
// takes out all of it) or split it into more than `most` boxes. Nothing when the holes hide the whole box;
// {box} when no hole is taken.
std::vector<Box> outside(const Box& box, const std::vector<Box>& holes, long long least, std::size_t most);

// Boxes of a width x height target as two triangles each, x y pairs in clip
// space.
std::vector<float> triangles(const std::vector<Box>& boxes, int width, int height);

}  // namespace PixelCover
