// Writing entities back as entity files, and the asset list of what they use.
#include <algorithm>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "core/ecs/coordinator.h"
#include "core/flags/type_flags.h"
#include "core/log/logger.h"
#include "render/assets/asset_manager_sys.h"
#include "render/assets/asset_manager_system.h"
#include "render/assets/json_file.h"
#include "render/serialization/serialization_ecs.h"
#include "render/sound/openal/audio_sound.h"
#include "render/sound/sound_system.h"

namespace {

using rapidjson::Value;
using Allocator = rapidjson::Document::AllocatorType;

// Floats are written widened to double.
Value number(float f) { return Value(static_cast<double>(f)); }

Value text(const std::string& s, Allocator& allocator) {
    return Value(s.c_str(), static_cast<rapidjson::SizeType>(s.size()), allocator);
}

Value pair(const Vector2D& v, Allocator& allocator) {
    Value array(rapidjson::kArrayType);
    array.PushBack(number(v.x), allocator).PushBack(number(v.y), allocator);
    return array;
}

Value triple(const Vec3& c, Allocator& allocator) {
    Value array(rapidjson::kArrayType);
    array.PushBack(number(c.r), allocator).PushBack(number(c.g), allocator).PushBack(number(c.b), allocator);
    return array;
}

Value writeDefault(const Default& d, Allocator& a) {
    Value o(rapidjson::kObjectType);
    o.AddMember("mName", text(d.mName, a), a);
    o.AddMember("mLayer", Value(d.mLayer), a);
    o.AddMember("mLayerGroup", Value(d.mLayerGroup), a);
    o.AddMember("isActive", d.isActive, a);
    o.AddMember("isPrefab", d.isPrefab, a);
    o.AddMember("isMaster", d.isMaster, a);
    o.AddMember("mMaster", text(d.mMaster, a), a);
    return o;
}

Value writeTransform(const Transform& t, Allocator& a) {
    Value o(rapidjson::kObjectType);
    o.AddMember("mPosition", pair(t.mPosition, a), a);
    o.AddMember("mScale", pair(t.mScale, a), a);
    o.AddMember("mRotation", number(t.mRotation), a);
    o.AddMember("mRotationRate", number(t.mRotationRate), a);
    o.AddMember("mAddRotation", number(t.mAddRotation), a);
    return o;
}

Value writeCrop(const Crop& c, Allocator& a) {
    Value o(rapidjson::kObjectType);
    o.AddMember("mCropValue", number(c.mCropValue), a);
    o.AddMember("mStartAngle", number(c.mStartAngle), a);
    o.AddMember("mEndAngle", number(c.mEndAngle), a);
    o.AddMember("isRadial", c.isRadial, a);
    return o;
}

Value writeRender(const Render& r, Allocator& a) {
    Value o(rapidjson::kObjectType);
    o.AddMember("mColor", triple(r.mColor, a), a);
    o.AddMember("mAlpha", number(r.mAlpha), a);
    // The first key, in key order, that holds this texture / this very mesh.
    for (const auto& [key, texture] : AssetManagerSys::TextureList()) {
        if (texture == r.mTexture) {
            o.AddMember("mTexture", text(key, a), a);
            break;
        }
    }
    if (r.mMesh) {
        for (const auto& [key, mesh] : AssetManagerSys::MeshList()) {
            if (mesh == r.mMesh) {
                o.AddMember("mMesh", text(key, a), a);
                break;
            }
        }
    }
    return o;
}

Value writeCollision(const Collision& c, Allocator& a) {
    Value o(rapidjson::kObjectType);
    o.AddMember("mCollisionWidth", number(c.mCollisionWidth), a);
    o.AddMember("mCollisionHeight", number(c.mCollisionHeight), a);
    o.AddMember("mCollisionCenterX", number(c.mCollisionCenterX), a);
    o.AddMember("mCollisionCenterY", number(c.mCollisionCenterY), a);
    return o;
}

Value writeMotion(const Motion& m, Allocator& a) {
    Value o(rapidjson::kObjectType);
    o.AddMember("mVelocity", pair(m.mVelocity, a), a);
    // The file holds one magnitude for both axes; x is written.
    o.AddMember("mMagnitude", number(m.mMagnitude.x), a);
    o.AddMember("mMass", number(m.mMass), a);
    return o;
}

Value writeLogic(const Logic& l, Allocator& a) {
    Value o(rapidjson::kObjectType);
    Value flags(rapidjson::kArrayType);
    for (const std::string& name : flagWordToNames(l.mTypeFlag)) flags.PushBack(text(name, a), a);
    o.AddMember("mTypeFlag", flags, a);
    // Handlers in key order, so the same entity always writes the same text.
    std::vector<std::pair<std::string, std::string>> handlers(l.mSpecificHandler.begin(), l.mSpecificHandler.end());
    std::sort(handlers.begin(), handlers.end());
    Value events(rapidjson::kObjectType);
    for (const auto& [event, handler] : handlers) events.AddMember(text(event, a), text(handler, a), a);
    o.AddMember("mSpecificHandler", events, a);
    if (!l.mScriptName.empty()) o.AddMember("mScriptName", text(l.mScriptName, a), a);
    return o;
}

Value writeAnimation(const Animation& anim, Allocator& a) {
    Value o(rapidjson::kObjectType);
    o.AddMember("mMaxX", number(anim.mMaxX), a);
    o.AddMember("mMaxY", number(anim.mMaxY), a);
    o.AddMember("default", text(anim.mDefaultName, a), a);
    Value list(rapidjson::kArrayType);
    for (const AnimationEntry& entry : anim.mAnimationList) {
        Value item(rapidjson::kObjectType);
        item.AddMember("mName", text(entry.mName, a), a);
        item.AddMember("mStartX", number(entry.mStartX), a);
        item.AddMember("mEndX", number(entry.mEndX), a);
        item.AddMember("mY", number(entry.mY), a);
        item.AddMember("mFramesPerSecond", number(entry.mFramesPerSecond), a);
        list.PushBack(item, a);
    }
    o.AddMember("mAnimationList", list, a);
    return o;
}

Value writeSound(const Sound& s, Allocator& a) {
    Value o(rapidjson::kObjectType);
    Value list(rapidjson::kArrayType);
    for (const auto& [trigger, entry] : s.mSoundList) {
        Value item(rapidjson::kObjectType);
        item.AddMember("mTrigger", text(trigger, a), a);
        item.AddMember("mName", text(entry.mName, a), a);
        item.AddMember("mIsLooping", entry.mIsLooping, a);
        item.AddMember("mPlayOnce", entry.mPlayOnce, a);
        item.AddMember("mLoopTime", number(entry.mLoopTime), a);
        item.AddMember("mVolume", number(entry.mVolume), a);
        list.PushBack(item, a);
    }
    o.AddMember("mSoundList", list, a);
    return o;
}

Value writeGlow(const Glow& g, Allocator& a) {
    Value o(rapidjson::kObjectType);
    o.AddMember("mColour", triple(g.mColour, a), a);
    o.AddMember("mSize", number(g.mSize), a);
    o.AddMember("mIsOn", g.mIsOn, a);
    return o;
}

// Builds the whole document, then writes it; nothing is written when the
// file cannot be opened.
void writeFile(const std::string& path, const Value& document) {
    if (!JsonFile::writePretty(path, document)) {
        std::cerr << "Failed to open the file for saving: " << path << std::endl;
    }
}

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
    if (const auto found = paths.find(key); found != paths.end()) entry.AddMember("path", text(found->second, a), a);
    return entry;
}

}  // namespace

