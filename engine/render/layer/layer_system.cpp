/*
 * Keeps each draw group's entity list in draw order and mirrors each entity's place into its
 * Default record: mLayerGroup holds the group, and mLayer holds the index in the list. Calls that
 * move an entity adjust the mLayer of the entities they shift, keeping the records in step with
 * the lists. mPlaced records which entities sit in some list, so Update appends each new entity
 * only once. The single instance installs ECS hooks in its constructor, so entity code can erase,
 * append and ask about group activity through them. LevelInit builds the lists after a load;
 * Update then appends entities that appear later.
 */
#include "render/layer/layer_system.h"

#include <algorithm>
#include <utility>

#include "core/ecs/coordinator.h"
#include "core/ecs/ecs_hooks.h"
#include "render/layer/layer_sys.h"

LayerSystem& LayerSystem::getInstance() {
    // A function-local static is built once, on the first call, and C++11 makes that construction
    // thread-safe. Its constructor installs the hooks at that moment.
    static LayerSystem instance;
    return instance;
}

LayerSystem::LayerSystem() { InstallHooks(); }

void LayerSystem::InstallHooks() {
    EcsHooks& hooks = ecsHooks();
    // Each hook goes back through getInstance instead of capturing this, so the lambdas capture
    // nothing.
    hooks.eraseFromLayer = [](Entity e) { LayerSystem::getInstance().Erase(e); };
    hooks.pushBackToLayer = [](Entity e, unsigned group) { LayerSystem::getInstance().Push_Back(e, group); };
    hooks.isLayerGroupActive = [](unsigned group) { return LayerSystem::getInstance().isGroupActive(group); };
}

void LayerSystem::Reset() {
    // Only the lists, the activity flags and the placed set are cleared. Default records keep
    // their mLayer and mLayerGroup, and no group exists until CreateGroup runs again.
    mGroups.clear();
    mActive.clear();
    mPlaced.clear();
}

Default* LayerSystem::record(unsigned entity) {
    // Returns null for an entity without a Default component. Callers then skip the record update
    // but still move the id in the lists.
    return ECS.checkCompExist<Default>(entity) ? &ECS.getComponent<Default>(entity) : nullptr;
}

void LayerSystem::renumber(const std::vector<unsigned>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Sets each recorded entity's mLayer to its index in the list.
        if (Default* d = record(list[i])) d->mLayer = static_cast<std::uint32_t>(i);
    }
}

void LayerSystem::CreateGroup(unsigned count) {
    // operator[] creates the group numbered by the current size. With groups 0 to 3, a count of 2
    // adds groups 4 and 5.
    for (unsigned i = 0; i < count; ++i) mGroups[static_cast<unsigned>(mGroups.size())];
}

void LayerSystem::LevelInit() {
    for (const Entity e : mEntitySet) {
        Default* d = record(e);
        if (!d) continue;
        // mLayerGroup may name a group that CreateGroup never made; operator[] creates it here.
        mGroups[d->mLayerGroup].push_back(e);
        mPlaced.insert(e);
    }
    for (auto& [group, list] : mGroups) {
        // stable_sort keeps load order between equal mLayer values. For example, stored values 5,
        // 2, 2 give the order 2, 2, 5.
        std::stable_sort(list.begin(), list.end(), [](unsigned a, unsigned b) {
            const Default* da = record(a);
            const Default* db = record(b);
            return (da ? da->mLayer : 0u) < (db ? db->mLayer : 0u);
        });
        mActive[group] = true;
    }
    // Renumbering closes the gaps left by stored values: layers 3, 7, 9 become 0, 1, 2.
    for (const auto& [group, list] : mGroups) renumber(list);
}

void LayerSystem::Update() {
    for (const Entity e : mEntitySet) {
        Default* d = record(e);
        // Skips entities with no record, in an inactive group, that are inactive themselves, or
        // already placed. LevelInit placed every recorded entity, so this appends only later
        // arrivals.
        if (!d || !isGroupActive(d->mLayerGroup) || !d->isActive || isPlaced(e)) continue;
        mPlaced.insert(e);
        std::vector<unsigned>& list = mGroups[d->mLayerGroup];
        // Appended at the end, so its mLayer is the old size: a list of 3 gives 3.
        d->mLayer = static_cast<std::uint32_t>(list.size());
        list.push_back(e);
    }
}

void LayerSystem::Insert(unsigned entity, unsigned group, unsigned position) {
    std::vector<unsigned>& list = mGroups[group];
    Default* d = record(entity);
    // A position past the end appends instead of failing: position 9 in a list of 3 lands at index
    // 3.
    if (position >= list.size()) {
        if (d) {
            d->mLayer = static_cast<std::uint32_t>(list.size());
            d->mLayerGroup = group;
        }
        list.push_back(entity);
    } else {
        // Every entity at or after the position moves one place down the list, so its mLayer goes
        // up by one before the insert.
        for (std::size_t i = position; i < list.size(); ++i) {
            if (Default* other = record(list[i])) ++other->mLayer;
        }
        if (d) {
            d->mLayer = position;
            d->mLayerGroup = group;
        }
        list.insert(list.begin() + position, entity);
    }
    mPlaced.insert(entity);
}

void LayerSystem::Erase(unsigned entity) {
    // Only the groups that exist are searched: the entity's mLayerGroup may
    // hold any number, and searching must not create groups up to it.
    for (auto& [group, list] : mGroups) {
        // Only the first list holding the entity is changed, and an entity found nowhere leaves
        // everything as it was. The loop starts at the erased entity itself, so its own mLayer
        // drops too; Push_Back and Insert set it afresh when the entity is placed again.
        const auto found = std::find(list.begin(), list.end(), entity);
        if (found == list.end()) continue;
        mPlaced.erase(entity);
        for (auto it = found; it != list.end(); ++it) {
            if (Default* d = record(*it)) --d->mLayer;
        }
        list.erase(found);
        return;
    }
}

