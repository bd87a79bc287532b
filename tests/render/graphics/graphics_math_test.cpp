#include "render/graphics/graphics_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/config/configuration_file.h"
#include "render/camera/camera_system.h"
#include "render/graphics/graphics_sys.h"
#include "render/graphics/graphics_system.h"

namespace {

constexpr float kAspect = 1920.0f / 1080.0f;

TEST(GraphicsMath, ProjectionDiagonal) {
    const glm::mat3 p = GraphicsMath::projection(kAspect, 18.0f);
    EXPECT_NEAR(p[0][0], 0.0625f, 1e-6f);
    EXPECT_NEAR(p[1][1], 2.0f / 18.0f, 1e-6f);
    EXPECT_FLOAT_EQ(p[2][2], 1.0f);
    EXPECT_FLOAT_EQ(p[1][0], 0.0f);
    EXPECT_FLOAT_EQ(p[2][0], 0.0f);
    // A zero setting gives nothing instead of infinities.
    const glm::mat3 none = GraphicsMath::projection(0.0f, 18.0f);
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) EXPECT_FLOAT_EQ(none[c][r], 0.0f);
    }
}

TEST(GraphicsMath, ScreenToWorldMapsTheScreenOntoClipSpace) {
    struct Case {
        float x, y;
        float clipX, clipY;
    };
    const glm::mat3 p = GraphicsMath::projection(kAspect, 9.0f);
    for (const Case c : {Case{960, 540, 0, 0}, Case{0, 0, -1, -1}, Case{1920, 1080, 1, 1}, Case{480, 810, -0.5f, 0.5f}}) {
        const glm::vec3 world = GraphicsMath::screenToWorld(c.x, c.y, 1920, 1080, kAspect, 9.0f);
        EXPECT_FLOAT_EQ(world.z, 1.0f);
        const glm::vec3 clip = p * world;
        EXPECT_NEAR(clip.x, c.clipX, 1e-5f) << c.x;
        EXPECT_NEAR(clip.y, c.clipY, 1e-5f) << c.y;
    }
    const glm::vec3 centre = GraphicsMath::screenToWorld(960, 540, 1920, 1080, kAspect, 18.0f);
    EXPECT_NEAR(centre.x, 0.0f, 1e-6f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-6f);
}

TEST(GraphicsMath, ModelMatrixRotatesCounterClockwiseAboutThePosition) {
    const Matrix3x3 m = GraphicsMath::modelMatrix(Vector2D(10, 20), 90.0f, Vector2D(2, 3));
    const Vector2D p = m * Vector2D(1, 0);
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p.y, 22.0f, 1e-5f);
    const Vector2D q = m * Vector2D(0, 1);
    EXPECT_NEAR(q.x, 7.0f, 1e-5f);
    EXPECT_NEAR(q.y, 20.0f, 1e-5f);
}

TEST(GraphicsMath, DrawMatrixIsColumnMajorWithTheTranslationInCells) {
    Matrix3x3 m(2, 3, 960, 4, 5, 1080, 0, 0, 1);
    const glm::mat3 d = GraphicsMath::drawMatrix(m, 1920, 1080, kAspect, 9.0f);
    EXPECT_FLOAT_EQ(d[0][0], 2.0f);
    EXPECT_FLOAT_EQ(d[0][1], 4.0f);
    EXPECT_FLOAT_EQ(d[1][0], 3.0f);
    EXPECT_FLOAT_EQ(d[1][1], 5.0f);
    EXPECT_NEAR(d[2][0], 0.0f, 1e-5f);
    EXPECT_NEAR(d[2][1], 4.5f, 1e-5f);
    EXPECT_FLOAT_EQ(d[2][2], 1.0f);
}