rapidjson::Value SerializationECS::WriteEntity(Entity e, rapidjson::Document::AllocatorType& a) {
    Value components(rapidjson::kObjectType);
    if (ECS.checkCompExist<Default>(e)) components.AddMember("default", writeDefault(ECS.getComponent<Default>(e), a), a);
    if (ECS.checkCompExist<Transform>(e)) {
        components.AddMember("transform", writeTransform(ECS.getComponent<Transform>(e), a), a);
    }
    if (ECS.checkCompExist<Crop>(e)) components.AddMember("crop", writeCrop(ECS.getComponent<Crop>(e), a), a);
    if (ECS.checkCompExist<Render>(e)) components.AddMember("render", writeRender(ECS.getComponent<Render>(e), a), a);
    if (ECS.checkCompExist<Collision>(e)) {
        components.AddMember("collision", writeCollision(ECS.getComponent<Collision>(e), a), a);
    }
    if (ECS.checkCompExist<Motion>(e)) components.AddMember("motion", writeMotion(ECS.getComponent<Motion>(e), a), a);
    if (ECS.checkCompExist<Logic>(e)) components.AddMember("logic", writeLogic(ECS.getComponent<Logic>(e), a), a);
    if (ECS.checkCompExist<Animation>(e)) {
        components.AddMember("animation", writeAnimation(ECS.getComponent<Animation>(e), a), a);
    }
    if (ECS.checkCompExist<Sound>(e)) components.AddMember("sound", writeSound(ECS.getComponent<Sound>(e), a), a);
    if (ECS.checkCompExist<Glow>(e)) components.AddMember("glow", writeGlow(ECS.getComponent<Glow>(e), a), a);

    Value entity(rapidjson::kObjectType);
    entity.AddMember("component", components, a);
    Value entities(rapidjson::kArrayType);
    entities.PushBack(entity, a);
    Value document(rapidjson::kObjectType);
    document.AddMember("entity", entities, a);
    return document;
}

