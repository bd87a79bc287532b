// Stand-ins for the engine services the readers reach, so the fuzz targets
// build from the reader sources alone: reports go nowhere, the asset
// manager's lists are two fixed maps, message subscriptions are plain sets.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The stand-in scope below leaves the real class's fields unused.
#pragma clang diagnostic ignored "-Wunused-private-field"
#include "core/debug/debug_performance.h"
#include "core/ecs/components/logic.h"
#include "core/gsm/gsm_sys.h"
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
// The tuning reader's own lookup of the current state's file; the fuzz
// target passes its path directly.
std::map<unsigned char, std::map<std::string, std::string>>& ScenePath() {
    static std::map<unsigned char, std::map<std::string, std::string>> scenes;
    return scenes;
}
}  // namespace AssetManagerSys

namespace GSMSys {
unsigned char CheckCurr() { return 0; }
}  // namespace GSMSys

void fuzzResetMessages() { gSubscribers.clear(); }

namespace {
std::vector<std::string> gInputFiles;
void removeInputFiles() {
    std::error_code error;
    for (const std::string& path : gInputFiles) std::filesystem::remove(path, error);
}
}  // namespace

std::string fuzzInputPath(const std::string& reader) {
    std::error_code error;
    const std::string dir = std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : "/tmp";
    if (gInputFiles.empty()) std::atexit(removeInputFiles);
    gInputFiles.push_back(dir + "/ombrelune-fuzz-" + reader + "-" + std::to_string(getpid()) + ".json");
    return gInputFiles.back();
}

const std::string& fuzzWriteInput(const std::string& reader, const std::uint8_t* data, std::size_t size) {
    static std::map<std::string, std::string> paths;
    auto found = paths.find(reader);
    if (found == paths.end()) found = paths.emplace(reader, fuzzInputPath(reader)).first;
    std::ofstream out(found->second, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return found->second;
}