TEST(GraphicsMath, LineScaleAndAngle) {
    const auto shape = GraphicsMath::lineShape({Vector2D(0, 0), Vector2D(100, 0)}, 1080.0f, 18.0f);
    EXPECT_NEAR(shape.scale, 100.0f / 1080.0f * 18.0f, 1e-5f);
    EXPECT_NEAR(shape.angle, std::numbers::pi_v<float>, 1e-6f);
    EXPECT_FLOAT_EQ(shape.centre.x, 50.0f);
    // The unit segment lands on the two end points (in pixels when a cell
    // is one pixel).
    const auto diagonal = GraphicsMath::lineShape({Vector2D(10, 20), Vector2D(40, 60)}, 1.0f, 1.0f);
    const Matrix3x3 m = GraphicsMath::lineModel(diagonal);
    const Vector2D a = m * Vector2D(-0.5f, 0);
    const Vector2D b = m * Vector2D(0.5f, 0);
    EXPECT_NEAR(std::min(a.x, b.x), 10.0f, 1e-4f);
    EXPECT_NEAR(std::max(a.y, b.y), 60.0f, 1e-4f);
    EXPECT_NEAR(Vector2DDistance(a, b), 50.0f, 1e-4f);
}

TEST(GraphicsMath, TexturePerMeshFollowsTheFirstTriangle) {
    // A quad one unit a side whose texture runs down the file as y goes up,
    // a quarter of a sheet of it, too few vertices, a flat first triangle.
    const std::vector<Vertex> quad{{-0.5f, -0.5f, 0.0f, 1.0f}, {0.5f, -0.5f, 1.0f, 1.0f}, {0.5f, 0.5f, 1.0f, 0.0f}};
    const std::vector<Vertex> quarter{{0, 0, 0, 0}, {2, 0, 0.5f, 0}, {0, 2, 0, 0.5f}};
    const std::vector<Vertex> pair{{0, 0, 0, 0}, {1, 0, 1, 0}};
    const std::vector<Vertex> flat{{0, 0, 0, 0}, {1, 1, 1, 0}, {2, 2, 0, 1}};
    const struct {
        const std::vector<Vertex>* mesh;
        glm::mat2 want;
    } cases[] = {{&quad, glm::mat2(1, 0, 0, -1)},
                 {&quarter, glm::mat2(0.25f, 0, 0, 0.25f)},
                 {&pair, glm::mat2(0.0f)},
                 {&flat, glm::mat2(0.0f)}};
    for (const auto& c : cases) {
        const glm::mat2 got = GraphicsMath::texturePerMesh(*c.mesh);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(got[i / 2][i % 2], c.want[i / 2][i % 2]) << &c - cases;
    }
}

TEST(GraphicsMath, SampleShiftIsASixtyFourthOfAPixelRightAndBelow) {
    // Mesh units to clip space for a quad w x h pixels in a 1920 x 1080
    // viewport, turned a quarter counter-clockwise or not.
    const auto clip = [](float w, float h, bool turned) {
        const float sx = 2.0f * w / 1920.0f;
        const float sy = 2.0f * h / 1080.0f;
        return turned ? glm::mat3(0, sy, 0, -sx, 0, 0, 0, 0, 1) : glm::mat3(sx, 0, 0, 0, sy, 0, 0, 0, 1);
    };
    const glm::mat2 down(1, 0, 0, -1);  // the texture runs down the file as y goes up
    constexpr float k = 1.0f / 64.0f;
    const struct {
        glm::mat3 clip;
        glm::vec2 want;
    } cases[] = {
        // A 64th of a pixel is a 64th of a 48th of the texture, right and down.
        {clip(48, 48, false), {k / 48, k / 48}},
        {clip(96, 48, false), {k / 96, k / 48}},
        // Turned, the window's right is the mesh's -y and its down the mesh's -x.
        {clip(48, 48, true), {-k / 48, k / 48}},
        // A draw with no area samples where it is.
        {clip(0, 48, false), {0, 0}},
    };
    for (const auto& c : cases) {
        const glm::vec2 got = GraphicsMath::sampleShift(c.clip, down, 1920.0f, 1080.0f);
        EXPECT_NEAR(got.x, c.want.x, 1e-9f) << &c - cases;
        EXPECT_NEAR(got.y, c.want.y, 1e-9f) << &c - cases;
    }
    // A mesh whose texture does not follow its position is not shifted.
    const glm::vec2 none = GraphicsMath::sampleShift(clip(48, 48, false), glm::mat2(0.0f), 1920.0f, 1080.0f);
    EXPECT_EQ(none, glm::vec2(0.0f));
}