void SerializationECS::saveEntity(const std::string& path) {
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
    rapidjson::Document document;
    Value root = WriteEntity(entity, document.GetAllocator());
    writeFile(path, root);
}

void SerializationECS::saveEntityAssets(const std::string& path) {
    // What the living entities use.
    std::set<unsigned int> textures;
    std::set<const GraphicsMesh*> meshes;
    std::map<std::string, bool> sounds;  // sound asset name -> loop flag
    BaseSoundSystem& soundSystem = BaseSoundSystem::getInstance();
    for (const Entity e : livingAscending()) {
        if (ECS.checkCompExist<Render>(e)) {
            const Render& r = ECS.getComponent<Render>(e);
            textures.insert(r.mTexture);
            meshes.insert(r.mMesh.get());
        }
        if (ECS.checkCompExist<Sound>(e)) {
            for (const auto& [trigger, entry] : ECS.getComponent<Sound>(e).mSoundList) {
                if (sounds.count(entry.mName)) continue;
                // Sounds that are not loaded count as not looping.
                const auto loaded = soundSystem.mSounds.find(entry.mName);
                sounds[entry.mName] = loaded != soundSystem.mSounds.end() && loaded->second &&
                                      loaded->second->isLooping();
            }
        }
    }

    rapidjson::Document document(rapidjson::kObjectType);
    Allocator& a = document.GetAllocator();
    const AssetPaths& known = AssetManager::getInstance().mPaths;

    Value textureList(rapidjson::kArrayType);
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
        if (!known.sound.count(name)) continue;
        Value entry = assetEntry(name, known.sound, a);
        entry.AddMember("loop", loop, a);
        soundList.PushBack(entry, a);
    }
    Value meshList(rapidjson::kArrayType);
    for (const auto& [key, mesh] : AssetManagerSys::MeshList()) {
        if (meshes.count(mesh.get())) meshList.PushBack(assetEntry(key, known.mesh, a), a);
    }
    Value scriptList(rapidjson::kArrayType);
    for (const auto& [key, file] : known.script) scriptList.PushBack(assetEntry(key, known.script, a), a);

    document.AddMember("texture", textureList, a);
    document.AddMember("shader", shaderList, a);
    document.AddMember("font", fontList, a);
    document.AddMember("sound", soundList, a);
    document.AddMember("mesh", meshList, a);
    document.AddMember("script", scriptList, a);
    writeFile(path, document);
}
