// Writing entities back as entity files, and the asset list of what they use.
#include <algorithm>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "core/ecs/coordinator.h"
#include "core/log/logger.h"
#include "render/assets/asset_manager_sys.h"
#include "render/assets/asset_manager_system.h"
#include "core/config/json_file.h"
#include "render/serialization/serialization_ecs.h"
#include "render/serialization/serialization_ecs_fields.h"
#include "render/sound/openal/audio_sound.h"
#include "render/sound/sound_system.h"

namespace {

using rapidjson::Value;
using Allocator = rapidjson::Document::AllocatorType;

// Copies the string into the document's allocator with its explicit length, so the value outlives
// `s` and keeps any embedded zero bytes.
Value text(const std::string& s, Allocator& allocator) {
    return Value(s.c_str(), static_cast<rapidjson::SizeType>(s.size()), allocator);
}

// Adds the component under `key` when the entity has one.
template <typename T>
void writeComponent(Value& components, const char* key, Entity e, const EntityFields::Table<T>& table, Allocator& a) {
    // An entity without this component gets no member at all, so the reader skips that component
    // rather than reading an empty object.
    if (!ECS.checkCompExist<T>(e)) return;
    // The key goes in as a StringRef, not a copy: it points at the caller's literal, which must
    // outlive the document.
    components.AddMember(rapidjson::StringRef(key), EntityFields::writeFields(ECS.getComponent<T>(e), table, a), a);
}

// Builds the whole document, then writes it; nothing is written when the
// file cannot be opened.
void writeFile(const std::string& path, const Value& document) {
    // A failure is reported only on standard error; the caller gets nothing back and no file is
    // written.
    if (!JsonFile::writePretty(path, document)) {
        std::cerr << "Failed to open the file for saving: " << path << std::endl;
    }
}

// Copies the living set and sorts it, so saved files list entities by id whatever order the store
// keeps them in; living {7, 2, 5} is written as 2, 5, 7.
std::vector<Entity> livingAscending() {
    const auto& living = ECS.checkLivingSet();
    std::vector<Entity> ids(living.begin(), living.end());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// {"key": key, "path": table[key]} with "path" left out when the table has none.
Value assetEntry(const std::string& key, const std::map<std::string, std::string>& paths, Allocator& a) {
    Value entry(rapidjson::kObjectType);
    entry.AddMember("key", text(key, a), a);
    // Without a known path the entry holds only "key", so a used asset still appears even when its
    // file is unknown.
    if (const auto found = paths.find(key); found != paths.end()) entry.AddMember("path", text(found->second, a), a);
    return entry;
}

}  // namespace

// Wraps one entity as a complete document {"entity": [{"component": {...}}]}, the shape
// readDocument takes, so any element of a saved array can be read back on its own; components
// follow the reader's order.
rapidjson::Value SerializationECS::WriteEntity(Entity e, rapidjson::Document::AllocatorType& a) {
    Value components(rapidjson::kObjectType);
    writeComponent(components, "default", e, EntityFields::kDefault, a);
    writeComponent(components, "transform", e, EntityFields::kTransform, a);
    writeComponent(components, "crop", e, EntityFields::kCrop, a);
    writeComponent(components, "render", e, EntityFields::kRender, a);
    writeComponent(components, "collision", e, EntityFields::kCollision, a);
    writeComponent(components, "motion", e, EntityFields::kMotion, a);
    writeComponent(components, "logic", e, EntityFields::kLogic, a);
    writeComponent(components, "animation", e, EntityFields::kAnimation, a);
    writeComponent(components, "sound", e, EntityFields::kSound, a);
    writeComponent(components, "glow", e, EntityFields::kGlow, a);

    Value entity(rapidjson::kObjectType);
    // AddMember moves `components` into the entity and leaves the local null, so it must not be
    // used afterwards; the same holds for `entity` and `entities` below.
    entity.AddMember("component", components, a);
    Value entities(rapidjson::kArrayType);
    entities.PushBack(entity, a);
    Value document(rapidjson::kObjectType);
    document.AddMember("entity", entities, a);
    return document;
}

void SerializationECS::saveEntity(const std::string& path) {
    // A top-level array of one-entity documents, the shape loadEntity reads with isArray true;
    // each is built in this document's allocator so PushBack moves it in without copying.
    rapidjson::Document document(rapidjson::kArrayType);
    for (const Entity e : livingAscending()) {
        Logger::getLoggerType()->info("ID NUMBER: {}", e);
        document.PushBack(WriteEntity(e, document.GetAllocator()), document.GetAllocator());
    }
    writeFile(path, document);
}

void SerializationECS::saveEntity(const std::string& path, unsigned int& entity) {
    if (!ECS.checkEntityExist(entity)) {
        std::cerr << "Entity " << entity << " does not exist; nothing is saved to " << path << std::endl;
        return;
    }
    // This Document only lends its allocator; `root` holds the tree, and its strings live in that
    // allocator, so it is written before `document` goes out of scope.
    rapidjson::Document document;
    Value root = WriteEntity(entity, document.GetAllocator());
    writeFile(path, root);
}

// Textures, meshes and sounds are listed only when a living entity uses them; shaders, fonts and
// scripts are listed in full from the known paths.
void SerializationECS::saveEntityAssets(const std::string& path) {
    // What the living entities use.
    std::set<unsigned int> textures;
    std::set<const GraphicsMesh*> meshes;
    std::map<std::string, bool> sounds;  // sound asset name -> loop flag
    BaseSoundSystem& soundSystem = BaseSoundSystem::getInstance();
    for (const Entity e : livingAscending()) {
        if (ECS.checkCompExist<Render>(e)) {
            const Render& r = ECS.getComponent<Render>(e);
            // mTexture is a numeric texture id, matched back to its key below; an id that no key
            // maps to drops out of the list.
            textures.insert(r.mTexture);
            // Meshes are matched by the address of the shared object, not by key.
            meshes.insert(r.mMesh.get());
        }
        if (ECS.checkCompExist<Sound>(e)) {
            for (const auto& [trigger, entry] : ECS.getComponent<Sound>(e).mSoundList) {
                // A sound name already seen keeps the loop flag of its first entry.
                if (sounds.count(entry.mName)) continue;
                // Sounds that are not loaded count as not looping.
                const auto loaded = soundSystem.mSounds.find(entry.mName);
                // True only when the sound is loaded, its pointer is not null and isLooping says
                // so.
                sounds[entry.mName] = loaded != soundSystem.mSounds.end() && loaded->second &&
                                      loaded->second->isLooping();
            }
        }
    }

    rapidjson::Document document(rapidjson::kObjectType);
    Allocator& a = document.GetAllocator();
    const AssetPaths& known = AssetManager::getInstance().mPaths;

    Value textureList(rapidjson::kArrayType);
    // Every key whose texture id equals a used id is listed, so two keys for one id both appear;
    // entries follow the ascending ids of the set.
    for (const unsigned int id : textures) {
        for (const auto& [key, texture] : AssetManagerSys::TextureList()) {
            if (texture == id) textureList.PushBack(assetEntry(key, known.texture, a), a);
        }
    }
    Value shaderList(rapidjson::kArrayType);
    for (const auto& [key, file] : known.shader) shaderList.PushBack(assetEntry(key, known.shader, a), a);
    Value fontList(rapidjson::kArrayType);
    for (const auto& [key, file] : known.font) fontList.PushBack(assetEntry(key, known.font, a), a);
    Value soundList(rapidjson::kArrayType);
    for (const auto& [name, loop] : sounds) {
        // A used sound with no known path is dropped entirely, unlike a texture or mesh, which
        // only loses its "path" member.
        if (!known.sound.count(name)) continue;
        Value entry = assetEntry(name, known.sound, a);
        entry.AddMember("loop", loop, a);
        soundList.PushBack(entry, a);
    }
    Value meshList(rapidjson::kArrayType);
    // Walks the mesh list rather than the used set, so every key naming a used mesh object is
    // listed, in the list's order.
    for (const auto& [key, mesh] : AssetManagerSys::MeshList()) {
        if (meshes.count(mesh.get())) meshList.PushBack(assetEntry(key, known.mesh, a), a);
    }
    Value scriptList(rapidjson::kArrayType);
    for (const auto& [key, file] : known.script) scriptList.PushBack(assetEntry(key, known.script, a), a);

    // Members are written in the order texture, shader, font, sound, mesh, script.
    document.AddMember("texture", textureList, a);
    document.AddMember("shader", shaderList, a);
    document.AddMember("font", fontList, a);
    document.AddMember("sound", soundList, a);
    document.AddMember("mesh", meshList, a);
    document.AddMember("script", scriptList, a);
    writeFile(path, document);
}