TEST(LineBatch, FullAtTwoHundred) {
    LineBatch batch;
    int flushes = 0;
    for (int i = 1; i <= 450; ++i) {
        if (batch.add(glm::mat3(1.0f))) {
            EXPECT_EQ(batch.count(), 200);
            EXPECT_TRUE(i == 200 || i == 400) << i;
            ++flushes;
            batch.clear();
        }
    }
    EXPECT_EQ(flushes, 2);
    EXPECT_EQ(batch.count(), 50);
    EXPECT_EQ(batch.vertices().size(), 100u);
    EXPECT_EQ(batch.models().size(), 50u);
    EXPECT_EQ(batch.vertices()[1], glm::vec2(0.5f, 0.0f));
}

// Without a context the system's batch still fills and empties.
class GraphicsLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        configurationFile& cfg = configurationFile::getInstance();
        cfg.width = 1920;
        cfg.height = 1080;
        cfg.cellHeight = 9.0f;
        cfg.aspectRatio = kAspect;
        GraphicsSystem::getInstance().SetCameraMode(false);
        GraphicsSys::DrawInstancedBox();
    }
};

TEST_F(GraphicsLinesTest, FourHundredFiftyLinesLeaveFifty) {
    for (int i = 0; i < 450; ++i) GraphicsSys::DrawLine(0.0f, 0.0f, 10.0f, 10.0f, Vec3(1, 1, 1));
    EXPECT_EQ(GraphicsSystem::getInstance().Lines().count(), 50);
    GraphicsSys::DrawInstancedBox();
    EXPECT_EQ(GraphicsSystem::getInstance().Lines().count(), 0);
}

TEST_F(GraphicsLinesTest, BoxAddsItsFourSidesInOrder) {
    GraphicsSys::DrawBox(Vector2D(0, 0), Vector2D(2, 1));
    const auto& models = GraphicsSystem::getInstance().Lines().models();
    ASSERT_EQ(models.size(), 4u);
    const GraphicsLineSegment sides[] = {{Vector2D(0, 0), Vector2D(2, 0)},
                                         {Vector2D(2, 0), Vector2D(2, 1)},
                                         {Vector2D(2, 1), Vector2D(0, 1)},
                                         {Vector2D(0, 1), Vector2D(0, 0)}};
    for (int i = 0; i < 4; ++i) {
        const glm::mat3 want = GraphicsSystem::ToDrawMatrix(
            GraphicsMath::lineModel(GraphicsMath::lineShape(sides[i], 1080.0f, 9.0f)));
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 3; ++r) EXPECT_NEAR(models[i][c][r], want[c][r], 1e-5f) << i;
        }
    }
}

TEST_F(GraphicsLinesTest, CameraModeMovesLinesWithTheCamera) {
    Camera& camera = Camera::getInstance();
    camera.Reset();
    camera.SetWindowSize(1920, 1080);
    camera.SetZoom(1.0f);
    camera.SetPosition(Vector2D(100, 50));
    GraphicsSystem::getInstance().SetCameraMode(true);
    GraphicsSys::DrawLine(Vector2D(90, 50), Vector2D(110, 50), Vec3(1, 0, 0));
    const glm::mat3 m = GraphicsSystem::getInstance().Lines().models().front();
    // Centred on the camera position: the middle of the screen.
    EXPECT_NEAR(m[2][0], 0.0f, 1e-4f);
    EXPECT_NEAR(m[2][1], 0.0f, 1e-4f);
    GraphicsSystem::getInstance().SetCameraMode(false);
    camera.Reset();
}

}  // namespace
