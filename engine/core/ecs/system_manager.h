#pragma once

#include <array>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/ecs/ecs_types.h"
#include "core/ecs/system.h"

// Knows every registered system object and its signature, both keyed by the
// system's run-time type identity, and keeps the systems' entity sets up to
// date as entities gain and lose components.
class SystemManager {
public:
    // Records the system object under T's identity and empties its entity
    // set, which from now on follows the entities' signature changes. A
    // system registered before keeps its first object. The object is not
    // owned.
    template <typename T>
    void registerSystem(T& system) {
        if (mSystemObjects.emplace(std::type_index(typeid(T)), &system).second) {
            system.mEntitySet.clear();
            rebuildList();
        }
    }

    // Records T's signature. A signature recorded before stays.
    template <typename T>
    void setSignature(Signature signature) {
        if (mSystemSignatures.emplace(std::type_index(typeid(T)), signature).second) rebuildList();
    }

    // The object registered under T's identity, or nullptr.
    template <typename T>
    T* getSystem() const {
        const auto found = mSystemObjects.find(std::type_index(typeid(T)));
        return found == mSystemObjects.end() ? nullptr : static_cast<T*>(found->second);
    }

    // The signature recorded for T (empty when none).
    template <typename T>
    Signature getSignature() const {
        const auto found = mSystemSignatures.find(std::type_index(typeid(T)));
        return found == mSystemSignatures.end() ? Signature{} : found->second;
    }

    // Removes the entity from every system's entity set.
    void entityDestroyed(Entity e);

    // Puts the entity into each system whose signature the new signature
    // covers and takes it out of every other system. A system without a
    // recorded signature has the empty one and so takes every entity.
    void entitySignatureChanged(Entity e, Signature signature);

    // The same for a signature that differs from the entity's previous one in
    // the bit of `changed` alone. Only the systems whose signature holds that
    // bit (and those with the empty signature) can see their verdict change,
    // so only they are visited, unless a system was registered or given its
    // signature after entities had changed: its set may then lag behind the
    // signatures, and the next changes walk every system as above, which
    // brings it up to date.
    void componentChanged(Entity e, Signature signature, ComponentType changed);

    std::size_t systemCount() const { return mSystemObjects.size(); }

private:
    struct Entry {
        System* system;
        Signature signature;
    };

    void rebuildList();
    static void update(const Entry& entry, Entity e, Signature signature) {
        if ((signature & entry.signature) == entry.signature) {
            entry.system->mEntitySet.insert(e);
        } else {
            entry.system->mEntitySet.erase(e);
        }
    }

    std::unordered_map<std::type_index, Signature> mSystemSignatures;
    std::unordered_map<std::type_index, System*> mSystemObjects;
    // The two maps joined, so a signature change walks a flat list.
    std::vector<Entry> mEntries;
    // Per component type, the entries a change of that type can affect.
    std::array<std::vector<Entry>, MAX_COMPONENTS> mEntriesOfType;
    // Set once any entity's signature changed; from then on a new system
    // entry means the sets may lag (see componentChanged).
    bool mChangesSeen = false;
    bool mWalkAll = false;
};
