/*
 * Keeps a uniform grid whose cells hold the ids of the entities whose collision box touches them,
 * and answers box tests between entities and against points. Init sizes the grid, ClearGrid and
 * Update refill it from Transform positions plus Collision offsets, and EntityIGrid and IsInCell
 * read it back. Normalize and Denormalize divide, then multiply, the boxes and cell size by one
 * factor, so they come in pairs. The static test probes a box's edges; the dynamic test uses only
 * the first entity's Motion velocity over one g_dt.
 */
#include "gameplay/collision/collision_system.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/config/configuration_file.h"
#include "core/debug/debug_performance.h"
#include "core/ecs/coordinator.h"
#include "core/globals/globals.h"
#include "core/input/input_sys.h"
#include "gameplay/collision/collision_sys.h"

CollisionSystem& CollisionSystem::getInstance() {
    PerformanceScope scope(PERF_COLLISION);
    static CollisionSystem instance;
    return instance;
}

void CollisionSystem::Init(int xCount, int yCount, float cellWidth, float cellHeight) {
    PerformanceScope scope(PERF_COLLISION);
    // Negative counts become 0, giving an empty grid, and any old contents are replaced. Rows are
    // indexed by y and hold xCount cells each, so a cell is read as mGrid[y][x].
    mXCount = std::max(xCount, 0);
    mYCount = std::max(yCount, 0);
    mCellWidth = cellWidth;
    mCellHeight = cellHeight;
    mGrid.assign(static_cast<std::size_t>(mYCount), std::vector<Cell>(static_cast<std::size_t>(mXCount)));
}

void CollisionSystem::ClearGrid() {
    PerformanceScope scope(PERF_COLLISION);
    for (std::vector<Cell>& row : mGrid) {
        for (Cell& cell : row) cell.clear();
    }
}

// Maps a coordinate to a cell by truncation. The result is -1 for NaN or for anything at least one
// whole cell below 0, and count at or past the end. Example with cell size 200 and count 10: 450
// gives 2, -150 gives 0 (q = -0.75 truncates to 0), and 2100 gives 10.
int CollisionSystem::cellIndex(float coordinate, float cellSize, int count) {
    const float q = coordinate / cellSize;
    if (std::isnan(q) || q <= -1.0f) return -1;
    if (q >= static_cast<float>(count)) return count;
    return static_cast<int>(q);  // truncates toward zero
}

void CollisionSystem::Update() {
    PerformanceScope scope(PERF_COLLISION);
    for (const Entity e : mEntitySet) {
        const Vector2D position = ECS.getComponent<Transform>(e).mPosition;
        const Collision& box = ECS.getComponent<Collision>(e);
        const float cx = position.x + box.mCollisionCenterX;
        const float cy = position.y + box.mCollisionCenterY;
        const float hw = box.mCollisionWidth * 0.5f;
        const float hh = box.mCollisionHeight * 0.5f;
        // The clamps keep a box that is partly outside within the grid; a box wholly outside gets
        // x0 > x1 or y0 > y1 and lands in no cell. Example: centre 450 and half width 100 cover
        // 350 to 550, which is columns 1 and 2.
        const int x0 = std::max(cellIndex(cx - hw, mCellWidth, mXCount), 0);
        const int x1 = std::min(cellIndex(cx + hw, mCellWidth, mXCount), mXCount - 1);
        const int y0 = std::max(cellIndex(cy - hh, mCellHeight, mYCount), 0);
        const int y1 = std::min(cellIndex(cy + hh, mCellHeight, mYCount), mYCount - 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) mGrid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)].insert(e);
        }
    }
}

void CollisionSystem::Normalize(float cellSize) {
    PerformanceScope scope(PERF_COLLISION);
    for (const Entity e : mEntitySet) {
        Collision& box = ECS.getComponent<Collision>(e);
        // Only box offsets and sizes are divided here, not Transform positions. Example: a cell
        // size of 50 turns a box 100 wide into 2 and a grid cell 200 wide into 4.
        box.mCollisionCenterX /= cellSize;
        box.mCollisionCenterY /= cellSize;
        box.mCollisionHeight /= cellSize;
        box.mCollisionWidth /= cellSize;
    }
    mCellWidth /= cellSize;
    mCellHeight /= cellSize;
}

void CollisionSystem::Denormalize(float cellSize) {
    PerformanceScope scope(PERF_COLLISION);
    for (const Entity e : mEntitySet) {
        Collision& box = ECS.getComponent<Collision>(e);
        // Multiplies by the configured cell size; if that value changed since Normalize, boxes end
        // up at a different scale.
        box.mCollisionCenterX *= cellSize;
        box.mCollisionCenterY *= cellSize;
        box.mCollisionHeight *= cellSize;
        box.mCollisionWidth *= cellSize;
    }
    mCellWidth *= cellSize;
    mCellHeight *= cellSize;
}

