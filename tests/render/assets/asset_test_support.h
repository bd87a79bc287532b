#pragma once

// Helpers for the asset tests: a temporary working directory (the asset code
// reads fixed relative paths) and the captured standard streams.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include "core/ecs/components/graphics_mesh.h"
#include "core/log/logger.h"
#include "render/assets/asset_manager_sys.h"
#include "render/assets/asset_tables.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace assettest {

// Makes a fresh temporary folder the working directory for the scope.
class WorkingDir {
public:
    WorkingDir() : mPrevious(std::filesystem::current_path()) { std::filesystem::current_path(mDir.path()); }
    ~WorkingDir() { std::filesystem::current_path(mPrevious); }
    WorkingDir(const WorkingDir&) = delete;
    WorkingDir& operator=(const WorkingDir&) = delete;

    const std::filesystem::path& path() const { return mDir.path(); }
    // Writes a file relative to the folder.
    void write(const std::string& relative, const std::string& text) const {
        testsupport::writeFile(mDir / relative, text);
    }

private:
    std::filesystem::path mPrevious;
    testsupport::TempDir mDir;
};

// Runs `body` and returns what it wrote to standard error.
template <typename F>
std::string stderrOf(F&& body) {
    ::testing::internal::CaptureStderr();
    body();
    return ::testing::internal::GetCapturedStderr();
}

template <typename F>
std::string stdoutOf(F&& body) {
    ::testing::internal::CaptureStdout();
    body();
    return ::testing::internal::GetCapturedStdout();
}

// A test with the game logger captured.
class QuietLogTest : public ::testing::Test {
protected:
    LogCapture log;
};

// Puts the keys of one asset list in place as if it were loaded (a texture
// id of its own per texture key, an empty mesh per mesh key, the module path
// per script key; no GL), so an entity file reads without a line exactly when
// every key it names is in that list.
inline void useStandInAssets(const AssetPaths& paths) {
    AssetManagerSys::TextureList().clear();
    AssetManagerSys::MeshList().clear();
    AssetManagerSys::ScriptPath().clear();
    unsigned texture = 0;
    for (const auto& [key, path] : paths.texture) AssetManagerSys::TextureList()[key] = ++texture;
    for (const auto& [key, path] : paths.mesh) AssetManagerSys::MeshList()[key] = std::make_shared<GraphicsMesh>();
    AssetManagerSys::ScriptPath() = paths.script;
}

inline int countLines(const std::string& text) {
    int lines = 0;
    for (const char c : text) lines += c == '\n';
    return lines;
}

}  // namespace assettest
