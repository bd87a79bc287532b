/*
 * Tests the collision grid singleton: how boxes are placed into cells, how positions and sizes
 * switch between pixels and world cells, and the static, swept, point and mouse contact tests.
 * Each box is an entity from placed() with a Collision width and height centred on its position.
 * CollisionSys::Init sets the column count, row count and cell size, and it must run before
 * Update, which empties the cells and refills them from the boxes. cellsOf reads the result back
 * through IsInCell. TearDown re-initialises the shared singleton to 10 x 10 cells of 200, so later
 * tests start from one fixed grid.
 */
#include <vector>

#include "core/input/input_sys.h"
#include "gameplay/collision/collision_sys.h"
#include "gameplay/gameplay_test_fixture.h"
#include "gameplay/transform/transform_sys.h"

namespace {

class CollisionSystemTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        // Puts the mouse back at (0, 0) pixels, which the last test relies on.
        InputSys::reset();
    }
    void TearDown() override {
        CollisionSystem::getInstance().Init(10, 10, 200.0f, 200.0f);
        GameplayTest::TearDown();
    }

    // An entity at `centre` with a width x height box centred on it.
    static Entity box(Vector2D centre, float width, float height) {
        const Entity e = placed(centre);
        Collision c;
        c.mCollisionWidth = width;
        c.mCollisionHeight = height;
        ECS.addComponent(e, c);
        return e;
    }

    static CollisionSystem& grid() { return CollisionSystem::getInstance(); }

    // The cells holding the entity, as (x, y) pairs in row-major order.
    static std::vector<std::pair<int, int>> cellsOf(Entity e) {
        std::vector<std::pair<int, int>> cells;
        // Scans one index past each side of the grid, so a cell index the grid should never hold
        // (-1 or the count) would show up in the result. IsInCell takes the row before the column.
        for (int y = -1; y <= grid().YCount(); ++y) {
            for (int x = -1; x <= grid().XCount(); ++x) {
                if (grid().IsInCell(y, x, e)) cells.emplace_back(x, y);
            }
        }
        return cells;
    }
};

using Cells = std::vector<std::pair<int, int>>;

