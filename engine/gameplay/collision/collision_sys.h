#pragma once

#include <utility>

#include "core/api/export.h"
#include "core/ecs/entity_set.h"
#include "core/math/vector2d.h"

// The collision grid's facade (see gameplay/collision/collision_system.h).
// A state's update runs: TransformSys::Normalize, CollisionSys::Normalize,
// input, CollisionSys::Update, collision messages, physics, the other
// systems, CollisionSys::Denormalize, TransformSys::Update.
namespace CollisionSys {

// A new empty grid: xCount columns, yCount rows.
OMBRELUNE_API void Init(int xCount, int yCount, float cellWidth, float cellHeight);
// Empties the grid and fills it from the boxes as they are now.
OMBRELUNE_API void Update();
// Boxes and the grid's cell size from pixels to world cells (divided by the
// configured cell size), and back.
OMBRELUNE_API void Normalize();
OMBRELUNE_API void Denormalize();
// (first, last) cell of the entity as (column, row); (-1, -1) when in none.
OMBRELUNE_API std::pair<Vector2D, Vector2D> EntityIGrid(unsigned entity);
// The entities with a Transform and a Collision.
OMBRELUNE_API EntitySet& Entities();
OMBRELUNE_API float CellWidth();
OMBRELUNE_API float CellHeight();
// The number of rows (Init's yCount).
OMBRELUNE_API int GetCol();
// The number of columns (Init's xCount).
OMBRELUNE_API int GetRow();
// Whether the mouse lies on the entity's box.
OMBRELUNE_API bool CheckMouseOnEntityWindow(unsigned entity);

}  // namespace CollisionSys
