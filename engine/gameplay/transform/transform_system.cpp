/*
 * Converts positions between pixels and cells for the singleton's entities and rebuilds their
 * model matrices. Normalize divides by mCellSize. Update multiplies back, then places attached
 * children in a second pass over the entity set. mCellSize is read from the configuration at
 * construction and again by Init, and it must not change between a Normalize and the next Update:
 * a change from 32 to 16 would halve every pixel position.
 */
#include "gameplay/transform/transform_system.h"

#include "core/config/configuration_file.h"
#include "core/debug/debug_performance.h"
#include "core/ecs/coordinator.h"
#include "core/math/matrix3x3.h"
#include "gameplay/transform/transform_sys.h"

TransformSystem& TransformSystem::getInstance() {
    // The scope opens before the static, so the first call's timing includes construction.
    PerformanceScope scope(PERF_TRANSFORM);
    static TransformSystem instance;
    return instance;
}

TransformSystem::TransformSystem() : mCellSize(configurationFile::getInstance().cellSize) {}

void TransformSystem::Init() {
    PerformanceScope scope(PERF_TRANSFORM);
    mCellSize = configurationFile::getInstance().cellSize;
}

void TransformSystem::Normalize() {
    PerformanceScope scope(PERF_TRANSFORM);
    for (const Entity e : mEntitySet) {
        Vector2D& position = ECS.getComponent<Transform>(e).mPosition;
        // For example, x = 96 pixels with a cell size of 32 becomes 3 cells.
        position.x /= mCellSize;
        position.y /= mCellSize;
    }
}

bool TransformSystem::followsParent(unsigned entity, const Transform& transform) const {
    if (!transform.mIsAttached) return false;
    const Entity parent = transform.mParent;
    // The id bound is tested before checkEntityExist, so an out-of-range parent id never reaches
    // the entity lookup.
    return parent != entity && parent < MAX_ENTITIES && ECS.checkEntityExist(parent) &&
           ECS.checkCompExist<Transform>(parent);
}

void TransformSystem::Update() {
    PerformanceScope scope(PERF_TRANSFORM);
    for (const Entity e : mEntitySet) {
        Transform& transform = ECS.getComponent<Transform>(e);
        // Attached entities keep their cell position through this pass; the second pass overwrites
        // it, so their own stored position is never scaled.
        if (followsParent(e, transform)) continue;
        transform.mPosition.x *= mCellSize;
        transform.mPosition.y *= mCellSize;
        RebuildModelMatrix(transform);
    }
    for (const Entity e : mEntitySet) {
        Transform& transform = ECS.getComponent<Transform>(e);
        if (followsParent(e, transform)) {
            // An unattached parent was already turned to pixels in the first pass, so adding
            // offset x cell size keeps both in pixels; for example, parent (96, 128), offset (1,
            // 0) and cell size 32 give (128, 128).
            const Vector2D parent = ECS.getComponent<Transform>(transform.mParent).mPosition;
            transform.mPosition.x = parent.x + transform.mAttachOffset.x * mCellSize;
            transform.mPosition.y = parent.y + transform.mAttachOffset.y * mCellSize;
        }
        // Every entity, attached or not, gets its final matrix here, once its position is settled.
        RebuildModelMatrix(transform);
    }
}

void TransformSystem::RebuildModelMatrix(Transform& transform) {
    Matrix3x3 translate;
    Matrix3x3 rotate;
    Matrix3x3 scale;
    Mtx33Translate(translate, transform.mPosition.x, transform.mPosition.y);
    Mtx33RotDeg(rotate, transform.mRotation);
    Mtx33Scale(scale, transform.mScale.x, transform.mScale.y);
    // Applied to a point, the scale acts first, then the rotation, then the translation, so an
    // object turns about its own origin before it is placed.
    transform.mModelMatrix = translate * rotate * scale;
}

namespace TransformSys {

void Init() { TransformSystem::getInstance().Init(); }
void Normalize() { TransformSystem::getInstance().Normalize(); }
void Update() { TransformSystem::getInstance().Update(); }
EntitySet& Entities() { return TransformSystem::getInstance().mEntitySet; }

}  // namespace TransformSys
