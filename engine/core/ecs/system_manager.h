#pragma once

#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/api/export.h"
#include "core/ecs/ecs_types.h"
#include "core/ecs/system.h"

// Knows every registered system object and its signature, both keyed by the
// system's run-time type identity, and keeps the systems' entity sets up to
// date as entities gain and lose components.
class OMBRELUNE_API SystemManager {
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

    std::size_t systemCount() const { return mSystemObjects.size(); }

private:
    struct Entry {
        System* system;
        Signature signature;
    };

    void rebuildList();

    std::unordered_map<std::type_index, Signature> mSystemSignatures;
    std::unordered_map<std::type_index, System*> mSystemObjects;
    // The two maps joined, so a signature change walks a flat list.
    std::vector<Entry> mEntries;
};
