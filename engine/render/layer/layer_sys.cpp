/*
 * Forwards each LayerSys free function to the single LayerSystem instance, which getInstance
 * builds on first use. Callers therefore reach the layers without the class itself. Every call
 * goes straight through, with no checks of its own, so the rules for groups, positions and records
 * are those of LayerSystem.
 */
#include "render/layer/layer_sys.h"

#include "render/layer/layer_system.h"

namespace {
LayerSystem& layers() { return LayerSystem::getInstance(); }
}  // namespace

namespace LayerSys {

// Makes four groups, 0 to 3. Calling it again adds four more, numbered on from the current count,
// because CreateGroup numbers new groups by the map's size.
void Init() { layers().CreateGroup(4); }
void CreateGroup(unsigned count) { layers().CreateGroup(count); }
void LevelInit() { layers().LevelInit(); }
void Update() { layers().Update(); }
void SortByY() { layers().SortByY(); }
void Insert(unsigned entity, unsigned group, unsigned position) { layers().Insert(entity, group, position); }
void Erase(unsigned entity) { layers().Erase(entity); }
void Push_Back(unsigned entity, unsigned group) { layers().Push_Back(entity, group); }
void Push_Front(unsigned entity, unsigned group) { layers().Push_Front(entity, group); }
void IncrementLayer(unsigned group, unsigned layer) { layers().IncrementLayer(group, layer); }
void IncrementLayer(unsigned entity) { layers().IncrementLayer(entity); }
void DecrementLayer(unsigned group, unsigned layer) { layers().DecrementLayer(group, layer); }
void DecrementLayer(unsigned entity) { layers().DecrementLayer(entity); }
// Erases the entity from whatever list holds it, then appends it to group.
void MoveEntityToGroup(unsigned entity, unsigned group) { layers().MoveEntityToGroup(entity, group); }
void MoveEntityToPosition(unsigned entity, unsigned group, unsigned position) {
    layers().MoveEntityToPosition(entity, group, position);
}
void IncrementLayerGroup(unsigned group) { layers().IncrementLayerGroup(group); }
void DecrementLayerGroup(unsigned group) { layers().DecrementLayerGroup(group); }
void MoveLayerGroup(unsigned from, unsigned to) { layers().MoveLayerGroup(from, to); }
// Returns the map by reference, so the caller sees the lists as LayerSystem holds them.
std::map<unsigned, std::vector<unsigned>>& getList() { return layers().getList(); }
void setGroupActive(unsigned group) { layers().setGroupActive(group); }
void setGroupInactive(unsigned group) { layers().setGroupInactive(group); }
// Sets one group's flag from a boolean, for callers that already hold the choice.
void setGroupActiveness(unsigned group, bool active) { layers().setGroupActiveness(group, active); }
bool isGroupActive(unsigned group) { return layers().isGroupActive(group); }

}  // namespace LayerSys
