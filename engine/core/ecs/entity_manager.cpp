/*
 * Hands out ids from the front of a FIFO free queue and takes them back at the end. It tracks
 * living ids in both a hash set and a bit set, and keeps signatures in a fixed array indexed by
 * id.
 */
#include "core/ecs/entity_manager.h"

#include <cstdio>
#include <stdexcept>
#include <string>

EntityManager::EntityManager() {
    mLiving.reserve(MAX_ENTITIES);
    // reset queues 0 to 299 in order, so the first createEntity returns 0 and the next returns 1.
    reset();
}

Entity EntityManager::createEntity() {
    if (mFreeIds.empty()) {
        std::fprintf(stderr, "Cannot create entity: all %u entity ids are in use\n",
                     static_cast<unsigned>(MAX_ENTITIES));
        return NO_ENTITY;
    }
    const Entity id = mFreeIds.front();
    mFreeIds.pop_front();
    mLiving.insert(id);
    mLivingBits.set(id);
    return id;
}

void EntityManager::destroyEntity(Entity e) {
    if (e < MAX_ENTITIES) mSignatureOf[e].reset();
    if (mLiving.erase(e) == 0) return;
    mLivingBits.reset(e);
    mFreeIds.push_back(e);
}

void EntityManager::reset() {
    mFreeIds.clear();
    for (Entity id = 0; id < MAX_ENTITIES; ++id) mFreeIds.push_back(id);
}

Signature EntityManager::getSignature(Entity e) const {
    // Out-of-range ids, NO_ENTITY (301) included, read as empty instead of indexing past the
    // array.
    if (e >= MAX_ENTITIES) return Signature{};
    return mSignatureOf[e];
}

void EntityManager::setSignature(Entity e, Signature signature) {
    if (e >= MAX_ENTITIES) {
        throw std::out_of_range("EntityManager: entity id " + std::to_string(e) + " is out of range");
    }
    mSignatureOf[e] = signature;
}
