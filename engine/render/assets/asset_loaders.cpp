// The five loaders that turn the asset manager's path tables into loaded
// assets, and the mesh file reader.
#include <optional>
#include <utility>
#include <vector>

#include <GLFW/glfw3.h>

#include <rapidjson/error/en.h>

#include "gameplay/scripting/scripting_system.h"
#include "render/assets/asset_log.h"
#include "render/assets/asset_manager_system.h"
#include "core/config/json_file.h"
#include "render/graphics/graphics_sys.h"
#include "render/graphics/graphics_system.h"
#include "render/graphics/image_decode.h"
#include "render/sound/openal/audio_types.h"
#include "render/sound/sound_system.h"
#include "render/text/font_system.h"

namespace {

// The text after the last dot anywhere in the path; nothing when the path
// has no dot.
std::optional<std::string> extensionOf(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    return path.substr(dot + 1);
}

}  // namespace

void AssetManager::LoadTextures() {
    // The files to load are decoded on a few threads; their textures are
    // made here, in key order, as the decoded images come in. The log lines
    // and their order are those of loading one file after the other.
    struct Entry {
        const std::string* key;
        const std::string* path;
        bool load;
    };
    std::vector<Entry> entries;
    std::vector<std::string> files;
    for (const auto& [key, path] : mPaths.texture) {
        const std::optional<std::string> extension = extensionOf(path);
        const bool load = !(extension && *extension != "png") && !mTextureList.count(key);
        const auto retired = load ? mRetiredTextures.find(path) : mRetiredTextures.end();
        if (retired != mRetiredTextures.end()) {
            // The previous state's texture of the same file: taken over as is.
            mTextureList[key] = retired->second;
            mRetiredTextures.erase(retired);
            continue;
        }
        entries.push_back(Entry{&key, &path, load});
        if (load) files.push_back(path);
    }
    std::size_t logged = 0;
    // The lines of the skipped entries before the next one to load.
    const auto logSkipped = [&] {
        for (; logged < entries.size() && !entries[logged].load; ++logged) {
            const Entry& entry = entries[logged];
            const std::optional<std::string> extension = extensionOf(*entry.path);
            if (extension && *extension != "png") {
                AssetLog::info("FAILED TO LOAD ART ASSET - Wrong art file format has to be .png");
                AssetLog::error("Failed to load art asset - 'Wrong art file format (must be .png)': " + *entry.path);
            } else {
                AssetLog::info(*entry.key + " texture has been loaded already");
            }
        }
    };
    const auto makeTexture = [&](std::size_t, ImageDecode::Image& image) {
        logSkipped();
        const Entry& entry = entries[logged++];
        const unsigned int texture = GraphicsSystem::getInstance().CreateTexture(image);
        image.pixels.reset();  // freed as soon as the texture holds its copy
        if (texture == 0) AssetLog::error("Texture \"" + *entry.key + "\" could not be loaded from " + *entry.path);
        mTextureList[*entry.key] = texture;
    };
    if (glfwGetCurrentContext() != nullptr) {
        ImageDecode::decodeFiles(files, makeTexture);
    } else {
        // Nothing would become a texture: decode nothing.
        ImageDecode::Image none;
        for (std::size_t i = 0; i < files.size(); ++i) makeTexture(i, none);
    }
    logSkipped();
}

void AssetManager::LoadSounds() {
    BaseSoundSystem& sounds = sound();
    for (const auto& [key, path] : mPaths.sound) {
        const std::optional<std::string> extension = extensionOf(path);
        if (!extension) continue;
        if (*extension != "wav") {
            AssetLog::info("FAILED TO LOAD SOUND - Wrong sound file format has to be .wav");
            AssetLog::error("Failed to load sound - " + path + " ('Wrong sound file format (must be .wav))'");
            continue;
        }
        const auto loop = mPaths.soundLoop.find(key);
        const bool looping = loop != mPaths.soundLoop.end() && loop->second;
        const unsigned mode = (path.find("_bgm") != std::string::npos ? Audio::ModeStream : Audio::ModeSample) |
                              (looping ? Audio::ModeLoopNormal : Audio::ModeLoopOff);
        const Audio::Result result = sounds.loadSound(key, path, mode);
        if (result != Audio::Result::Ok) {
            AssetLog::error("Sound \"" + key + "\" could not be loaded from " + path + ": " +
                            Audio::resultText(result));
        }
    }
}

void AssetManager::LoadMeshes() {
    for (const auto& [key, path] : mPaths.mesh) {
        if (mMeshList.count(key)) {
            AssetLog::info(key + " mesh has been loaded already");
            continue;
        }
        // A file that cannot be read ends this run; the meshes after it in
        // key order load at the next one.
        std::string text;
        if (!JsonFile::readText(path, text)) {
            AssetLog::error("Failed to open the file for loading: " + path);
            return;
        }
        rapidjson::Document document;
        if (!JsonFile::parse(text, document)) {
            AssetLog::error("Parse error: " + std::to_string(document.GetErrorOffset()) + " " +
                            std::to_string(static_cast<int>(document.GetParseError())) + " (" +
                            rapidjson::GetParseError_En(document.GetParseError()) + ") in " + path);
            return;
        }
        const std::vector<MeshFile::Triangle> triangles = ReadMeshFile(document, path);
        GraphicsSys::MeshStart();
        for (const MeshFile::Triangle& t : triangles) {
            const auto& v = t.values;
            GraphicsSys::AddTri(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
        }
        mMeshList[key] = GraphicsSys::MeshEnd();
    }
}

std::vector<MeshFile::Triangle> AssetManager::ReadMeshFile(const rapidjson::Value& root, const std::string& name) {
    return MeshFile::readTriangles(root, name);
}

void AssetManager::LoadScripts() {
    ScriptingSystem& scripting = ScriptingSystem::getInstance();
    for (const auto& [key, path] : mPaths.script) {
        const std::optional<std::string> extension = extensionOf(path);
        if (extension && *extension != "so") {
            AssetLog::info("FAILED TO LOAD SCRIPT ASSET - Wrong art file format has to be .so");
            AssetLog::error("Failed to load script asset - 'Wrong art file format (must be .so)': " + path);
            continue;
        }
        // The path goes to the scripting host's loader as the UTF-8 text it
        // is; a module that fails to load is kept there as nullptr, so
        // entities naming it get no script.
        if (const std::optional<std::string> reason = scripting.open(key, path)) {
            AssetLog::error("Could not load script module \"" + key + "\" from " + path + ": " + *reason);
        }
    }
}

void AssetManager::LoadFonts() {
    FontSystem& fonts = FontSystem::getInstance();
    for (const auto& [key, path] : mPaths.font) {
        const std::optional<std::string> extension = extensionOf(path);
        if (extension && *extension != "ttf") {
            AssetLog::info("FAILED TO LOAD FONT ASSET - Wrong font file format has to be .ttf");
            AssetLog::error("Failed to load font asset - 'Wrong font file format (must be .ttf)': " + path);
            continue;
        }
        if (!fonts.load(path)) AssetLog::error("Font \"" + key + "\" could not be loaded from " + path);
    }
}
