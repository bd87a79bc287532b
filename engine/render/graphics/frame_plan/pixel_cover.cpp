/*
 * Maps a mesh's vertices, or clip-space boxes, to window pixel boxes and carves boxes into pieces
 * that do not overlap. coverOf projects a mesh through the clip matrix and viewport into a padded
 * touched box and, for an axis-aligned rectangle made of two triangles, a covered box inset by a
 * pixel. around and outside take holes out of a box, and triangles turns the remaining boxes into
 * clip-space triangles.
 */
#include "render/graphics/frame_plan/pixel_cover.h"

#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>

namespace PixelCover {

// Overlap of two boxes; when they do not meet, the result has x0 >= x1 or y0 >= y1 and so reads as
// empty.
Box intersect(const Box& a, const Box& b) {
    return Box{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

namespace {

// Corners closer than this (in pixels) are taken as the same point.
constexpr float kSamePoint = 1e-3f;

bool near(float a, float b) { return std::fabs(a - b) <= kSamePoint; }

// Clip space -1..1 to window pixels: e.g. x = 0 with viewport {0, 0, 800, 600} gives 400.
glm::vec2 toWindow(const glm::vec2& clip, const std::array<int, 4>& viewport) {
    return {(clip.x + 1.0f) * 0.5f * static_cast<float>(viewport[2]) + static_cast<float>(viewport[0]),
            (clip.y + 1.0f) * 0.5f * static_cast<float>(viewport[3]) + static_cast<float>(viewport[1])};
}

// Clamping before the cast keeps huge or infinite values within int range.
int clampInt(float v) { return static_cast<int>(std::clamp(v, -1.0e8f, 1.0e8f)); }

// A pixel is drawn when its centre (x + 0.5) lies inside a triangle.
Box touchedBetween(const glm::vec2& lo, const glm::vec2& hi) {
    // Floor and ceil give the pixels the extent spans, and the extra pixel on each side absorbs
    // rounding; e.g. lo.x = 10.3 and hi.x = 20.7 give x from 9 to 22.
    return Box{clampInt(std::floor(lo.x)) - 1, clampInt(std::floor(lo.y)) - 1, clampInt(std::ceil(hi.x)) + 1,
               clampInt(std::ceil(hi.y)) + 1};
}

// Two triangles fill the rectangle [lo, hi] when each has three different
// corners of it and the corners they leave out are opposite: both then
// split it along the same diagonal. (Two halves along different diagonals,
// or one half twice, leave part of it empty.)
bool fillsRectangle(const std::vector<glm::vec2>& p, const glm::vec2& lo, const glm::vec2& hi) {
    if (p.size() != 6 || !(hi.x - lo.x > kSamePoint) || !(hi.y - lo.y > kSamePoint)) return false;
    int missing[2] = {0, 0};
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        for (int k = 0; k < 3; ++k) {
            const glm::vec2& v = p[3 * t + k];
            const bool right = near(v.x, hi.x);
            const bool top = near(v.y, hi.y);
            if (!(right || near(v.x, lo.x)) || !(top || near(v.y, lo.y))) return false;
            // Each vertex sets the bit of its corner, numbered right + 2 * top: 0 lower-left, 1
            // lower-right, 2 upper-left, 3 upper-right.
            seen |= 1 << ((right ? 1 : 0) | (top ? 2 : 0));
        }
        // Exactly three distinct corners per triangle; a repeated corner leaves two bits or fewer.
        if (seen != 0b0111 && seen != 0b1011 && seen != 0b1101 && seen != 0b1110) return false;
        for (int corner = 0; corner < 4; ++corner) {
            if (!(seen & (1 << corner))) missing[t] = corner;
        }
    }
    // Opposite corners differ in both bits, so their numbers XOR to 3: lower-left 0 with
    // upper-right 3, or lower-right 1 with upper-left 2.
    return (missing[0] ^ missing[1]) == 3;
}

}  // namespace

Cover coverOf(const std::vector<Vertex>& vertices, const glm::mat3& clip, const std::array<int, 4>& viewport) {
    Cover cover;
    if (vertices.empty()) return cover;
    std::vector<glm::vec2> points;
    points.reserve(vertices.size());
    glm::vec2 lo(INFINITY, INFINITY);
    glm::vec2 hi(-INFINITY, -INFINITY);
    for (const Vertex& v : vertices) {
        const glm::vec3 c = clip * glm::vec3(v.x, v.y, 1.0f);
        const glm::vec2 w = toWindow(glm::vec2(c.x, c.y), viewport);
        if (!std::isfinite(w.x) || !std::isfinite(w.y)) return cover;
        points.push_back(w);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    cover.touched = touchedBetween(lo, hi);
    if (fillsRectangle(points, lo, hi)) {
        // Rounding inward plus a pixel of margin keeps only pixels surely inside; e.g. x from 10.3
        // to 20.7 gives 12 to 19.
        cover.covered = Box{clampInt(std::ceil(lo.x)) + 1, clampInt(std::ceil(lo.y)) + 1,
                            clampInt(std::floor(hi.x)) - 1, clampInt(std::floor(hi.y)) - 1};
    }
    return cover;
}

Box touchedBy(const glm::vec2& lo, const glm::vec2& hi, const std::array<int, 4>& viewport) {
    const glm::vec2 a = toWindow(lo, viewport);
    const glm::vec2 b = toWindow(hi, viewport);
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
        // Corners that cannot be placed fall back to the whole viewport.
        return Box{viewport[0], viewport[1], viewport[0] + viewport[2], viewport[1] + viewport[3]};
    }
    return touchedBetween(glm::min(a, b), glm::max(a, b));
}

Box cellsBetween(const glm::vec2& lo, const glm::vec2& hi, const std::array<int, 4>& viewport) {
    const glm::vec2 a = toWindow(lo, viewport);
    const glm::vec2 b = toWindow(hi, viewport);
    // Pixel x is drawn when a.x <= x + 0.5 < b.x; a centre within rounding
    // of an edge counts as inside.
    return Box{clampInt(std::ceil(a.x - 0.5f - kSamePoint)), clampInt(std::ceil(a.y - 0.5f - kSamePoint)),
               clampInt(std::ceil(b.x - 0.5f + kSamePoint)), clampInt(std::ceil(b.y - 0.5f + kSamePoint))};
}

std::vector<Box> around(const Box& box, const Box& hole) {
    const Box h = intersect(box, hole);
    if (h.empty()) return {box};
    std::vector<Box> parts;
    // below and above span the box's full width, left and right only the hole's rows, so the four
    // parts never overlap.
    const Box below{box.x0, box.y0, box.x1, h.y0};
    const Box above{box.x0, h.y1, box.x1, box.y1};
    const Box left{box.x0, h.y0, h.x0, h.y1};
    const Box right{h.x1, h.y0, box.x1, h.y1};
    for (const Box& b : {below, above, left, right}) {
        if (!b.empty()) parts.push_back(b);
    }
    return parts;
}

namespace {

// Pixels of hole inside what is left; the parts do not overlap, so each pixel is counted once.
long long hidden(const std::vector<Box>& parts, const Box& hole) {
    long long area = 0;
    for (const Box& part : parts) area += intersect(part, hole).area();
    return area;
}

}  // namespace

std::vector<Box> outside(const Box& box, const std::vector<Box>& holes, long long least, std::size_t most) {
    std::vector<Box> sorted;
    for (const Box& hole : holes) {
        if (!intersect(box, hole).empty()) sorted.push_back(hole);
    }
    // Largest overlap with box first; the stable sort keeps the caller's order among ties.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Box& a, const Box& b) {
        return intersect(box, a).area() > intersect(box, b).area();
    });
    std::vector<Box> parts{box};
    for (const Box& hole : sorted) {
        const long long area = hidden(parts, hole);
        if (area == 0) continue;
        std::vector<Box> next;
        for (const Box& part : parts) {
            for (const Box& piece : around(part, hole)) next.push_back(piece);
        }
        // A hole that hides all that is left is always taken.
        if (next.empty()) return next;
        // Otherwise a hole hiding fewer than least pixels, or splitting what is left into more
        // than most boxes, is skipped and parts stay as they were.
        if (area >= least && next.size() <= most) parts = std::move(next);
    }
    return parts;
}

std::vector<float> triangles(const std::vector<Box>& boxes, int width, int height) {
    std::vector<float> points;
    points.reserve(boxes.size() * 12);
    const auto clipX = [width](int x) { return 2.0f * static_cast<float>(x) / static_cast<float>(width) - 1.0f; };
    const auto clipY = [height](int y) { return 2.0f * static_cast<float>(y) / static_cast<float>(height) - 1.0f; };
    for (const Box& b : boxes) {
        const float x0 = clipX(b.x0);
        const float x1 = clipX(b.x1);
        const float y0 = clipY(b.y0);
        const float y1 = clipY(b.y1);
        // Two counter-clockwise triangles per box, lower-left, lower-right, upper-left, then
        // upper-left, lower-right, upper-right: 12 floats each.
        points.insert(points.end(), {x0, y0, x1, y0, x0, y1, x0, y1, x1, y0, x1, y1});
    }
    return points;
}

}  // namespace PixelCover