TEST_F(CollisionSystemTest, PlacesABoxInEveryCellItCoversInWorldCells) {
    CollisionSys::Init(30, 30, 300.0f, 300.0f);
    // A 120-pixel box at (600, 600) pixels: 1 x 1 at (5, 5) in world cells.
    const Entity e = box(Vector2D(600.0f, 600.0f), 120.0f, 120.0f);
    // The two Normalize calls convert pixels into world cells of 120 pixels: the 300-pixel grid
    // cell becomes 2.5 and the box width becomes 1.
    TransformSys::Normalize();
    CollisionSys::Normalize();
    EXPECT_FLOAT_EQ(CollisionSys::CellWidth(), 2.5f);
    EXPECT_FLOAT_EQ(CollisionSys::CellHeight(), 2.5f);
    EXPECT_FLOAT_EQ(ECS.getComponent<Collision>(e).mCollisionWidth, 1.0f);
    CollisionSys::Update();
    // The box spans 4.5 to 5.5 on each axis. 4.5 / 2.5 = 1.8 and 5.5 / 2.5 = 2.2 truncate to cells
    // 1 and 2, so the box sits in a 2 x 2 block.
    EXPECT_EQ(cellsOf(e), (Cells{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));
    // EntityIGrid returns the first and last (column, row) of that block.
    const auto [first, last] = CollisionSys::EntityIGrid(e);
    EXPECT_EQ(first, Vector2D(1.0f, 1.0f));
    EXPECT_EQ(last, Vector2D(2.0f, 2.0f));

    // Denormalize brings the cell and box sizes back to pixels, and the next Update works in
    // pixels.
    CollisionSys::Denormalize();
    TransformSys::Update();
    EXPECT_FLOAT_EQ(CollisionSys::CellWidth(), 300.0f);
    EXPECT_FLOAT_EQ(ECS.getComponent<Collision>(e).mCollisionWidth, 120.0f);

    // The next update starts from empty cells.
    transformOf(e).mPosition = Vector2D(50.0f, 50.0f);
    // In pixels the box spans -10 to 110. Divided by 300, -0.03 truncates toward zero and 0.37
    // truncates down, so both ends land in cell 0. The cells from the previous update are gone.
    CollisionSys::Update();
    EXPECT_EQ(cellsOf(e), (Cells{{0, 0}}));
}

TEST_F(CollisionSystemTest, IndicesTruncateTowardZeroAndClampToTheGrid) {
    // Four columns and three rows of unit cells.
    CollisionSys::Init(4, 3, 1.0f, 1.0f);
    struct Case {
        const char* name;
        Vector2D centre;
        float width;
        Cells cells;
    };
    // At -0.55 with width 0.5 the box spans -0.8 to -0.3, and both ends truncate to 0. At -1.5 it
    // spans -1.75 to -1.25, both ends give -1, and it is off the grid. The 3-wide box at (3.5,
    // 2.5) spans columns 2 to 5 and rows 1 to 4, clamped to 3 and 2. A right edge at exactly 1.0
    // gives index 1.
    const std::vector<Case> cases = {
        {"just left of the grid lands in column 0", {-0.55f, 0.5f}, 0.5f, {{0, 0}}},
        {"a whole cell left of the grid is nowhere", {-1.5f, 0.5f}, 0.5f, {}},
        {"overhanging the far corner is clamped", {3.5f, 2.5f}, 3.0f, {{2, 1}, {3, 1}, {2, 2}, {3, 2}}},
        {"right edge on a grid line takes the next cell", {0.5f, 0.5f}, 1.0f, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Entity e = box(c.centre, c.width, c.width);
        CollisionSys::Update();
        EXPECT_EQ(cellsOf(e), c.cells);
        ECS.destroyEntity(e);
    }
}

TEST_F(CollisionSystemTest, EntityInNoCellHasNoRange) {
    CollisionSys::Init(4, 4, 1.0f, 1.0f);
    const Entity outside = box(Vector2D(-5.0f, -5.0f), 1.0f, 1.0f);
    CollisionSys::Update();
    // A box from -5.5 to -4.5 covers no cell, and EntityIGrid then answers (-1, -1) for both ends.
    const auto [first, last] = CollisionSys::EntityIGrid(outside);
    EXPECT_EQ(first, Vector2D(-1.0f, -1.0f));
    EXPECT_EQ(last, Vector2D(-1.0f, -1.0f));
}

TEST_F(CollisionSystemTest, ColAnswersTheRowCountAndRowTheColumnCount) {
    CollisionSys::Init(30, 20, 300.0f, 300.0f);
    // Init(30, 20, ...) makes 30 columns and 20 rows, as the IsInCell checks below show, yet
    // GetCol answers 20 and GetRow answers 30.
    EXPECT_EQ(CollisionSys::GetCol(), 20);
    EXPECT_EQ(CollisionSys::GetRow(), 30);
    // IsInCell(row, column, entity) is false for row 20, column 30 and row -1, so indices run from
    // 0 to count - 1.
    EXPECT_FALSE(grid().IsInCell(20, 0, 0));
    EXPECT_FALSE(grid().IsInCell(0, 30, 0));
    EXPECT_FALSE(grid().IsInCell(-1, 0, 0));
    // A negative column count is stored as 0, and Update then places nothing.
    CollisionSys::Init(-3, 2, 1.0f, 1.0f);
    EXPECT_EQ(CollisionSys::GetRow(), 0);
    CollisionSys::Update();  // nothing to place into
}

struct SideCase {
    const char* name;
    Vector2D obstacle;  // centre of a 2 x 2 obstacle; the mover is 2 x 2 at (0, 0)
    int sides;
};

TEST_F(CollisionSystemTest, StaticTestReportsTheSidesWhoseProbesTouchTheObstacle) {
    const Entity mover = box(Vector2D(0.0f, 0.0f), 2.0f, 2.0f);
    // The mover spans -1 to 1 on both axes. Edges that only touch count, as at x = 1 for an
    // obstacle at (2, 0). Meeting only at the corner (1, 1), or sharing just the end of an edge as
    // the offset obstacle does at (1, -1), sets no bit, so the probes stop short of the corners.
    // The obstacle above overlaps down to y = 0.5, far enough to reach the left and right probes
    // as well.
    const std::vector<SideCase> cases = {
        {"obstacle edge on the right edge", {2.0f, 0.0f}, MOVE_RIGHT},
        {"obstacle edge on the left edge", {-2.0f, 0.0f}, MOVE_LEFT},
        {"obstacle above", {0.0f, 1.5f}, MOVE_UP | MOVE_LEFT | MOVE_RIGHT},
        {"obstacle below, offset", {1.5f, -2.0f}, MOVE_DOWN},
        {"corner contact only", {2.0f, 2.0f}, 0},
        {"apart", {5.0f, 0.0f}, 0},
    };
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Entity obstacle = box(c.obstacle, 2.0f, 2.0f);
        EXPECT_EQ(grid().CheckStaticCollision(mover, obstacle), c.sides);
        ECS.destroyEntity(obstacle);
    }
    const Entity noBox = placed(Vector2D());
    // An entity without a Collision reports no side.
    EXPECT_EQ(grid().CheckStaticCollision(mover, noBox), 0);
}

TEST_F(CollisionSystemTest, SweptTestReportsContactWithinTheFrame) {
    struct Case {
        const char* name;
        Vector2D velocity;
        Vector2D obstacle;
        double dt;
        int sides;
    };
    // The mover travels velocity × g_dt in the frame. At (10, 10) for 0.5 s against the obstacle
    // at (3, 4), which spans 2 to 4 and 3 to 5, x starts overlapping at 0.1 s and y at 0.2 s. The
    // later axis decides the side: here y gives MOVE_DOWN, while with the obstacle at (4, 3) x
    // comes later and gives MOVE_LEFT. With dt 0.1 the 0.2 s entry falls after the frame.
    const std::vector<Case> cases = {
        {"diagonal, reaching the top edge first on y", {10.0f, 10.0f}, {3.0f, 4.0f}, 0.5, MOVE_DOWN},
        {"diagonal, reaching the side first on x", {10.0f, 10.0f}, {4.0f, 3.0f}, 0.5, MOVE_LEFT},
        {"diagonal down-left", {-10.0f, -10.0f}, {-4.0f, -3.0f}, 0.5, MOVE_RIGHT},
        {"contact after the frame", {10.0f, 10.0f}, {3.0f, 4.0f}, 0.1, 0},
        {"moving away", {-10.0f, -10.0f}, {3.0f, 4.0f}, 0.5, 0},
        {"straight right at the same height", {10.0f, 0.0f}, {4.0f, 0.0f}, 0.5, 0},
        {"already overlapping", {10.0f, 10.0f}, {1.0f, 1.0f}, 0.5, 0},
        // The far corners of the two paths clear each other by 0.02 either way.
        {"clipping the obstacle's corner", {10.0f, 10.0f}, {2.1f, 5.9f}, 0.5, MOVE_DOWN},
        {"passing just beside the obstacle's corner", {10.0f, 10.0f}, {1.9f, 6.1f}, 0.5, 0},
        {"standing still", {0.0f, 0.0f}, {3.0f, 4.0f}, 0.5, 0},
    };
    // In the corner pair, at (2.1, 5.9) y starts overlapping at 0.39 s while x stops at 0.41 s, so
    // the paths meet. At (1.9, 6.1) y starts at 0.41 s, after x stops at 0.39 s, so they miss.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // g_dt is global and sets the length of frame the sweep covers.
        g_dt = c.dt;
        const Entity mover = box(Vector2D(0.0f, 0.0f), 2.0f, 2.0f);
        Motion m;
        m.mVelocity = c.velocity;
        ECS.addComponent(mover, m);
        const Entity obstacle = box(c.obstacle, 2.0f, 2.0f);
        EXPECT_EQ(grid().CheckDynamicCollision(mover, obstacle), c.sides);
        ECS.destroyEntity(mover);
        ECS.destroyEntity(obstacle);
    }
    // A mover without a Motion stands still.
    const Entity mover = box(Vector2D(0.0f, 0.0f), 2.0f, 2.0f);
    EXPECT_EQ(grid().CheckDynamicCollision(mover, box(Vector2D(3.0f, 4.0f), 2.0f, 2.0f)), 0);
}

