/*
 * Tests AABB, a box built from centre, width and height. Its corners are centre minus and plus
 * half the size. Overlap counts touching edges and corners, and a point on an edge is inside. Both
 * checks charge their time to the PERF_COLLISION bucket of DebugPerformance.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/debug/debug_performance.h"
#include "core/math/aabb.h"

namespace {

TEST(AABB, ConstructionComputesCorners) {
    const AABB box(Vector2D(10.0f, 20.0f), 4.0f, 6.0f);
    // Half sizes are 2 and 3, so min is (10 - 2, 20 - 3) and max is (10 + 2, 20 + 3).
    EXPECT_EQ(box.min, Vector2D(8.0f, 17.0f));
    EXPECT_EQ(box.max, Vector2D(12.0f, 23.0f));
    EXPECT_EQ(box.center, Vector2D(10.0f, 20.0f));
    EXPECT_EQ(box.width, 4.0f);
    EXPECT_EQ(box.height, 6.0f);
}

TEST(AABB, StaticCollision) {
    struct Case {
        const char* name;
        Vector2D otherCentre;
        float otherWidth;
        float otherHeight;
        bool colliding;
    };
    // The reference box spans x 0..2 and y 0..2.
    const Case cases[] = {
        {"overlapping", {1.5f, 1.5f}, 2.0f, 2.0f, true},
        {"same box", {1.0f, 1.0f}, 2.0f, 2.0f, true},
        {"contained", {1.0f, 1.0f}, 0.5f, 0.5f, true},
        {"containing", {1.0f, 1.0f}, 10.0f, 10.0f, true},
        {"sharing the right edge", {3.0f, 1.0f}, 2.0f, 2.0f, true},
        {"sharing the top edge", {1.0f, 3.0f}, 2.0f, 2.0f, true},
        {"touching at a corner", {3.0f, 3.0f}, 2.0f, 2.0f, true},
        {"apart on x, overlapping on y", {3.5f, 1.0f}, 2.0f, 2.0f, false},
        {"apart on y, overlapping on x", {1.0f, -1.5f}, 2.0f, 2.0f, false},
        {"apart on both", {5.0f, 5.0f}, 1.0f, 1.0f, false},
    };
    const AABB box(Vector2D(1.0f, 1.0f), 2.0f, 2.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The edge cases show the test is inclusive: a box spanning x 2 to 4 touches the reference
        // at x = 2 and collides, while centre 3.5 spans 2.5 to 4.5 and leaves a 0.5 gap.
        const AABB other(c.otherCentre, c.otherWidth, c.otherHeight);
        EXPECT_EQ(box.isStaticColliding(other), c.colliding);
        // Each pair is also checked the other way round, so a one-sided formula would fail.
        EXPECT_EQ(other.isStaticColliding(box), c.colliding);
    }
}

TEST(AABB, PointCollisionIncludesEdges) {
    struct Case {
        Vector2D point;
        bool inside;
    };
    // Points on the edges 0 and 2 count as inside, and points 0.01 beyond them do not.
    const Case cases[] = {
        {{1.0f, 1.0f}, true},   {{0.0f, 1.0f}, true},   {{2.0f, 1.0f}, true},
        {{1.0f, 0.0f}, true},   {{1.0f, 2.0f}, true},   {{2.0f, 2.0f}, true},
        {{-0.01f, 1.0f}, false}, {{2.01f, 1.0f}, false}, {{1.0f, -0.01f}, false},
        {{1.0f, 2.01f}, false},
    };
    const AABB box(Vector2D(1.0f, 1.0f), 2.0f, 2.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
        EXPECT_EQ(box.isPointColliding(c.point), c.inside);
    }
}

TEST(AABB, CountsAsCollisionTime) {
    DebugPerformance* perf = DebugPerformance::getInstance();
    // The instance is shared by every test, so it is reset before and after to keep durations from
    // leaking between tests.
    perf->reset();
    const AABB a(Vector2D(0.0f, 0.0f), 1.0f, 1.0f);
    bool hits = false;
    // Each timed scope counts whole microseconds and one test takes far less,
    // so only the odd call that the system interrupts adds to the total: keep
    // testing until one has (or a generous deadline passes).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        for (int i = 0; i < 20000; ++i) {
            // hits is placed after the call so the call always runs; the other order would
            // short-circuit once hits became true and stop timing anything.
            hits = a.isStaticColliding(AABB(Vector2D(0.5f, 0.5f), 1.0f, 1.0f)) || hits;
            hits = a.isPointColliding(Vector2D(0.1f, 0.1f)) || hits;
        }
    } while (perf->getDuration(PERF_COLLISION) == 0.0 && std::chrono::steady_clock::now() < deadline);
    EXPECT_TRUE(hits);
    EXPECT_GT(perf->getDuration(PERF_COLLISION), 0.0);
    // Collision checks charge only their own bucket, so PERF_PHYSICS stays zero.
    EXPECT_EQ(perf->getDuration(PERF_PHYSICS), 0.0);
    perf->reset();
}

}  // namespace