bool CollisionSystem::holds(int y, int x, unsigned entity) const {
    if (y < 0 || y >= mYCount || x < 0 || x >= mXCount) return false;
    return mGrid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)].count(entity) != 0;
}

bool CollisionSystem::IsInCell(int y, int x, unsigned entity) const {
    PerformanceScope scope(PERF_COLLISION);
    return holds(y, x, entity);
}

std::pair<Vector2D, Vector2D> CollisionSystem::EntityIGrid(unsigned entity) const {
    PerformanceScope scope(PERF_COLLISION);
    Vector2D last(-1.0f, -1.0f);
    Vector2D first(-1.0f, -1.0f);
    // Each scan is a lambda, so return leaves both nested loops at the first hit. This scan walks
    // columns from the right and, within a column, rows from the highest. So last is the entity's
    // cell with the largest column and, within it, the largest row.
    [&] {
        for (int x = mXCount - 1; x >= 0; --x) {
            for (int y = mYCount - 1; y >= 0; --y) {
                if (holds(y, x, entity)) {
                    last = Vector2D(static_cast<float>(x), static_cast<float>(y));
                    return;
                }
            }
        }
    }();
    // The mirror scan: smallest column, then smallest row within it. Both results stay (-1, -1)
    // when no cell holds the entity.
    [&] {
        for (int x = 0; x < mXCount; ++x) {
            for (int y = 0; y < mYCount; ++y) {
                if (holds(y, x, entity)) {
                    first = Vector2D(static_cast<float>(x), static_cast<float>(y));
                    return;
                }
            }
        }
    }();
    return {first, last};
}

// Returns false and leaves box untouched when either component is missing; the box is centred on
// the position plus the Collision offset.
bool CollisionSystem::boxOf(unsigned entity, AABB& box) {
    if (!ECS.checkCompExist<Transform>(entity) || !ECS.checkCompExist<Collision>(entity)) return false;
    const Vector2D position = ECS.getComponent<Transform>(entity).mPosition;
    const Collision& c = ECS.getComponent<Collision>(entity);
    box = AABB(Vector2D(position.x + c.mCollisionCenterX, position.y + c.mCollisionCenterY), c.mCollisionWidth,
               c.mCollisionHeight);
    return true;
}

int CollisionSystem::CheckStaticCollision(unsigned a, unsigned b) const {
    PerformanceScope scope(PERF_COLLISION);
    AABB mover;
    AABB obstacle;
    if (!boxOf(a, mover) || !boxOf(b, obstacle)) return 0;
    const float cx = mover.center.x;
    const float cy = mover.center.y;
    const float w = mover.width;
    const float h = mover.height;
    const auto any = [&](std::initializer_list<Vector2D> probes) {
        for (const Vector2D& p : probes) {
            if (obstacle.isPointColliding(p)) return true;
        }
        return false;
    };
    int sides = 0;
    // The side probes sit 0.45 of the height from the centre, short of the corners, so a box
    // touching only along its top or bottom edge does not also register left or right. The up and
    // down probes use 0.45 of the width the same way. One result can hold several sides.
    if (any({{cx - 0.5f * w, cy - 0.45f * h}, {cx - 0.5f * w, cy + 0.45f * h}, {cx - 0.5f * w, cy}})) sides |= MOVE_LEFT;
    if (any({{cx + 0.5f * w, cy - 0.45f * h}, {cx + 0.5f * w, cy + 0.45f * h}, {cx + 0.5f * w, cy}})) sides |= MOVE_RIGHT;
    if (any({{cx - 0.45f * w, cy + 0.5f * h}, {cx + 0.45f * w, cy + 0.5f * h}})) sides |= MOVE_UP;
    if (any({{cx - 0.45f * w, cy - 0.5f * h}, {cx + 0.45f * w, cy - 0.5f * h}})) sides |= MOVE_DOWN;
    return sides;
}

