#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "core/ecs/ecs_error.h"
#include "core/ecs/ecs_types.h"

// Base of the per-type component arrays, so the store can tell every array
// that an entity is gone without knowing the types.
class InterfaceComponentArray {
public:
    virtual ~InterfaceComponentArray();
    // Removes the entity's element when it has one; otherwise does nothing.
    virtual void onEntityRemoved(Entity e) = 0;
};

// The components of one type, packed at the front of an array of
// MAX_ENTITIES elements that are all constructed up front. Elements in use are
// the slots 0 .. size() - 1; an entity-to-slot table and its inverse find
// them in constant time. Adding never moves an element; removing one moves the
// last element into the freed slot.
template <typename T>
class ComponentArray final : public InterfaceComponentArray {
public:
    static constexpr std::uint32_t kNoIndex = UINT32_MAX;

    ComponentArray() {
        mIndexOf.fill(kNoIndex);
        mEntityAt.fill(NO_ENTITY);
    }

    // Copies the record into the next free slot. Throws ComponentError when
    // the entity already has one or its id is outside the store's range.
    void insertData(Entity e, const T& component) {
        if (e >= MAX_ENTITIES) throwComponentError("addComponent", typeid(T), e, "is out of range for a");
        if (mIndexOf[e] != kNoIndex) throwComponentError("addComponent", typeid(T), e, "already has a");
        const std::size_t i = mCount;
        mItems[i] = component;
        mIndexOf[e] = static_cast<std::uint32_t>(i);
        mEntityAt[i] = e;
        ++mCount;
    }

    // Throws ComponentError when the entity has no element.
    void removeData(Entity e) {
        if (!hasData(e)) throwComponentError("removeComponent", typeid(T), e, "has no");
        pack(e);
    }

    T& getData(Entity e) {
        if (e >= MAX_ENTITIES || mIndexOf[e] == kNoIndex) [[unlikely]] {
            throwComponentError("getComponent", typeid(T), e, "has no");
        }
        return mItems[mIndexOf[e]];
    }

    bool hasData(Entity e) const { return e < MAX_ENTITIES && mIndexOf[e] != kNoIndex; }

    void onEntityRemoved(Entity e) override {
        if (hasData(e)) pack(e);
    }

    // Number of elements in use.
    std::size_t size() const { return mCount; }
    // Slot of the entity's element, or kNoIndex.
    std::uint32_t indexOf(Entity e) const { return e < MAX_ENTITIES ? mIndexOf[e] : kNoIndex; }
    // Entity owning the slot, or NO_ENTITY for a slot not in use.
    Entity entityAt(std::size_t i) const { return i < mCount ? mEntityAt[i] : NO_ENTITY; }
    // Raw slot access, stale slots included.
    const T& slot(std::size_t i) const { return mItems.at(i); }

private:
    void pack(Entity e) {
        const std::size_t i = mIndexOf[e];
        const std::size_t last = mCount - 1;
        // The last slot keeps its old contents; nothing reads it until a later
        // add overwrites it.
        if (i != last) mItems[i] = mItems[last];
        const Entity moved = mEntityAt[last];
        mIndexOf[moved] = static_cast<std::uint32_t>(i);
        mEntityAt[i] = moved;
        mIndexOf[e] = kNoIndex;
        mEntityAt[last] = NO_ENTITY;
        --mCount;
    }

    // Held in the array object itself, so reaching an element is one step.
    std::array<T, MAX_ENTITIES> mItems{};
    std::array<std::uint32_t, MAX_ENTITIES> mIndexOf;
    std::array<Entity, MAX_ENTITIES> mEntityAt;
    std::size_t mCount = 0;
};
