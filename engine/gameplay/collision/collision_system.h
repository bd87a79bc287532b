#pragma once

#include <unordered_set>
#include <utility>
#include <vector>

#include "core/api/export.h"
#include "core/ecs/system.h"
#include "core/math/aabb.h"
#include "core/math/vector2d.h"

// The uniform grid of the entities with a Transform and a Collision box, the
// box tests collision handling uses and the mouse-over test. Cell (x, y) is
// row y, column x; box centres are the entity position plus the box offset,
// and boxes include their edges. Side bits: 1 up (+y), 2 down, 4 left,
// 8 right. Every operation is timed as collision work. Main thread only.
class OMBRELUNE_API CollisionSystem : public System {
public:
    using Cell = std::unordered_set<unsigned>;

    // The one instance, created on first use with an empty 0 x 0 grid.
    static CollisionSystem& getInstance();

    CollisionSystem(const CollisionSystem&) = delete;
    CollisionSystem& operator=(const CollisionSystem&) = delete;

    // A new empty grid of yCount rows of xCount cells, each cellWidth x
    // cellHeight. Negative counts give no rows or columns.
    void Init(int xCount, int yCount, float cellWidth, float cellHeight);
    // Empties every cell.
    void ClearGrid();
    // Puts every entity of the system into each grid cell its box covers.
    // Cell indices are truncated toward zero, so a box less than one cell
    // left of (or below) the grid still lands in column (row) 0.
    void Update();

    // Box dimensions and the grid's cell size divided (Normalize) or
    // multiplied (Denormalize) by the given cell size.
    void Normalize(float cellSize);
    void Denormalize(float cellSize);

    // Whether cell (x, y) holds the entity; cells outside the grid hold
    // nothing.
    bool IsInCell(int y, int x, unsigned entity) const;
    // (first, last) cells holding the entity as (column, row): its lowest
    // column and row, and its highest. (-1, -1) for both when it is in none.
    std::pair<Vector2D, Vector2D> EntityIGrid(unsigned entity) const;

    // Sides of the mover a whose edge probes lie in b's box. The probes stay
    // 0.45 of the box size from the centre along each edge, so a box that
    // only touches a corner sets no bit. 0 when either lacks a Transform or
    // a Collision.
    int CheckStaticCollision(unsigned a, unsigned b) const;
    // Swept test of the mover a, moving with its Motion velocity for g_dt,
    // against the standing b: the side bit of the first contact within the
    // frame, else 0 (also for boxes already touching, movement along one
    // axis only, or missing components).
    int CheckDynamicCollision(unsigned a, unsigned b) const;
    // Whether the input system's mouse position (window pixels), divided by
    // the configured cell size, lies in the entity's box. No camera applies.
    bool CheckMouseOnEntity(unsigned entity) const;
    // Whether the point (world cells) lies in the entity's box; false when it
    // has no Transform or Collision.
    bool CheckPointOnEntity(Vector2D point, unsigned entity) const;

    int XCount() const { return mXCount; }
    int YCount() const { return mYCount; }
    float CellWidth() const { return mCellWidth; }
    float CellHeight() const { return mCellHeight; }

private:
    CollisionSystem() = default;

    // Fills the box of the entity; false when it lacks a Transform or a
    // Collision.
    static bool boxOf(unsigned entity, AABB& box);
    // IsInCell without the timing, for the scans.
    bool holds(int y, int x, unsigned entity) const;
    // Index of the grid cell that a coordinate falls in, truncated
    // toward zero and kept within [-1, count] (NaN gives -1).
    static int cellIndex(float coordinate, float cellSize, int count);

    int mYCount = 0;
    int mXCount = 0;
    float mCellWidth = 0.0f;
    float mCellHeight = 0.0f;
    std::vector<std::vector<Cell>> mGrid;
};
