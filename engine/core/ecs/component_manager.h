#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/ecs/component_array.h"
#include "core/ecs/ecs_error.h"
#include "core/ecs/ecs_types.h"

// Where the manager that registered T last put T's array and type id. Keeps
// the per-call lookups of the hot paths off the hash maps. Every manager has
// a serial number that is never reused, so an entry written by a manager that
// is gone (or by another one) is simply not used.
//
// sStoreArray and sStoreType are the same for the entity store's own manager
// alone: set when the store registers T and emptied when the store replaces
// its managers, so the store's lookups test one pointer.
template <typename T>
struct ComponentTypeCache {
    static std::uint64_t sOwner;
    static ComponentArray<T>* sArray;
    static ComponentType sType;
    static ComponentArray<T>* sStoreArray;
    static ComponentType sStoreType;
};
template <typename T>
std::uint64_t ComponentTypeCache<T>::sOwner = 0;
template <typename T>
ComponentArray<T>* ComponentTypeCache<T>::sArray = nullptr;
template <typename T>
ComponentType ComponentTypeCache<T>::sType = 0;
template <typename T>
ComponentArray<T>* ComponentTypeCache<T>::sStoreArray = nullptr;
template <typename T>
ComponentType ComponentTypeCache<T>::sStoreType = 0;

// Registers component types and owns one array per type. Types are told
// apart by their run-time type identity, which is the same in the engine
// library, the game and the plug-ins.
class ComponentManager {
public:
    ComponentManager();
    ComponentManager(const ComponentManager&) = delete;
    ComponentManager& operator=(const ComponentManager&) = delete;

    // Gives T the next type id and an array of MAX_ENTITIES records. A type
    // registered before keeps its id and array; the id counter moves on anyway.
    template <typename T>
    void registerComponent() {
        const std::type_index key(typeid(T));
        mTypeIds.emplace(key, mNextType);
        if (mArrays.find(key) == mArrays.end()) {
            auto array = std::make_shared<ComponentArray<T>>();
            mArrayList.push_back(array.get());
            mArrays.emplace(key, std::move(array));
        }
        ++mNextType;
        remember<T>();
    }

    // T's array, or nullptr when T is not registered here.
    template <typename T>
    ComponentArray<T>* findArray() {
        if (ComponentTypeCache<T>::sOwner == mSerial) [[likely]] return ComponentTypeCache<T>::sArray;
        return remember<T>() ? ComponentTypeCache<T>::sArray : nullptr;
    }

    // Throws ComponentError when T is not registered.
    template <typename T>
    ComponentArray<T>& getArray(const char* operation, Entity e) {
        ComponentArray<T>* array = findArray<T>();
        if (!array) [[unlikely]] throwUnregisteredComponent(operation, typeid(T), e);
        return *array;
    }

    // Throws ComponentError when T is not registered.
    template <typename T>
    ComponentType getComponentType() {
        if (ComponentTypeCache<T>::sOwner == mSerial || remember<T>()) [[likely]] {
            return ComponentTypeCache<T>::sType;
        }
        throwUnregisteredComponent("getComponentType", typeid(T));
    }

    // Tells every array that the entity is gone.
    void entityDestroyed(Entity e);

    std::size_t registeredCount() const { return mArrays.size(); }

private:
    // Points T's cache at this manager; false when T is not registered here.
    template <typename T>
    bool remember() {
        const std::type_index key(typeid(T));
        const auto type = mTypeIds.find(key);
        const auto array = mArrays.find(key);
        if (type == mTypeIds.end() || array == mArrays.end()) return false;
        ComponentTypeCache<T>::sArray = static_cast<ComponentArray<T>*>(array->second.get());
        ComponentTypeCache<T>::sType = type->second;
        ComponentTypeCache<T>::sOwner = mSerial;
        return true;
    }

    std::unordered_map<std::type_index, ComponentType> mTypeIds;
    std::unordered_map<std::type_index, std::shared_ptr<InterfaceComponentArray>> mArrays;
    // The arrays again, in registration order, for walks over all of them.
    std::vector<InterfaceComponentArray*> mArrayList;
    ComponentType mNextType = 0;
    std::uint64_t mSerial;
};
