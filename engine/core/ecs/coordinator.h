#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/api/export.h"
#include "core/ecs/component_manager.h"
#include "core/ecs/components/components.h"
#include "core/ecs/ecs_types.h"
#include "core/ecs/entity_manager.h"
#include "core/ecs/system_manager.h"

// The entity store: every entity of the running scene, the components each
// one has, and each system's set of entities. One instance, reached through
// ECS. Main thread only.
//
// Misuse of a component (reading or removing one the entity lacks, adding one
// it has or to an id that is not living, using a type that is not registered)
// throws ComponentError; a type
// id of 32 or more throws std::out_of_range when added or removed.
class OMBRELUNE_API Coordinator {
public:
    static Coordinator& getInstance();

    Coordinator(const Coordinator&) = delete;
    Coordinator& operator=(const Coordinator&) = delete;

    // Replaces the managers by new, empty ones (components, entities, systems).
    void init();

    // A new entity, or NO_ENTITY when all MAX_ENTITIES ids are in use.
    Entity createEntity();
    // Takes the entity out of its draw-layer group, gives its id back and
    // removes its signature, components and system memberships. Message
    // subscriptions and its script are left alone. Ids that are not living
    // are not given back but are cleared the same way.
    void destroyEntity(Entity e);
    // A new entity with copies of the source's components, except that a
    // Crop is never copied, the Render colour becomes red (sharing the mesh),
    // and the Logic gets a script of its own and is subscribed. NO_ENTITY
    // when no id is free.
    Entity cloneEntity(const Entity& source);
    // Destroys every living entity; the next new entity is 0 again.
    void clearAllEntities();

    bool checkEntityExist(Entity e) const;
    std::unordered_set<unsigned int>& checkLivingSet();
    // Empty for ids that are not living.
    Signature GetSignature(Entity e) const;

    template <typename T>
    void registerComponent();
    // Stores a copy of the record for the entity, which must be living.
    template <typename T>
    void addComponent(Entity e, T component);
    // The entity's stored record, changed in place by the caller.
    template <typename T>
    T& getComponent(Entity e);
    // False also when T is not registered.
    template <typename T>
    bool checkCompExist(Entity e);
    template <typename T>
    void removeComponent(Entity e);
    template <typename T>
    ComponentType getComponentType();

    // Makes a system known under its type. The object is not owned and must
    // live as long as the store uses it. A second registration of the same
    // type keeps the first object (and the first signature).
    template <typename T>
    void registerSystem(T& system) {
        mSystemManager->registerSystem<T>(system);
    }
    template <typename T>
    void setSystemSignature(Signature signature) {
        mSystemManager->setSignature<T>(signature);
    }
    template <typename T>
    T* getSystem() const {
        return mSystemManager->getSystem<T>();
    }

private:
    Coordinator();

    ComponentType checkedType(ComponentType type) const;

    // T's array in this store; throws ComponentError when T is not
    // registered. A single pointer test, and nothing on the way writes
    // memory, so a loop of lookups reads the pointer once.
    template <typename T>
    ComponentArray<T>& storeArray(const char* operation, Entity e) {
        ComponentArray<T>* array = ComponentTypeCache<T>::sStoreArray;
        if (!array) [[unlikely]] throwUnregisteredComponent(operation, typeid(T), e);
        return *array;
    }
    // Points T's store cache at the component manager's array of T; called
    // by each registration, emptied by init().
    template <typename T>
    void rememberStoreArray();

    std::unique_ptr<ComponentManager> mComponentManager;
    std::unique_ptr<EntityManager> mEntityManager;
    std::unique_ptr<SystemManager> mSystemManager;
    // Empty the store caches filled since the last init().
    std::vector<void (*)()> mStoreCacheResets;
};

// The one Coordinator.
extern OMBRELUNE_API Coordinator& ECS;

template <typename T>
void Coordinator::registerComponent() {
    mComponentManager->registerComponent<T>();
    rememberStoreArray<T>();
}

template <typename T>
void Coordinator::rememberStoreArray() {
    ComponentArray<T>* array = mComponentManager->findArray<T>();
    if (!array || ComponentTypeCache<T>::sStoreArray == array) return;
    ComponentTypeCache<T>::sStoreType = mComponentManager->getComponentType<T>();
    ComponentTypeCache<T>::sStoreArray = array;
    mStoreCacheResets.push_back([] { ComponentTypeCache<T>::sStoreArray = nullptr; });
}

template <typename T>
void Coordinator::addComponent(Entity e, T component) {
    ComponentArray<T>& array = storeArray<T>("addComponent", e);
    const ComponentType type = checkedType(ComponentTypeCache<T>::sStoreType);
    // A record stored under a dead id would outlive the id and put whoever
    // gets the id next into systems whose components it lacks.
    if (!mEntityManager->isLiving(e)) {
        throwComponentError("addComponent", typeid(T), e, "is not living and cannot take a");
    }
    array.insertData(e, component);
    Signature signature = mEntityManager->getSignature(e);
    signature.set(type);
    mEntityManager->setSignature(e, signature);
    mSystemManager->componentChanged(e, signature, type);
}

// The two lookups are inline inside the engine: systems and handlers call
// them many times a frame.
template <typename T>
OMBRELUNE_INTERNAL_INLINE T& Coordinator::getComponent(Entity e) {
    return storeArray<T>("getComponent", e).getData(e);
}

template <typename T>
OMBRELUNE_INTERNAL_INLINE bool Coordinator::checkCompExist(Entity e) {
    const ComponentArray<T>* array = ComponentTypeCache<T>::sStoreArray;
    return array && array->hasData(e);
}

template <typename T>
void Coordinator::removeComponent(Entity e) {
    ComponentArray<T>& array = storeArray<T>("removeComponent", e);
    const ComponentType type = checkedType(ComponentTypeCache<T>::sStoreType);
    array.removeData(e);
    Signature signature = mEntityManager->getSignature(e);
    signature.reset(type);
    mEntityManager->setSignature(e, signature);
    mSystemManager->componentChanged(e, signature, type);
}

template <typename T>
ComponentType Coordinator::getComponentType() {
    return mComponentManager->getComponentType<T>();
}

// The store's templates for the ten records are compiled once, in the engine
// library, so the engine, the game and the plug-ins share one copy of each
// (and of each type's array cache).
#define OMBRELUNE_ECS_DECLARE_COMPONENT(T)                                   \
    extern template class ComponentArray<T>;                                 \
    extern template struct ComponentTypeCache<T>;                            \
    extern template void Coordinator::registerComponent<T>();                \
    extern template void Coordinator::addComponent<T>(Entity, T);            \
    extern template T& Coordinator::getComponent<T>(Entity);                 \
    extern template bool Coordinator::checkCompExist<T>(Entity);             \
    extern template void Coordinator::removeComponent<T>(Entity);            \
    extern template ComponentType Coordinator::getComponentType<T>();
OMBRELUNE_FOR_EACH_COMPONENT(OMBRELUNE_ECS_DECLARE_COMPONENT)
#undef OMBRELUNE_ECS_DECLARE_COMPONENT
