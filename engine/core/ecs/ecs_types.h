#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>

// Basic identifiers of the entity store.

// An entity is a small integer; valid ids are 0 to MAX_ENTITIES - 1.
using Entity = std::uint32_t;
// Id of a component type, handed out 0, 1, 2, ... in registration order.
using ComponentType = std::uint8_t;

inline constexpr Entity MAX_ENTITIES = 300;
// "No entity" in records and messages. Deliberately not MAX_ENTITIES: the
// store never hands this value out.
inline constexpr Entity NO_ENTITY = 301;

inline constexpr std::size_t MAX_COMPONENTS = 32;
// Bit i stands for component type i.
using Signature = std::bitset<MAX_COMPONENTS>;