void LayerSystem::Push_Back(unsigned entity, unsigned group) {
    std::vector<unsigned>& list = mGroups[group];
    if (Default* d = record(entity)) {
        d->mLayerGroup = group;
        d->mLayer = static_cast<std::uint32_t>(list.size());
    }
    list.push_back(entity);
    mPlaced.insert(entity);
}

void LayerSystem::Push_Front(unsigned entity, unsigned group) {
    if (Default* d = record(entity)) {
        // Insert at position 0 sets the same values again and shifts the rest of the list.
        d->mLayerGroup = group;
        d->mLayer = 0;
    }
    Insert(entity, group, 0);
    mPlaced.insert(entity);
}

void LayerSystem::IncrementLayer(unsigned group, unsigned layer) {
    std::vector<unsigned>& list = mGroups[group];
    // The last item, or a layer past the end, has nothing after it to swap with; the size_t cast
    // keeps layer + 1 from wrapping. For example, in a list of 3, layer 1 swaps with layer 2, and
    // layer 2 is ignored.
    if (static_cast<std::size_t>(layer) + 1 >= list.size()) return;
    if (Default* d = record(list[layer])) ++d->mLayer;
    if (Default* d = record(list[layer + 1])) --d->mLayer;
    std::swap(list[layer], list[layer + 1]);
}

void LayerSystem::IncrementLayer(unsigned entity) {
    // Uses the record's own group and index, so the record must be in step with its list or the
    // wrong entity moves.
    if (const Default* d = record(entity)) IncrementLayer(d->mLayerGroup, d->mLayer);
}

void LayerSystem::DecrementLayer(unsigned group, unsigned layer) {
    std::vector<unsigned>& list = mGroups[group];
    // Layer 0 has nothing before it, and an index past the end is ignored.
    if (layer == 0 || layer >= list.size()) return;
    if (Default* d = record(list[layer])) --d->mLayer;
    if (Default* d = record(list[layer - 1])) ++d->mLayer;
    std::swap(list[layer], list[layer - 1]);
}

void LayerSystem::DecrementLayer(unsigned entity) {
    if (const Default* d = record(entity)) DecrementLayer(d->mLayerGroup, d->mLayer);
}

void LayerSystem::MoveEntityToGroup(unsigned entity, unsigned group) {
    Erase(entity);
    Push_Back(entity, group);
}

void LayerSystem::MoveEntityToPosition(unsigned entity, unsigned group, unsigned position) {
    Erase(entity);
    Insert(entity, group, position);
}

void LayerSystem::IncrementLayerGroup(unsigned group) {
    // The last group has no neighbour above it, so nothing happens. This compares with the map's
    // size, so it treats group numbers as running from 0 without gaps.
    if (static_cast<std::size_t>(group) + 1 >= mGroups.size()) return;
    std::vector<unsigned>& lower = mGroups[group];
    std::vector<unsigned>& upper = mGroups[group + 1];
    for (const unsigned e : lower) {
        if (Default* d = record(e)) ++d->mLayerGroup;
    }
    for (const unsigned e : upper) {
        if (Default* d = record(e)) --d->mLayerGroup;
    }
    // Swapping the whole lists keeps every mLayer right; only mLayerGroup needed fixing. mActive
    // stays keyed by number, so a group's active flag does not move with its entities.
    lower.swap(upper);
}

void LayerSystem::DecrementLayerGroup(unsigned group) {
    // Moving group g down is the same as moving group g - 1 up.
    if (group == 0 || group >= mGroups.size()) return;
    IncrementLayerGroup(group - 1);
}

void LayerSystem::MoveLayerGroup(unsigned from, unsigned to) {
    if (to > from) {
        // Example: from 1 to 3 swaps 1 with 2, then 2 with 3. Group 1's list ends at 3, and the
        // lists of 2 and 3 each move down one. from equal to to does nothing.
        for (unsigned g = from; g < to; ++g) IncrementLayerGroup(g);
    } else {
        // Example: from 3 to 1 swaps 2 with 3, then 1 with 2. Group 3's list ends at 1.
        for (unsigned g = from; g > to; --g) DecrementLayerGroup(g);
    }
}

namespace {
LayerSystem& layers() { return LayerSystem::getInstance(); }
}  // namespace

namespace LayerSys {

// Makes four groups, 0 to 3, in the instance's group map.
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
void MoveEntityToGroup(unsigned entity, unsigned group) { layers().MoveEntityToGroup(entity, group); }
void MoveEntityToPosition(unsigned entity, unsigned group, unsigned position) {
    layers().MoveEntityToPosition(entity, group, position);
}
void IncrementLayerGroup(unsigned group) { layers().IncrementLayerGroup(group); }
void DecrementLayerGroup(unsigned group) { layers().DecrementLayerGroup(group); }
void MoveLayerGroup(unsigned from, unsigned to) { layers().MoveLayerGroup(from, to); }
std::map<unsigned, std::vector<unsigned>>& getList() { return layers().getList(); }
void setGroupActive(unsigned group) { layers().setGroupActive(group); }
void setGroupInactive(unsigned group) { layers().setGroupInactive(group); }
void setGroupActiveness(unsigned group, bool active) { layers().setGroupActiveness(group, active); }
bool isGroupActive(unsigned group) { return layers().isGroupActive(group); }

}  // namespace LayerSys