TEST_F(CollisionSystemTest, MouseTestIncludesTheBoxEdges) {
    const Entity e = box(Vector2D(1.0f, 1.0f), 2.0f, 1.0f);
    // The box spans 0 to 2 in x and 0.5 to 1.5 in y. Points on its edges and corners count; points
    // 0.01 outside do not.
    EXPECT_TRUE(grid().CheckPointOnEntity(Vector2D(0.0f, 0.5f), e));
    EXPECT_TRUE(grid().CheckPointOnEntity(Vector2D(2.0f, 1.5f), e));
    EXPECT_FALSE(grid().CheckPointOnEntity(Vector2D(2.01f, 1.0f), e));
    EXPECT_FALSE(grid().CheckPointOnEntity(Vector2D(1.0f, 0.49f), e));
    // An entity without a Collision never holds the point.
    EXPECT_FALSE(grid().CheckPointOnEntity(Vector2D(1.0f, 1.0f), placed(Vector2D(1.0f, 1.0f))));

    // The mouse is at (0, 0) pixels after a reset: on the corner of a box
    // reaching down to the origin (in world cells), outside one further up.
    const Entity atOrigin = box(Vector2D(0.5f, 0.5f), 1.0f, 1.0f);
    const Entity away = box(Vector2D(2.0f, 2.0f), 1.0f, 1.0f);
    // (0, 0) pixels is (0, 0) in world cells, the lower-left corner of the box spanning 0 to 1,
    // and the inclusive edges make it a hit.
    EXPECT_TRUE(CollisionSys::CheckMouseOnEntityWindow(atOrigin));
    EXPECT_FALSE(CollisionSys::CheckMouseOnEntityWindow(away));
}

}  // namespace