int CollisionSystem::CheckDynamicCollision(unsigned a, unsigned b) const {
    PerformanceScope scope(PERF_COLLISION);
    AABB boxA;
    AABB boxB;
    if (!boxOf(a, boxA) || !boxOf(b, boxB)) return 0;
    const Vector2D velocity = ECS.checkCompExist<Motion>(a) ? ECS.getComponent<Motion>(a).mVelocity : Vector2D();
    // The obstacle's velocity relative to the mover.
    const Vector2D v(-velocity.x, -velocity.y);
    const float frame = static_cast<float>(g_dt);

    // Boxes that already overlap, touching edges included, return 0; this test reports only
    // contact still to come.
    if (boxB.min.x <= boxA.max.x && boxA.min.x <= boxB.max.x && boxB.min.y <= boxA.max.y &&
        boxA.min.y <= boxB.max.y) {
        return 0;
    }

    // Entry and exit times along one axis; false when the boxes never meet
    // along it. A zero velocity gives infinite times, which the checks below
    // reject.
    const auto axis = [](float vel, float aMin, float aMax, float bMin, float bMax, float& first, float& last) {
        if (vel < 0.0f) {
            if (aMin > bMax) return false;
            first = (aMax - bMin) / vel;
            last = (aMin - bMax) / vel;
        } else {
            if (!(aMin > bMax)) return false;
            first = (aMin - bMax) / vel;
            last = (aMax - bMin) / vel;
        }
        return true;
    };
    float tFirstX = 0.0f;
    float tLastX = 0.0f;
    float tFirstY = 0.0f;
    float tLastY = 0.0f;
    if (!axis(v.x, boxA.min.x, boxA.max.x, boxB.min.x, boxB.max.x, tFirstX, tLastX)) return 0;
    if (!axis(v.y, boxA.min.y, boxA.max.y, boxB.min.y, boxB.max.y, tFirstY, tLastY)) return 0;

    // The contact intervals of the two axes must overlap, or the boxes pass without meeting.
    if (tFirstY > tLastX || tFirstX > tLastY) return 0;
    // Contact begins at the later of the two entry times, which must fall between 0 and this
    // frame's g_dt.
    if (tFirstX > tFirstY) {
        if (!(0.0f <= tFirstX && tFirstX <= frame)) return 0;
    } else {
        if (!(0.0f <= tFirstY && tFirstY <= frame)) return 0;
    }
    // The side comes from the axis whose entry is later, read from the sign of the relative
    // velocity v; equal entry times return 0.
    if (tFirstY > tFirstX) {
        if (v.y > 0.0f) return MOVE_UP;
        if (v.y < 0.0f) return MOVE_DOWN;
        return 0;
    }
    if (tFirstX > tFirstY) {
        if (v.x > 0.0f) return MOVE_RIGHT;
        if (v.x < 0.0f) return MOVE_LEFT;
    }
    return 0;
}

bool CollisionSystem::CheckMouseOnEntity(unsigned entity) const {
    PerformanceScope scope(PERF_COLLISION);
    const Vector2D mouse = InputSys::MouseCurrPos();
    const float cellSize = configurationFile::getInstance().cellSize;
    // Dividing by the configured cell size puts the mouse in the units the boxes have between
    // Normalize and Denormalize.
    return CheckPointOnEntity(Vector2D(mouse.x / cellSize, mouse.y / cellSize), entity);
}

bool CollisionSystem::CheckPointOnEntity(Vector2D point, unsigned entity) const {
    PerformanceScope scope(PERF_COLLISION);
    AABB box;
    // An entity missing Transform or Collision never holds the point.
    return boxOf(entity, box) && box.isPointColliding(point);
}

namespace CollisionSys {

namespace {
CollisionSystem& grid() { return CollisionSystem::getInstance(); }
}  // namespace

void Init(int xCount, int yCount, float cellWidth, float cellHeight) {
    PerformanceScope scope(PERF_COLLISION);
    grid().Init(xCount, yCount, cellWidth, cellHeight);
}

void Update() {
    PerformanceScope scope(PERF_COLLISION);
    // The grid is cleared before refilling, so an entity that moved keeps no cell from the last
    // fill.
    grid().ClearGrid();
    grid().Update();
}

void Normalize() {
    PerformanceScope scope(PERF_COLLISION);
    grid().Normalize(configurationFile::getInstance().cellSize);
}

void Denormalize() {
    PerformanceScope scope(PERF_COLLISION);
    grid().Denormalize(configurationFile::getInstance().cellSize);
}

std::pair<Vector2D, Vector2D> EntityIGrid(unsigned entity) {
    PerformanceScope scope(PERF_COLLISION);
    return grid().EntityIGrid(entity);
}

EntitySet& Entities() {
    PerformanceScope scope(PERF_COLLISION);
    return grid().mEntitySet;
}

float CellWidth() {
    PerformanceScope scope(PERF_COLLISION);
    return grid().CellWidth();
}

float CellHeight() {
    PerformanceScope scope(PERF_COLLISION);
    return grid().CellHeight();
}

// Rows are counted by YCount, so this is Init's yCount.
int GetCol() {
    PerformanceScope scope(PERF_COLLISION);
    return grid().YCount();
}

int GetRow() {
    PerformanceScope scope(PERF_COLLISION);
    return grid().XCount();
}

bool CheckMouseOnEntityWindow(unsigned entity) {
    PerformanceScope scope(PERF_COLLISION);
    return grid().CheckMouseOnEntity(entity);
}

}  // namespace CollisionSys
