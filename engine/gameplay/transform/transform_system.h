#pragma once

#include "core/api/export.h"
#include "core/ecs/system.h"

struct Transform;

// Converts the positions of every entity with a Transform between the two
// units the game works in and keeps attachments and model matrices up to
// date. Between frames positions are pixels; while a state's logic runs they
// are grid cells (one cell = the configured cell size in pixels). Main
// thread only.
class OMBRELUNE_API TransformSystem : public System {
public:
    // The one instance, created on first use. Every call is timed as
    // transform work.
    static TransformSystem& getInstance();

    TransformSystem(const TransformSystem&) = delete;
    TransformSystem& operator=(const TransformSystem&) = delete;

    // Takes the cell size from the configuration again.
    void Init();
    // Pixels to cells: every position divided by the cell size.
    void Normalize();
    // Cells back to pixels for the unattached entities, attached ones placed
    // at their parent's position plus their offset, then every model matrix
    // rebuilt. Attachment follows ascending ids: a child whose parent has a
    // larger id sees the parent's position before this update placed it. An
    // entity attached to itself, to NO_ENTITY or to an entity that does not
    // exist or has no Transform counts as unattached.
    void Update();

    float CellSize() const { return mCellSize; }

    // Model matrix T x R x S of the transform's position, rotation (degrees)
    // and scale.
    static void RebuildModelMatrix(Transform& transform);

private:
    TransformSystem();

    // Whether the entity follows a parent this update.
    bool followsParent(unsigned entity, const Transform& transform) const;

    float mCellSize = 0.0f;
};
