/*
 * Turns the glitch overlay's read-back grid into rectangles over its lit cells, written as
 * triangles in clip space. litRuns() finds each row's stretches of nonzero alpha; triangles() maps
 * each run to clip space and cuts it around the holes; within() clips rectangles already written
 * to pixel boxes, reading each back from its twelve floats, first pair lower left and last pair
 * upper right.
 */
#include "render/graphics/frame_plan/glitch_runs.h"

#include <algorithm>
#include <cstddef>

namespace GlitchRuns {

std::vector<Run> litRuns(const std::vector<float>& rgba, int grid) {
    std::vector<Run> runs;
    // A texture of any other size gives no runs rather than reading out of range.
    if (grid <= 0 || rgba.size() != static_cast<std::size_t>(grid) * static_cast<std::size_t>(grid) * 4) return runs;
    for (int row = 0; row < grid; ++row) {
        const float* alpha = rgba.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(grid) * 4 + 3;
        int cell = 0;
        while (cell < grid) {
            if (alpha[static_cast<std::size_t>(cell) * 4] == 0.0f) {
                ++cell;
                continue;
            }
            const int first = cell;
            while (cell < grid && alpha[static_cast<std::size_t>(cell) * 4] != 0.0f) ++cell;
            runs.push_back({row, first, cell});
        }
    }
    return runs;
}

namespace {

// A rectangle in clip space.
struct Rect {
    float x0;
    float y0;
    float x1;
    float y1;
};

void put(std::vector<float>& points, const Rect& r) {
    // Two triangles sharing the diagonal from (x1, y0) to (x0, y1).
    points.insert(points.end(), {r.x0, r.y0, r.x1, r.y0, r.x0, r.y1, r.x0, r.y1, r.x1, r.y0, r.x1, r.y1});
}

// The pieces of r outside hole: below it, above it, then left and right of
// it between those.
void cut(const Rect& r, const Rect& hole, std::vector<Rect>& out) {
    // A hole that does not overlap r, touching edges included, leaves r whole.
    if (hole.x1 <= r.x0 || hole.x0 >= r.x1 || hole.y1 <= r.y0 || hole.y0 >= r.y1) {
        out.push_back(r);
        return;
    }
    if (hole.y0 > r.y0) out.push_back({r.x0, r.y0, r.x1, hole.y0});
    if (hole.y1 < r.y1) out.push_back({r.x0, hole.y1, r.x1, r.y1});
    // The side pieces span only the rows the hole shares with r, so no pixel falls in two pieces.
    const float y0 = std::max(r.y0, hole.y0);
    const float y1 = std::min(r.y1, hole.y1);
    if (hole.x0 > r.x0) out.push_back({r.x0, y0, hole.x0, y1});
    if (hole.x1 < r.x1) out.push_back({hole.x1, y0, r.x1, y1});
}

// Boxes of pixels of the viewport (x, y, width, height) in clip space, the
// edges on whole pixels: between pixel centres, so a pixel is inside or
// outside whatever the rounding.
std::vector<Rect> inClipSpace(const std::vector<PixelCover::Box>& boxes, const std::array<int, 4>& viewport) {
    std::vector<Rect> rects;
    const float width = static_cast<float>(viewport[2]);
    const float height = static_cast<float>(viewport[3]);
    if (width <= 0.0f || height <= 0.0f) return rects;
    // Maps a pixel edge to -1..1 across the viewport: with viewport x 100 and width 200, pixel 150
    // maps to -0.5.
    const auto x = [&](int px) { return static_cast<float>(px - viewport[0]) / width * 2.0f - 1.0f; };
    const auto y = [&](int py) { return static_cast<float>(py - viewport[1]) / height * 2.0f - 1.0f; };
    for (const PixelCover::Box& b : boxes) {
        if (!b.empty()) rects.push_back({x(b.x0), y(b.y0), x(b.x1), y(b.y1)});
    }
    return rects;
}

}  // namespace

std::vector<float> triangles(const std::vector<Run>& runs, int grid) { return triangles(runs, grid, {}, {}); }

std::vector<float> triangles(const std::vector<Run>& runs, int grid, const std::vector<PixelCover::Box>& holes,
                             const std::array<int, 4>& viewport) {
    std::vector<float> points;
    if (grid <= 0) return points;
    points.reserve(runs.size() * 12);
    // Each cell is 2/grid wide in clip space, so with grid 4 the run {first 1, end 3} spans x from
    // -0.5 to 0.5.
    const float size = 2.0f / static_cast<float>(grid);
    const std::vector<Rect> clipHoles = inClipSpace(holes, viewport);
    std::vector<Rect> pieces;
    std::vector<Rect> left;
    for (const Run& run : runs) {
        const Rect whole{static_cast<float>(run.first) * size - 1.0f, static_cast<float>(run.row) * size - 1.0f,
                         static_cast<float>(run.end) * size - 1.0f, static_cast<float>(run.row + 1) * size - 1.0f};
        pieces.assign(1, whole);
        // Each hole cuts every piece left by the holes before it, so the pieces stay apart.
        for (const Rect& hole : clipHoles) {
            left.clear();
            for (const Rect& piece : pieces) cut(piece, hole, left);
            pieces.swap(left);
        }
        for (const Rect& piece : pieces) put(points, piece);
    }
    return points;
}

std::vector<float> within(const std::vector<float>& points, const std::vector<PixelCover::Box>& boxes,
                          const std::array<int, 4>& viewport) {
    std::vector<float> out;
    const std::vector<Rect> clip = inClipSpace(boxes, viewport);
    for (std::size_t at = 0; at + 12 <= points.size(); at += 12) {
        const Rect piece{points[at], points[at + 1], points[at + 10], points[at + 11]};
        for (const Rect& c : clip) {
            // Since the boxes do not overlap, neither do the cut pieces.
            const Rect r{std::max(piece.x0, c.x0), std::max(piece.y0, c.y0), std::min(piece.x1, c.x1),
                         std::min(piece.y1, c.y1)};
            if (r.x0 < r.x1 && r.y0 < r.y1) put(out, r);
        }
    }
    return out;
}

}  // namespace GlitchRuns
