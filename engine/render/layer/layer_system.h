#pragma once

#include <map>
#include <unordered_set>
#include <vector>

#include "core/api/export.h"
#include "core/ecs/system.h"

struct Default;

// The draw order: entities sit in numbered layer groups, drawn in ascending
// group number and, inside a group, in list order. Each entity's Default
// keeps its group (mLayerGroup) and its index in the group's list (mLayer).
// Each group also has an active flag; a group never set reads inactive.
// Its entity set holds the entities with a Default. Main thread only.
class OMBRELUNE_API LayerSystem : public System {
public:
    using GroupMap = std::map<unsigned, std::vector<unsigned>>;

    static LayerSystem& getInstance();

    LayerSystem(const LayerSystem&) = delete;
    LayerSystem& operator=(const LayerSystem&) = delete;

    // Makes the entity store's layer services (erase on destruction, append
    // on cloning, group activeness) call this system.
    void InstallHooks();
    // Forgets every group, flag and placement (back to construction).
    void Reset();

    // Adds `count` empty groups numbered on from the current count.
    void CreateGroup(unsigned count);
    // Places every entity of the system into its group after a scene loads.
    void LevelInit();
    // Appends the newly active entities of active groups.
    void Update();
    // Keeps the world objects in front of or behind the player by height.
    void SortByY();

    void Insert(unsigned entity, unsigned group, unsigned position);
    void Erase(unsigned entity);
    void Push_Back(unsigned entity, unsigned group);
    void Push_Front(unsigned entity, unsigned group);
    void IncrementLayer(unsigned group, unsigned layer);
    void IncrementLayer(unsigned entity);
    void DecrementLayer(unsigned group, unsigned layer);
    void DecrementLayer(unsigned entity);
    void MoveEntityToGroup(unsigned entity, unsigned group);
    void MoveEntityToPosition(unsigned entity, unsigned group, unsigned position);
    void IncrementLayerGroup(unsigned group);
    void DecrementLayerGroup(unsigned group);
    void MoveLayerGroup(unsigned from, unsigned to);

    GroupMap& getList() { return mGroups; }
    void setGroupActive(unsigned group) { mActive[group] = true; }
    void setGroupInactive(unsigned group) { mActive[group] = false; }
    void setGroupActiveness(unsigned group, bool active) { mActive[group] = active; }
    // A group never set reads false and is recorded as inactive.
    bool isGroupActive(unsigned group) { return mActive[group]; }
    bool isPlaced(unsigned entity) const { return mPlaced.count(entity) != 0; }

private:
    LayerSystem();

    // The entity's Default record, or nullptr when it has none.
    static Default* record(unsigned entity);
    // Gives every entity of the list its index as mLayer.
    static void renumber(const std::vector<unsigned>& list);
    // Erases the entity and appends it to the end of the group.
    void moveToEnd(unsigned entity, unsigned group);
    // Erases the entity and puts it right after its parent when it is
    // attached to one that has a place; otherwise at the end of `group`.
    void moveAfterParentOr(unsigned entity, unsigned group);

    GroupMap mGroups;
    std::map<unsigned, bool> mActive;
    std::unordered_set<unsigned> mPlaced;
};
