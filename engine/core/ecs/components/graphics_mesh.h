#pragma once

#include <vector>

#include "core/math/vertex.h"

// A triangle list: three vertices a triangle, in drawing order, positions in
// world cells before scaling. Meshes are shared through
// std::shared_ptr<GraphicsMesh>.
struct GraphicsMesh {
    std::vector<Vertex> mVertices;
};
