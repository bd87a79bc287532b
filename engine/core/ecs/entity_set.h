#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>

#include "core/ecs/ecs_types.h"

// The ordered set of entities a system works on. One bit per possible id, so
// inserting and erasing never allocate and a walk visits the ids in
// ascending order. Iterators stay valid while entities are inserted or
// erased: an iterator stands on an id and each step reads the set afresh for
// the next member above it.
class EntitySet {
    static constexpr std::size_t kWords = (MAX_ENTITIES + 63) / 64;

public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entity;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entity*;
        using reference = Entity;

        const_iterator() = default;
        Entity operator*() const { return mId; }
        // The members above the current id in its word are the word as it is
        // now, less the bits up to the current one (mBit). The mask comes
        // from mBit rather than from the id, which keeps the step from one id
        // to the next short for the processor.
        const_iterator& operator++() {
            std::uint64_t word = mSet->mWords[mWord] & ~(mBit ^ (mBit - 1));
            while (word == 0) {
                if (++mWord == kWords) {
                    mId = MAX_ENTITIES;
                    return *this;
                }
                word = mSet->mWords[mWord];
            }
            mBit = word & (~word + 1);
            mId = static_cast<Entity>(mWord * 64 + static_cast<unsigned>(__builtin_ctzll(word)));
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const const_iterator& other) const { return mId == other.mId; }

    private:
        friend class EntitySet;
        // On `id`, or the end for MAX_ENTITIES.
        const_iterator(const EntitySet* set, Entity id)
            : mSet(set), mWord(id >> 6), mBit(std::uint64_t{1} << (id & 63)), mId(id) {}
        const EntitySet* mSet = nullptr;
        std::size_t mWord = kWords;
        // The current id's bit within its word.
        std::uint64_t mBit = 0;
        Entity mId = MAX_ENTITIES;
    };
    using iterator = const_iterator;
    using value_type = Entity;
    using size_type = std::size_t;

    const_iterator begin() const { return const_iterator(this, nextFrom(0)); }
    const_iterator end() const { return const_iterator(this, MAX_ENTITIES); }

    // Returns true when the entity was not in the set before.
    bool insert(Entity e) {
        checkRange(e);
        std::uint64_t& word = mWords[e >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (e & 63);
        if (word & bit) return false;
        word |= bit;
        ++mSize;
        return true;
    }
    // Returns the number of entities erased (0 or 1). Ids outside the store's
    // range are never members.
    size_type erase(Entity e) {
        if (e >= MAX_ENTITIES) return 0;
        std::uint64_t& word = mWords[e >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (e & 63);
        if (!(word & bit)) return 0;
        word &= ~bit;
        --mSize;
        return 1;
    }
    bool contains(Entity e) const {
        return e < MAX_ENTITIES && (mWords[e >> 6] >> (e & 63)) & 1u;
    }
    size_type count(Entity e) const { return contains(e) ? 1 : 0; }
    const_iterator find(Entity e) const { return contains(e) ? const_iterator(this, e) : end(); }
    size_type size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    void clear() {
        mWords.fill(0);
        mSize = 0;
    }

private:
    static void checkRange(Entity e) {
        if (e >= MAX_ENTITIES) throw std::out_of_range("EntitySet: entity id out of range");
    }

    // The first member id >= from, or MAX_ENTITIES when there is none.
    Entity nextFrom(Entity from) const {
        if (from >= MAX_ENTITIES) return MAX_ENTITIES;
        std::size_t w = from >> 6;
        std::uint64_t word = mWords[w] & (~std::uint64_t{0} << (from & 63));
        while (true) {
            // insert() never sets a bit at or past MAX_ENTITIES.
            if (word != 0) return static_cast<Entity>(w * 64 + static_cast<unsigned>(__builtin_ctzll(word)));
            if (++w == kWords) return MAX_ENTITIES;
            word = mWords[w];
        }
    }

    std::array<std::uint64_t, kWords> mWords{};
    size_type mSize = 0;
};
