// A long frame (a stalled machine, a stopped process) moves the player no
// further through the room than a short one: it stops at every wall.
#include "gameplay/logic/logic_test_fixture.h"
#include "gameplay/physics/movement_slices.h"
#include "gameplay/physics/physics_sys.h"

namespace {

class LongFrame : public LogicTest {
protected:
    // A room of four half-cell-thick walls: faces at x 1.25 and 8.75, y 1.25
    // and 8.75.
    void SetUp() override {
        LogicTest::SetUp();
        wall({1.0f, 5.0f}, 0.5f, 8.0f);
        wall({9.0f, 5.0f}, 0.5f, 8.0f);
        wall({5.0f, 1.0f}, 8.0f, 0.5f);
        wall({5.0f, 9.0f}, 8.0f, 0.5f);
    }
    static void wall(Vector2D at, float w, float h) { withBox(make(FLAG_COLLIDABLE, at), w, h); }

    // The player, 4 cells a second, its 1 x 1 box three quarters of a cell
    // from a wall's face.
    static Entity player(Vector2D at) {
        const Entity p = make(OBJECT_PLAYER | FLAG_COLLIDABLE, at);
        withMotion(p, 0.25f);
        withBox(p, 1.0f, 1.0f);
        return p;
    }
    static void frame(Entity p, unsigned bits, double dt) {
        InputMessage walk(MSG_PLAYER_WALK);
        walk.mInput = bits;
        walk.mReceiver = p;
        deliver(walk);
        dropQueued();
        g_dt = dt;
        PhysicsSys::MoveWithCollisions();
        dropQueued();
    }
};

TEST_F(LongFrame, HalfASecondAgainstEachWallStopsAtItsFace) {
    struct Case {
        const char* wall;
        unsigned bits;
        Vector2D start;
        Vector2D stop;  // the centre with the box touching the face
    };
    const Case cases[] = {
        {"left", MOVE_LEFT, {2.0f, 5.0f}, {1.75f, 5.0f}},
        {"right", MOVE_RIGHT, {8.0f, 5.0f}, {8.25f, 5.0f}},
        {"bottom", MOVE_DOWN, {5.0f, 2.0f}, {5.0f, 1.75f}},
        {"top", MOVE_UP, {5.0f, 8.0f}, {5.0f, 8.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall);
        const Entity p = player(c.start);
        for (int i = 0; i < 3; ++i) frame(p, c.bits, 0.5);
        const Vector2D at = transformOf(p).mPosition;
        // Never past the face; stopped within one slice (under a quarter
        // cell) before it.
        EXPECT_LE(std::fabs(at.x - c.stop.x), 0.25f) << at.x;
        EXPECT_LE(std::fabs(at.y - c.stop.y), 0.25f) << at.y;
        EXPECT_GE(std::fabs(at.x - 5.0f), std::fabs(c.start.x - 5.0f) - 1e-4f);
        EXPECT_GE(std::fabs(at.y - 5.0f), std::fabs(c.start.y - 5.0f) - 1e-4f);
        EXPECT_LE(std::fabs(at.x - 5.0f), std::fabs(c.stop.x - 5.0f) + 1e-4f);
        EXPECT_LE(std::fabs(at.y - 5.0f), std::fabs(c.stop.y - 5.0f) + 1e-4f);
        ECS.destroyEntity(p);
    }
}

TEST_F(LongFrame, TheRestOfTheFrameKeepsTheFrameTime) {
    const Entity p = player({5.0f, 5.0f});
    frame(p, MOVE_RIGHT, 0.5);
    EXPECT_DOUBLE_EQ(g_dt, 0.5);
    // Free movement covers the whole frame, cut or not.
    EXPECT_NEAR(transformOf(p).mPosition.x, 7.0f, 1e-4f);
}

TEST(MovementSlicesCut, SlicesStayShorterThanTheLongestStep) {
    struct Case {
        double dt;
        float speed;
        float step;
        int slices;
        double sliceDt;
    };
    const Case cases[] = {
        {1.0 / 60.0, 4.0f, 0.25f, 1, 1.0 / 60.0},  // an ordinary frame: one step
        {0.5, 4.0f, 0.25f, 8, 0.0625},
        {0.5, 0.0f, 0.25f, 1, 0.5},                // nobody moves
        {100.0, 4.0f, 0.5f, MovementSlices::kMaxSlices, 0.125},  // capped: less distance, never longer steps
        {0.5, 4.0f, 0.0f, 1, 0.5},
        {-1.0, 4.0f, 0.25f, 1, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        const MovementSlices::Plan plan = MovementSlices::Cut(c.dt, c.speed, c.step);
        EXPECT_EQ(plan.slices, c.slices);
        EXPECT_DOUBLE_EQ(plan.sliceDt, c.sliceDt);
    }
    EXPECT_FLOAT_EQ(MovementSlices::LongestStep(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(MovementSlices::LongestStep(8.0f), 0.5f);
    EXPECT_FLOAT_EQ(MovementSlices::LongestStep(0.0f), 0.02f);
}

}  // namespace
