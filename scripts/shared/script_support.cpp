/*
 * Implements the shared helpers: component lookups that go through find and report a missing
 * component only once, message posts that fill in a receiver and a name and dispatch at once, and
 * mt19937 generators whose draws are scaled from one 32-bit output. The set of problems already
 * reported is the only state these helpers keep, and it lives as long as the module does.
 */
#include "shared/script_support.h"

#include <chrono>
#include <set>
#include <utility>

#include "core/log/logger.h"
#include "core/message/message_sys.h"

namespace ScriptSupport {

namespace {
// What this module has already reported; reset when the module unloads.
std::set<std::pair<std::string, std::string>> reported;
}  // namespace

// emplace yields false for a plugin-and-problem pair already in the set, so a repeat returns
// before logging. The same text from two plug-ins is logged once for each.
void reportOnce(const char* plugin, const std::string& problem) {
    if (!reported.emplace(plugin, problem).second) return;
    Logger::getLoggerType()->error("{}: {}", plugin, problem);
}

// find has already reported a missing Logic, so the caller just sees 0 and no flag test passes.
unsigned long long flagsOf(const char* plugin, Entity e) {
    const Logic* logic = find<Logic>(plugin, e, "Logic");
    return logic ? logic->mTypeFlag : 0;
}

void changeAnimation(const char* plugin, Entity e, const std::string& name) {
    if (Animation* a = find<Animation>(plugin, e, "Animation")) a->ChangeAnimation(name);
}

// Unlike find, this reports nothing: an out-of-range entity, one without an Animation, or one with
// no current entry all give an empty name.
std::string currentAnimation(Entity e) {
    if (e >= MAX_ENTITIES || !ECS.checkCompExist<Animation>(e)) return {};
    const AnimationEntry* entry = ECS.getComponent<Animation>(e).currentEntry();
    return entry ? entry->mName : std::string{};
}

void postSound(Entity receiver, const std::string& name) {
    SoundMessage m(MSG_PLAY_SOUND);
    m.mReceiver = receiver;
    m.mName = name;
    MessageSys::Dispatch(m);
}

void postStopSound(Entity receiver, const std::string& name) {
    SoundMessage m(MSG_STOP_SOUND);
    m.mReceiver = receiver;
    m.mName = name;
    MessageSys::Dispatch(m);
}

void postAnimation(Entity receiver, const std::string& name) {
    AnimationMessage m;
    m.mReceiver = receiver;
    m.mName = name;
    MessageSys::Dispatch(m);
}

void postInput(MESSAGE_TYPE type, std::uint32_t input) {
    InputMessage m(type);
    m.mInput = input;
    MessageSys::Dispatch(m);
}

std::mt19937 clockGenerator() {
    // Counts system_clock time in units of 1/10,000,000 s. The cast keeps only the low 32 bits, so
    // two seeds taken within the same tick are equal.
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<long long, std::ratio<1, 10000000>>>(
        std::chrono::system_clock::now().time_since_epoch());
    return std::mt19937(static_cast<std::uint32_t>(ticks.count()));
}

std::mt19937 deviceGenerator() {
    std::random_device source;
    return std::mt19937(source());
}

// Divides the draw by 2^32 in double, so a draw of 0 maps to 0 and 2^31 maps to 0.5.
float unit(std::mt19937& g) { return static_cast<float>(static_cast<double>(g()) * (1.0 / 4294967296.0)); }

float between(std::mt19937& g, float min, float max) { return min + (max - min) * unit(g); }

// The mask keeps bit 31, so each outcome covers half of the 2^32 possible draws.
bool topBit(std::mt19937& g) { return (g() & 0x80000000u) != 0; }

}  // namespace ScriptSupport
