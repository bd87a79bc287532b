#pragma once

#include <map>
#include <vector>

#include "core/api/export.h"

// Draw layers (see render/layer/layer_system.h). Group 3 is the UI group,
// drawn without the camera.
namespace LayerSys {

// Creates the groups 0 to 3.
OMBRELUNE_API void Init();
OMBRELUNE_API void CreateGroup(unsigned count);
// After a scene's entities are loaded: places them, sorts each group by
// mLayer and makes every group active.
OMBRELUNE_API void LevelInit();
OMBRELUNE_API void Update();
OMBRELUNE_API void SortByY();

OMBRELUNE_API void Insert(unsigned entity, unsigned group, unsigned position);
OMBRELUNE_API void Erase(unsigned entity);
OMBRELUNE_API void Push_Back(unsigned entity, unsigned group);
OMBRELUNE_API void Push_Front(unsigned entity, unsigned group);
OMBRELUNE_API void IncrementLayer(unsigned group, unsigned layer);
OMBRELUNE_API void IncrementLayer(unsigned entity);
OMBRELUNE_API void DecrementLayer(unsigned group, unsigned layer);
OMBRELUNE_API void DecrementLayer(unsigned entity);
OMBRELUNE_API void MoveEntityToGroup(unsigned entity, unsigned group);
OMBRELUNE_API void MoveEntityToPosition(unsigned entity, unsigned group, unsigned position);
OMBRELUNE_API void IncrementLayerGroup(unsigned group);
OMBRELUNE_API void DecrementLayerGroup(unsigned group);
OMBRELUNE_API void MoveLayerGroup(unsigned from, unsigned to);

// Group number to the entity ids in draw order.
OMBRELUNE_API std::map<unsigned, std::vector<unsigned>>& getList();
OMBRELUNE_API void setGroupActive(unsigned group);
OMBRELUNE_API void setGroupInactive(unsigned group);
OMBRELUNE_API void setGroupActiveness(unsigned group, bool active);
OMBRELUNE_API bool isGroupActive(unsigned group);

}  // namespace LayerSys
