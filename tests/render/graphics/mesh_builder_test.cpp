/*
 * Tests the GraphicsSys mesh builder: triangles added between MeshStart and MeshEnd come out as
 * one mesh of three vertices per triangle, in call order, whichever AddTri form is used. MeshEnd
 * leaves nothing under construction, so a second MeshEnd gives no mesh. A new MeshStart drops an
 * unfinished mesh, AddTri without a start begins one, and each finished mesh keeps its own
 * vertices.
 */
#include <gtest/gtest.h>

#include "render/graphics/graphics_sys.h"

namespace {

// The parameter w is checked against the vertex's v field; it is named apart from the Vertex
// parameter v.
void expectVertex(const Vertex& v, float x, float y, float u, float w) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.u, u);
    EXPECT_FLOAT_EQ(v.v, w);
}

TEST(MeshBuilder, TrianglesInOrderThenEmpty) {
    GraphicsSys::MeshStart();
    // Arguments run x, y, u, v per vertex, so the second vertex is (1, 0, 1, 0).
    GraphicsSys::AddTri(0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1);
    GraphicsSys::AddTri(Vector2D(2, 3), Vector2D(0.1f, 0.2f), Vector2D(4, 5), Vector2D(0.3f, 0.4f), Vector2D(6, 7),
                        Vector2D(0.5f, 0.6f));
    GraphicsSys::AddTri(Vertex{9, 9, 1, 1}, Vertex{8, 8, 0, 1}, Vertex{7, 7, 1, 0});
    const std::shared_ptr<GraphicsMesh> mesh = GraphicsSys::MeshEnd();
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->mVertices.size(), 9u);
    expectVertex(mesh->mVertices[0], 0, 0, 0, 0);
    expectVertex(mesh->mVertices[1], 1, 0, 1, 0);
    expectVertex(mesh->mVertices[2], 0, 1, 0, 1);
    expectVertex(mesh->mVertices[3], 2, 3, 0.1f, 0.2f);
    // Index 5 is the second triangle's third vertex: 3 + 2.
    expectVertex(mesh->mVertices[5], 6, 7, 0.5f, 0.6f);
    expectVertex(mesh->mVertices[8], 7, 7, 1, 0);
    EXPECT_FALSE(GraphicsSys::MeshEnd());
    EXPECT_FALSE(MeshUnderConstruction);
}

TEST(MeshBuilder, StartReleasesAnUnfinishedMesh) {
    GraphicsSys::MeshStart();
    GraphicsSys::AddTri(0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1);
    GraphicsSys::MeshStart();
    GraphicsSys::AddTri(0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1);
    EXPECT_EQ(GraphicsSys::MeshEnd()->mVertices.size(), 3u);
}

TEST(MeshBuilder, TriangleWithoutStartBeginsAMesh) {
    (void)GraphicsSys::MeshEnd();
    GraphicsSys::AddTri(0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1);
    const auto mesh = GraphicsSys::MeshEnd();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->mVertices.size(), 3u);
}

TEST(MeshBuilder, FinishedMeshesAreIndependent) {
    GraphicsSys::MeshStart();
    GraphicsSys::AddTri(0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1);
    const auto first = GraphicsSys::MeshEnd();
    GraphicsSys::MeshStart();
    // A start with no triangles still gives a mesh, empty.
    const auto second = GraphicsSys::MeshEnd();
    EXPECT_EQ(first->mVertices.size(), 3u);
    EXPECT_TRUE(second->mVertices.empty());
}

}  // namespace
