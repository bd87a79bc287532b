/*
 * Forwards each call to the CollisionSystem instance and times it under PERF_COLLISION. Normalize
 * and Denormalize pass the configured cell size as their factor.
 */
#include "gameplay/collision/collision_sys.h"

#include "core/config/configuration_file.h"
#include "core/debug/debug_performance.h"
#include "gameplay/collision/collision_system.h"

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
    // The grid is emptied first, so no cell keeps an entity from the previous fill.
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
    // The mouse position is divided by the configured cell size before the box test.
    return grid().CheckMouseOnEntity(entity);
}

}  // namespace CollisionSys
