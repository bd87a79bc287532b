#pragma once

#include <array>
#include <bitset>
#include <deque>
#include <unordered_set>

#include "core/ecs/ecs_types.h"

// Hands out entity ids and keeps each living entity's signature. Freed ids
// go to the back of the free queue, so an id comes back only after every id
// that was free before it.
class EntityManager {
public:
    EntityManager();

    // The id at the front of the free queue, or NO_ENTITY (with one line on
    // the standard error stream) when all MAX_ENTITIES ids are in use.
    Entity createEntity();
    // Clears the signature and gives the id back. Ids that are not living
    // only have their signature cleared, so an id can never sit in the free
    // queue twice.
    void destroyEntity(Entity e);
    // Refills the free queue with 0 .. MAX_ENTITIES - 1 in order. Signatures
    // and the living set are left alone.
    void reset();

    // An empty signature for ids outside the store's range.
    Signature getSignature(Entity e) const;
    // Throws std::out_of_range for ids outside the store's range.
    void setSignature(Entity e, Signature signature);

    bool isLiving(Entity e) const { return e < MAX_ENTITIES && mLivingBits.test(e); }
    // For reading: the store keeps it in step with isLiving().
    std::unordered_set<Entity>& livingSet() { return mLiving; }
    std::size_t freeCount() const { return mFreeIds.size(); }

private:
    std::deque<Entity> mFreeIds;
    std::array<Signature, MAX_ENTITIES> mSignatureOf{};
    std::unordered_set<Entity> mLiving;
    // The same ids, one bit each: isLiving() is on every component add.
    std::bitset<MAX_ENTITIES> mLivingBits;
};
