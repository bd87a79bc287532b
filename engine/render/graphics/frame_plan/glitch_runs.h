#pragma once

#include <array>
#include <vector>

#include "render/graphics/frame_plan/pixel_cover.h"

// Where the glitch overlay can light a pixel, kept free of OpenGL. The
// overlay's cells are read back once per step of its pattern; only the lit
// ones are worth a pass of the rasteriser, so the overlay is drawn over the
// runs of lit cells along each row instead of over the whole screen.
namespace GlitchRuns {

// Cells [first, end) of one row of the grid, every one of them lit.
struct Run {
    int row = 0;
    int first = 0;
    int end = 0;
};

// The runs of a grid x grid texture read back as RGBA floats, rows bottom
// to top: a cell is lit when its alpha is not 0. Nothing for a texture of
// another size.
std::vector<Run> litRuns(const std::vector<float>& rgba, int grid);

// Two triangles per run, x y pairs in clip space (the grid spans -1 to 1),
// on the cells' own edges.
std::vector<float> triangles(const std::vector<Run>& runs, int grid);

// The same less the pixels inside the holes, boxes of window pixels of the
// viewport (x, y, width, height) the grid spans: a later opaque picture
// paints those pixels over anyway. Each run is cut at the holes' edges,
// which lie between pixel centres, so a pixel outside every hole is still
// in exactly one run's piece; each piece is two triangles laid out as a
// whole run's, its lower left corner first and its upper right one last.
std::vector<float> triangles(const std::vector<Run>& runs, int grid, const std::vector<PixelCover::Box>& holes,
                             const std::array<int, 4>& viewport);

// The pieces of triangles laid out as above, each cut to the boxes (which
// do not overlap), laid out the same way: the pixels of the pieces inside
// the boxes, each still in exactly one piece.
std::vector<float> within(const std::vector<float>& points, const std::vector<PixelCover::Box>& boxes,
                          const std::array<int, 4>& viewport);

}  // namespace GlitchRuns
