/*
 * Runs the entity store's life cycle over its three managers: making, destroying, cloning and
 * clearing entities. Destruction follows a fixed order so the layer hook can still read the
 * entity's Default before the arrays drop it. init() empties the store caches that point into the
 * old component manager before replacing it.
 */
#include "core/ecs/coordinator.h"

#include <vector>

#include "core/ecs/ecs_hooks.h"

// getInstance's function-local static builds the object on first call, so this reference is bound
// to a constructed store.
Coordinator& ECS = Coordinator::getInstance();

Coordinator& Coordinator::getInstance() {
    static Coordinator instance;
    return instance;
}

// The managers exist from the start so that a store used before init()
// behaves as an empty one instead of failing.
Coordinator::Coordinator()
    : mComponentManager(std::make_unique<ComponentManager>()),
      mEntityManager(std::make_unique<EntityManager>()),
      mSystemManager(std::make_unique<SystemManager>()) {}

void Coordinator::init() {
    // Each reset nulls one type's store cache; clearing the list lets registrations with the new
    // manager record their own resets.
    for (void (*reset)() : mStoreCacheResets) reset();
    mStoreCacheResets.clear();
    mComponentManager = std::make_unique<ComponentManager>();
    mEntityManager = std::make_unique<EntityManager>();
    mSystemManager = std::make_unique<SystemManager>();
}

Entity Coordinator::createEntity() {
    return mEntityManager->createEntity();
}

void Coordinator::destroyEntity(Entity e) {
    // The Default is still stored at this point, so the layer hook can still find the entity; the
    // component manager drops it below.
    if (checkCompExist<Default>(e)) {
        if (const auto erase = ecsHooks().eraseFromLayer) erase(e);
    }
    mEntityManager->destroyEntity(e);
    mComponentManager->entityDestroyed(e);
    mSystemManager->entityDestroyed(e);
}

Entity Coordinator::cloneEntity(const Entity& source) {
    const Entity clone = mEntityManager->createEntity();
    if (clone == NO_ENTITY) return NO_ENTITY;
    const EcsHooks& hooks = ecsHooks();

    if (checkCompExist<Default>(source)) {
        addComponent<Default>(clone, getComponent<Default>(source));
        if (hooks.pushBackToLayer) hooks.pushBackToLayer(clone, getComponent<Default>(clone).mLayerGroup);
    }
    if (checkCompExist<Render>(source)) {
        Render render = getComponent<Render>(source);
        render.mColor = Vec3(1.0f, 0.0f, 0.0f);
        addComponent<Render>(clone, render);
    }
    if (checkCompExist<Transform>(source)) addComponent<Transform>(clone, getComponent<Transform>(source));
    if (checkCompExist<Collision>(source)) addComponent<Collision>(clone, getComponent<Collision>(source));
    if (checkCompExist<Animation>(source)) addComponent<Animation>(clone, getComponent<Animation>(source));
    if (checkCompExist<Sound>(source)) addComponent<Sound>(clone, getComponent<Sound>(source));
    if (checkCompExist<Logic>(source)) {
        // The two-argument constructor sets mOwner to the clone and makes it a script of its own;
        // a plain copy would share the source's script.
        addComponent<Logic>(clone, Logic(clone, getComponent<Logic>(source)));
        if (hooks.subscribeLogic) hooks.subscribeLogic(getComponent<Logic>(clone));
    }
    if (checkCompExist<Glow>(source)) addComponent<Glow>(clone, getComponent<Glow>(source));
    if (checkCompExist<Motion>(source)) addComponent<Motion>(clone, getComponent<Motion>(source));
    // A Crop is never copied.
    return clone;
}

void Coordinator::clearAllEntities() {
    // destroyEntity gives ids back and so changes the living set; looping over a snapshot keeps
    // the iteration valid.
    const std::vector<Entity> living(mEntityManager->livingSet().begin(), mEntityManager->livingSet().end());
    for (const Entity e : living) destroyEntity(e);
    mEntityManager->reset();
}

bool Coordinator::checkEntityExist(Entity e) const {
    return mEntityManager->isLiving(e);
}

std::unordered_set<unsigned int>& Coordinator::checkLivingSet() {
    return mEntityManager->livingSet();
}

Signature Coordinator::GetSignature(Entity e) const {
    return mEntityManager->getSignature(e);
}

ComponentType Coordinator::checkedType(ComponentType type) const {
    // Checked before a signature bit is set or cleared, so an id beyond the signature's width
    // fails with a message naming it.
    if (type >= MAX_COMPONENTS) {
        throw std::out_of_range("component type id " + std::to_string(type) + " does not fit in a signature");
    }
    return type;
}
