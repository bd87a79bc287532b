/*
 * Tests the Camera singleton through CameraSys: bound clamping in SetPosition, viewport sizing and
 * anchoring, the view and projection matrices, screen-to-world mapping, shake, and zoom. Each test
 * starts from a reset camera with a 1920x1080 window and g_dt at zero. The fixture resets the
 * camera again afterwards, so the singleton's state cannot carry into the next test. Most expected
 * values come from half the window: 960 across and 540 up.
 */
#include "render/camera/camera_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/globals/globals.h"
#include "render/camera/camera_sys.h"

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera().Reset();
        camera().SetWindowSize(1920, 1080);
        g_dt = 0.0;
    }
    void TearDown() override { camera().Reset(); }
    static Camera& camera() { return Camera::getInstance(); }
};

struct ClampCase {
    const char* name;
    // Bit mask of bounds to enable; the results show 1 clamps left, 2 right, 4 top and 8 bottom.
    unsigned flags;
    float value;  // set for every flag given
    float zoom;
    Vector2D asked;
    Vector2D expected;
};

TEST_F(CameraTest, SetPositionClampsToTheBoundsInOrder) {
    // Each result is the bound plus or minus half the view at that zoom: left 0 + 960 = 960, right
    // 1000 - 960 = 40, bottom -500 + 540 = 40, and top at zoom 2 is 1000 - 1080 / 2 / 2 = 730.
    const ClampCase cases[] = {
        {"left", 1, 0, 1, {100, 0}, {960, 0}},
        {"left not needed", 1, 0, 1, {1000, 7}, {1000, 7}},
        {"top zoom 2", 4, 1000, 2, {0, 900}, {0, 730}},
        {"bottom", 8, -500, 1, {0, 0}, {0, 40}},
        {"right", 2, 1000, 1, {900, 0}, {40, 0}},
    };
    for (const ClampCase& c : cases) {
        camera().Reset();
        camera().SetWindowSize(1920, 1080);
        CameraSys::SetZoom(c.zoom);
        CameraSys::SetBoundMode(true);
        CameraSys::SetBound(c.value, c.flags);
        EXPECT_EQ(camera().BoundFlags(), c.flags) << c.name;
        CameraSys::SetPosition(c.asked);
        EXPECT_FLOAT_EQ(CameraSys::GetPosition().x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(CameraSys::GetPosition().y, c.expected.y) << c.name;
    }
}

TEST_F(CameraTest, LeastBoundWinsWhenTheViewIsWiderThanTheBounds) {
    CameraSys::SetBoundMode(true);
    CameraSys::SetBoundFlag(1 | 2);
    CameraSys::SetBound(Vector2D(0, 0), Vector2D(1000, 0));
    // The right bound alone would give 1000 - 960 = 40 and the left 0 + 960 = 960; the expected
    // 960 shows the left clamp is the one that stands.
    CameraSys::SetPosition(Vector2D(500, 0));
    EXPECT_FLOAT_EQ(CameraSys::GetPosition().x, 960.0f);
}

TEST_F(CameraTest, BoundsOnlyApplyInBoundModeAndNotToMove) {
    // With no argument every flag is set, 15 = 1 | 2 | 4 | 8, and UnsetBoundFlag with no argument
    // clears them all.
    CameraSys::SetBoundFlag();
    EXPECT_EQ(camera().BoundFlags(), 15u);
    CameraSys::SetBound(Vector2D(0, 1080), Vector2D(1920, 0));
    CameraSys::SetPosition(Vector2D(0, 0));  // bound mode off
    EXPECT_FLOAT_EQ(CameraSys::GetPosition().x, 0.0f);
    CameraSys::SetBoundMode(true);
    CameraSys::SetPosition(Vector2D(960, 540));
    CameraSys::Move(Vector2D(-500, 0));  // not clamped
    EXPECT_FLOAT_EQ(CameraSys::GetPosition().x, 460.0f);
    // Setting the unchanged position applies the clamp that Move skipped, pulling 460 back to the
    // left bound plus half the window, 960.
    CameraSys::SetPosition(CameraSys::GetPosition());
    EXPECT_FLOAT_EQ(CameraSys::GetPosition().x, 960.0f);
    CameraSys::UnsetBoundFlag(1);
    EXPECT_EQ(camera().BoundFlags(), 14u);
    CameraSys::UnsetBoundFlag();
    EXPECT_EQ(camera().BoundFlags(), 0u);
}

TEST_F(CameraTest, ViewportSizeRules) {
    CameraSys::SetViewportSize(800, 600);
    EXPECT_TRUE(camera().ViewportMode());
    EXPECT_EQ(camera().ViewportWidth(), 800u);
    CameraSys::SetViewportSize(1920, 1080);  // the window size: off, size kept
    EXPECT_FALSE(camera().ViewportMode());
    EXPECT_EQ(camera().ViewportWidth(), 800u);
    CameraSys::SetViewportSize(2000, 100);  // larger than the window: ignored
    EXPECT_FALSE(camera().ViewportMode());
    EXPECT_EQ(camera().ViewportWidth(), 800u);
    // -1 converts to the largest unsigned value, which is wider than the window, so it is rejected
    // like 2000.
    CameraSys::SetViewportSize(-1, 100);  // as unsigned, larger: ignored
    EXPECT_EQ(camera().ViewportWidth(), 800u);
}

TEST_F(CameraTest, ViewportAnchors) {
    CameraSys::SetViewportSize(400, 200);
    struct Anchor {
        int anchor;
        Vector2D position;
    };
    // Anchor 0 puts the given point at the viewport centre, (1000 - 200, 500 - 100). The other
    // anchors place the point at an edge or corner, and in every case the centre is the position
    // plus half the size.
    const Anchor anchors[] = {{0, {800, 400}}, {1, {1000, 300}}, {2, {600, 300}}, {3, {1000, 500}}, {4, {600, 500}},
                              {5, {800, 300}}, {6, {800, 500}},  {7, {1000, 400}}, {8, {600, 400}}};
    for (const Anchor& a : anchors) {
        CameraSys::SetViewportPos(Vector2D(1000, 500), a.anchor);
        EXPECT_EQ(camera().ViewportPosition(), a.position) << a.anchor;
        EXPECT_EQ(camera().ViewportCentre(), a.position + Vector2D(200, 100)) << a.anchor;
    }
    // Anchor 9 matches no case, so the position stays at anchor 8's (600, 400).
    CameraSys::SetViewportPos(Vector2D(1, 1), 9);  // unknown: position kept
    EXPECT_EQ(camera().ViewportPosition(), Vector2D(600, 400));

    camera().SetWindowSize(1920, 1080);
    CameraSys::SetViewportPos(Vector2D(960, 540), 0);
    EXPECT_EQ(camera().ViewportPosition(), Vector2D(0, 0));
    EXPECT_EQ(camera().ViewportCentre(), Vector2D(960, 540));
}

TEST_F(CameraTest, ViewAndProjectionPutThePositionAtTheCentre) {
    CameraSys::SetZoom(2.0f);
    CameraSys::SetPosition(Vector2D(100, 50));
    const Matrix3x3 toWindow = camera().Projection() * camera().View();
    const Vector2D atCentre = toWindow * Vector2D(100, 50);
    EXPECT_FLOAT_EQ(atCentre.x, 960.0f);
    EXPECT_FLOAT_EQ(atCentre.y, 540.0f);
    // At zoom 2, ten world units span twenty pixels, so x 110 lands at 960 + 20 = 980.
    const Vector2D beside = toWindow * Vector2D(110, 50);
    EXPECT_FLOAT_EQ(beside.x, 980.0f);
    EXPECT_FALSE(camera().LastScissor().enabled);

    // Viewport mode: the position shows at the viewport centre; scissor on.
    CameraSys::SetZoom(1.0f);
    CameraSys::SetViewportSize(400, 200);
    // Anchor 3 uses the given point as the viewport position, so the 400x200 viewport at (0, 0)
    // has its centre at (200, 100), where the camera position now shows.
    CameraSys::SetViewportPos(Vector2D(0, 0), 3);
    CameraSys::SetPosition(Vector2D(100, 50));
    const Vector2D inViewport = camera().Projection() * camera().View() * Vector2D(100, 50);
    EXPECT_FLOAT_EQ(inViewport.x, 200.0f);
    EXPECT_FLOAT_EQ(inViewport.y, 100.0f);
    EXPECT_TRUE(camera().LastScissor().enabled);
    EXPECT_EQ(camera().LastScissor().width, 400u);
}

TEST_F(CameraTest, MouseAtTheViewportCentreIsThePosition) {
    CameraSys::SetViewportPos(Vector2D(960, 540), 0);
    CameraSys::SetPosition(Vector2D(-40, 75));
    for (const float zoom : {0.7f, 1.0f, 3.0f}) {
        CameraSys::SetZoom(zoom);
        EXPECT_EQ(camera().ToWorld(Vector2D(960, 540)), Vector2D(-40, 75)) << zoom;
    }
    CameraSys::SetZoom(2.0f);
    // At zoom 2, a move of 100 pixels to the right is 50 world units: -40 + 50 = 10.
    EXPECT_EQ(camera().ToWorld(Vector2D(1060, 540)), Vector2D(10, 75));
}

TEST_F(CameraTest, ShakeOffsetsInStepsOfTheMagnitudeForItsDuration) {
    // A fixed seed makes the rand-driven offsets repeat from run to run.
    std::srand(7);
    g_dt = 1.0 / 60.0;
    // 0.5 is the duration: at 60 frames a second it covers about 30 of the 40 frames, with 29 to
    // 31 allowed for float rounding of the time. The offsets are multiples of the magnitude 2,
    // from -100 to 98.
    CameraSys::SetShake(0.5f, 2.0f);
    int shaken = 0;
    bool moved = false;
    for (int frame = 0; frame < 40; ++frame) {
        const bool shaking = camera().ShakeTime() > 0.0f;
        CameraSys::SetPosition(Vector2D(10, 20));
        // With no shake, View()(0, 2) is the negated x, so adding the position back leaves only
        // the shake offset.
        const float sx = camera().View()(0, 2) + 10.0f;
        const float sy = camera().View()(1, 2) + 20.0f;
        if (!shaking) {
            EXPECT_FLOAT_EQ(sx, 0.0f);
            EXPECT_FLOAT_EQ(sy, 0.0f);
            continue;
        }
        ++shaken;
        for (const float s : {sx, sy}) {
            EXPECT_GE(s, -100.0f);
            EXPECT_LE(s, 98.0f);
            EXPECT_FLOAT_EQ(std::fmod(s, 2.0f), 0.0f);
        }
        moved = moved || sx != 0.0f || sy != 0.0f;
    }
    EXPECT_GE(shaken, 29);
    EXPECT_LE(shaken, 31);
    EXPECT_TRUE(moved);
}

TEST_F(CameraTest, ZoomAddsAndSetsAndRebuildsTheProjection) {
    CameraSys::SetZoom(0.7f);
    CameraSys::Zoom(0.3f);
    EXPECT_FLOAT_EQ(CameraSys::GetZoom(), 1.0f);
    // At zoom 1 the projection scales by one and translates by half the window, 960 and 540.
    EXPECT_FLOAT_EQ(camera().Projection()(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(camera().Projection()(0, 2), 960.0f);
    EXPECT_FLOAT_EQ(camera().Projection()(1, 2), 540.0f);
}

}  // namespace
