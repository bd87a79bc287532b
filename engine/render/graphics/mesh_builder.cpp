// Building meshes triangle by triangle (no OpenGL involved).
#include "core/debug/debug_performance.h"
#include "render/graphics/graphics_sys.h"

// AddTri appends to this mesh. MeshStart replaces it with an empty one, and MeshEnd hands it over
// and leaves it null.
std::shared_ptr<GraphicsMesh> MeshUnderConstruction;

namespace GraphicsSys {

void MeshStart() {
    PerformanceScope timing(PERF_GRAPHICS);
    MeshUnderConstruction = std::make_shared<GraphicsMesh>();
}

void AddTri(const Vertex& v0, const Vertex& v1, const Vertex& v2) {
    PerformanceScope timing(PERF_GRAPHICS);
    // A triangle with no mesh started begins one instead of being lost.
    if (!MeshUnderConstruction) MeshUnderConstruction = std::make_shared<GraphicsMesh>();
    // Each triangle adds three vertices with nothing shared, so a quad takes six.
    std::vector<Vertex>& v = MeshUnderConstruction->mVertices;
    v.push_back(v0);
    v.push_back(v1);
    v.push_back(v2);
}

void AddTri(float x0, float y0, float u0, float v0, float x1, float y1, float u1, float v1, float x2, float y2,
            float u2, float v2) {
    AddTri(Vertex{x0, y0, u0, v0}, Vertex{x1, y1, u1, v1}, Vertex{x2, y2, u2, v2});
}

void AddTri(Vector2D p0, Vector2D t0, Vector2D p1, Vector2D t1, Vector2D p2, Vector2D t2) {
    AddTri(Vertex{p0.x, p0.y, t0.x, t0.y}, Vertex{p1.x, p1.y, t1.x, t1.y}, Vertex{p2.x, p2.y, t2.x, t2.y});
}

std::shared_ptr<GraphicsMesh> MeshEnd() {
    PerformanceScope timing(PERF_GRAPHICS);
    // Moving out leaves the pointer null, so a later AddTri without MeshStart begins a fresh mesh.
    // A second MeshEnd returns null.
    return std::move(MeshUnderConstruction);
}

}  // namespace GraphicsSys
