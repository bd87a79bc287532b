/*
 * Finds, in each row of a square grid of RGBA cells, the spans of cells whose alpha is not zero,
 * and turns each span into two clip-space triangles so that only the lit cells are drawn.
 */
#include "render/graphics/glitch_runs.h"

#include <cstddef>

namespace GlitchRuns {

std::vector<Run> litRuns(const std::vector<float>& rgba, int grid) {
    std::vector<Run> runs;
    // A grid that is not positive, or data that is not grid times grid times four floats, gives no
    // runs.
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
            // The run's end is one past its last lit cell.
            runs.push_back({row, first, cell});
        }
    }
    return runs;
}

std::vector<float> triangles(const std::vector<Run>& runs, int grid) {
    std::vector<float> points;
    if (grid <= 0) return points;
    points.reserve(runs.size() * 12);
    // With grid 4, each cell is 0.5 wide, so cells 1 to 3 of row 0 span x from -0.5 to 0.5 and y
    // from -1 to -0.5.
    const float size = 2.0f / static_cast<float>(grid);
    for (const Run& run : runs) {
        const float x0 = static_cast<float>(run.first) * size - 1.0f;
        const float x1 = static_cast<float>(run.end) * size - 1.0f;
        const float y0 = static_cast<float>(run.row) * size - 1.0f;
        const float y1 = static_cast<float>(run.row + 1) * size - 1.0f;
        points.insert(points.end(), {x0, y0, x1, y0, x0, y1, x0, y1, x1, y0, x1, y1});
    }
    return points;
}

}  // namespace GlitchRuns
