// Stand-ins for the engine services the readers reach, so the fuzz targets
// build from the reader sources alone: reports go nowhere, the asset
// manager's lists are two fixed maps, message subscriptions are plain sets.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

// The stand-in scope below leaves the real class's fields unused.
#pragma clang diagnostic ignored "-Wunused-private-field"
#include "core/debug/debug_performance.h"
#include "core/ecs/components/logic.h"
#include "core/message/message_sys.h"
#include "fuzz_support.h"
#include "render/assets/asset_log.h"
#include "render/assets/asset_manager_sys.h"

namespace AssetLog {
void error(const std::string&) {}
void info(const std::string&) {}
void errorAndInfo(const std::string&) {}
}  // namespace AssetLog

namespace {
std::unordered_map<unsigned, std::unordered_set<unsigned int>> gSubscribers;
}  // namespace

namespace MessageSys {
std::unordered_set<unsigned int>& Subscribers(MESSAGE_TYPE type) { return gSubscribers[type]; }
}  // namespace MessageSys

PerformanceScope::PerformanceScope(int category) : mCategory(category), mPerformance(nullptr) {}
PerformanceScope::~PerformanceScope() = default;

// Only cloning makes this copy; the readers never clone.
Logic::Logic(Entity owner, Logic source) : Logic(source) { mOwner = owner; }

namespace AssetManagerSys {
std::map<std::string, unsigned int>& TextureList() {
    static std::map<std::string, unsigned int> textures{{"floor", 3}, {"pot", 4}};
    return textures;
}
std::map<std::string, std::string>& ScriptPath() {
    static std::map<std::string, std::string> scripts{{"chef", "chef.so"}};
    return scripts;
}
std::map<std::string, std::shared_ptr<GraphicsMesh>>& MeshList() {
    static std::map<std::string, std::shared_ptr<GraphicsMesh>> meshes{{"quad", std::make_shared<GraphicsMesh>()}};
    return meshes;
}
}  // namespace AssetManagerSys

void fuzzResetMessages() { gSubscribers.clear(); }
