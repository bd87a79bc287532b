#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "core/ecs/coordinator.h"
#include "core/message/message.h"

// Small helpers every plug-in uses: checked component lookups that report a
// problem once instead of throwing, the message posts the scripts make, and
// the seeded random generators.
namespace ScriptSupport {

// Writes one error line on the game log for this plug-in and problem; the
// same problem is not reported again while the module stays loaded.
void reportOnce(const char* plugin, const std::string& problem);

// The entity's component, or nullptr (reported once) when the entity is not
// living or lacks it.
template <typename T>
T* find(const char* plugin, Entity e, const char* component) {
    if (e < MAX_ENTITIES && ECS.checkEntityExist(e) && ECS.checkCompExist<T>(e)) return &ECS.getComponent<T>(e);
    reportOnce(plugin, "entity " + std::to_string(e) + " has no " + component + " component; what needs it idles");
    return nullptr;
}

// The owner's object flags, or 0 (reported once) without a Logic.
unsigned long long flagsOf(const char* plugin, Entity e);

// Switches the entity's animation (nothing when it has none).
void changeAnimation(const char* plugin, Entity e, const std::string& name);
// The name of the entity's current animation ("" when none).
std::string currentAnimation(Entity e);

// Posts, sender and receiver as given (NO_ENTITY for none).
void postSound(Entity receiver, const std::string& name);
void postStopSound(Entity receiver, const std::string& name);
void postAnimation(Entity receiver, const std::string& name);
void postInput(MESSAGE_TYPE type, std::uint32_t input = 0);

// mt19937 seeded with the low 32 bits of the system clock in 100 ns ticks.
std::mt19937 clockGenerator();
// mt19937 seeded from the system's non-deterministic source.
std::mt19937 deviceGenerator();
// One 32-bit draw scaled to [0, 1).
float unit(std::mt19937& g);
// min + (max - min) * unit.
float between(std::mt19937& g, float min, float max);
// The top bit of one draw.
bool topBit(std::mt19937& g);

}  // namespace ScriptSupport

// Shorthand for the checked lookup with the component's own name.
#define SCRIPT_FIND(T, plugin, e) ScriptSupport::find<T>(plugin, e, #T)
