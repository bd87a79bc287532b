// Reading entity files into the entity store.
#include <iostream>
#include <string>

#include "core/ecs/coordinator.h"
#include "core/ecs/ecs_hooks.h"
#include "core/flags/type_flags.h"
#include "render/assets/asset_log.h"
#include "render/assets/asset_manager_sys.h"
#include "render/assets/json_file.h"
#include "render/serialization/serialization_ecs.h"

namespace {

using rapidjson::Value;

// The file being read, for the reports; empty when a document is read on
// its own.
std::string gReading;

// One line for a member whose value cannot be used; the field keeps the
// value it had.
void skipped(const char* component, const char* member, const char* wanted) {
    std::string line = "Entity file";
    if (!gReading.empty()) line += " " + gReading;
    line += std::string(": \"") + component + "\" member \"" + member + "\" is not " + wanted + "; it is ignored";
    AssetLog::error(line);
}

// Each reader leaves the field untouched when the member is absent, and
// reports a member of the wrong kind.

void readNumber(const Value& object, const char* component, const char* name, float& field) {
    const Value* value = JsonFile::member(object, name);
    if (!value) return;
    if (!value->IsNumber()) return skipped(component, name, "a number");
    field = JsonFile::toFloat(value->GetDouble());
}

// A JSON integer into an unsigned field: negative values wrap as a 32-bit
// signed value would.
void readInteger(const Value& object, const char* component, const char* name, std::uint32_t& field) {
    const Value* value = JsonFile::member(object, name);
    if (!value) return;
    if (value->IsInt()) {
        field = static_cast<std::uint32_t>(value->GetInt());
    } else if (value->IsUint()) {
        field = value->GetUint();
    } else {
        skipped(component, name, "a 32-bit integer");
    }
}

// True only for the literal true; any other value present reads false.
void readBool(const Value& object, const char* name, bool& field) {
    if (const Value* value = JsonFile::member(object, name)) field = value->IsTrue();
}

// Strings end at their first NUL character.
void readString(const Value& object, const char* component, const char* name, std::string& field) {
    const Value* value = JsonFile::member(object, name);
    if (!value) return;
    if (!value->IsString()) return skipped(component, name, "a string");
    field = value->GetString();
}

// An array of exactly `count` numbers into out[0 .. count-1].
bool numbersOf(const Value& value, unsigned count, float* out) {
    if (!value.IsArray() || value.Size() != count) return false;
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        if (!value[i].IsNumber()) return false;
    }
    for (rapidjson::SizeType i = 0; i < count; ++i) out[i] = JsonFile::toFloat(value[i].GetDouble());
    return true;
}

void readPair(const Value& object, const char* component, const char* name, Vector2D& field) {
    const Value* value = JsonFile::member(object, name);
    if (!value) return;
    float xy[2];
    if (!numbersOf(*value, 2, xy)) return skipped(component, name, "an array of two numbers");
    field = Vector2D(xy[0], xy[1]);
}

void readTriple(const Value& object, const char* component, const char* name, Vec3& field) {
    const Value* value = JsonFile::member(object, name);
    if (!value) return;
    float rgb[3];
    if (!numbersOf(*value, 3, rgb)) return skipped(component, name, "an array of three numbers");
    field = Vec3(rgb[0], rgb[1], rgb[2]);
}

// The component object under `key`, or nullptr when absent. A value that is
// not an object is reported and the component left out.
const Value* componentObject(const Value& components, const char* key) {
    const Value* value = JsonFile::member(components, key);
    if (value && !value->IsObject()) {
        std::string line = "Entity file";
        if (!gReading.empty()) line += " " + gReading;
        AssetLog::error(line + ": component \"" + key + "\" is not an object; it is left out");
        return nullptr;
    }
    return value;
}

void readDefault(const Value& c, Entity e) {
    Default d;
    readString(c, "default", "mName", d.mName);
    readInteger(c, "default", "mLayer", d.mLayer);
    readInteger(c, "default", "mLayerGroup", d.mLayerGroup);
    readBool(c, "isActive", d.isActive);
    readBool(c, "isPrefab", d.isPrefab);
    readBool(c, "isMaster", d.isMaster);
    readString(c, "default", "mMaster", d.mMaster);
    ECS.addComponent(e, d);
}

void readTransform(const Value& c, Entity e) {
    Transform t;
    readPair(c, "transform", "mPosition", t.mPosition);
    readPair(c, "transform", "mScale", t.mScale);
    readNumber(c, "transform", "mRotation", t.mRotation);
    readNumber(c, "transform", "mRotationRate", t.mRotationRate);
    readNumber(c, "transform", "mAddRotation", t.mAddRotation);
    ECS.addComponent(e, t);
}

void readCrop(const Value& c, Entity e) {
    Crop crop;
    readNumber(c, "crop", "mCropValue", crop.mCropValue);
    readNumber(c, "crop", "mStartAngle", crop.mStartAngle);
    readNumber(c, "crop", "mEndAngle", crop.mEndAngle);
    readBool(c, "isRadial", crop.isRadial);
    ECS.addComponent(e, crop);
}

// Looks up the asset key a Render member names. Keys the asset lists do not
// name give nothing; they are not added to the lists, so a later load of that
// key still happens.
template <typename Table, typename Out>
void readAssetKey(const Value& c, const char* member, const Table& table, Out& out) {
    if (!JsonFile::member(c, member)) return;
    std::string key;
    readString(c, "render", member, key);
    const auto found = table.find(key);
    if (JsonFile::stringMember(c, member) && found != table.end()) out = found->second;
}

void readRender(const Value& c, Entity e) {
    Render r;
    readTriple(c, "render", "mColor", r.mColor);
    readAssetKey(c, "mTexture", AssetManagerSys::TextureList(), r.mTexture);
    readAssetKey(c, "mMesh", AssetManagerSys::MeshList(), r.mMesh);
    readNumber(c, "render", "mAlpha", r.mAlpha);
    ECS.addComponent(e, r);
}

void readCollision(const Value& c, Entity e) {
    Collision box;
    readNumber(c, "collision", "mCollisionWidth", box.mCollisionWidth);
    readNumber(c, "collision", "mCollisionHeight", box.mCollisionHeight);
    readNumber(c, "collision", "mCollisionCenterX", box.mCollisionCenterX);
    readNumber(c, "collision", "mCollisionCenterY", box.mCollisionCenterY);
    ECS.addComponent(e, box);
}

void readMotion(const Value& c, Entity e) {
    Motion m;
    readPair(c, "motion", "mVelocity", m.mVelocity);
    float magnitude = 0.0f;
    if (JsonFile::member(c, "mMagnitude")) {
        readNumber(c, "motion", "mMagnitude", magnitude);
        m.mMagnitude = Vector2D(magnitude, magnitude);
    }
    readNumber(c, "motion", "mMass", m.mMass);
    ECS.addComponent(e, m);
}

void readLogic(const Value& c, Entity e) {
    Logic logic;
    logic.mOwner = e;
    if (const Value* flags = JsonFile::member(c, "mTypeFlag")) {
        if (!flags->IsArray()) {
            skipped("logic", "mTypeFlag", "an array of flag names");
        } else {
            // Names the flag table does not hold add nothing.
            for (const Value& name : flags->GetArray()) {
                if (!name.IsString()) continue;
                const auto bit = TypeFlagNames.find(name.GetString());
                if (bit != TypeFlagNames.end()) logic.mTypeFlag |= bit->second;
            }
        }
    }
    if (const Value* handlers = JsonFile::member(c, "mSpecificHandler")) {
        if (!handlers->IsObject()) {
            skipped("logic", "mSpecificHandler", "an object of handler names");
        } else {
            // A key given twice keeps the later handler.
            for (const auto& handler : handlers->GetObject()) {
                if (handler.value.IsString()) logic.mSpecificHandler[handler.name.GetString()] = handler.value.GetString();
            }
        }
    }
    readString(c, "logic", "mScriptName", logic.mScriptName);
    ECS.addComponent(e, logic);

    // The script first, then the subscriptions.
    // A plug-in's create may add records, so the Logic is looked up again.
    const std::string module = logic.mScriptName;
    if (BaseScript* script = makeScript(module, e)) ECS.getComponent<Logic>(e).mScript = script;
    ECS.getComponent<Logic>(e).Subscribe();
}

void readAnimation(const Value& c, Entity e) {
    Animation a;
    readNumber(c, "animation", "mMaxX", a.mMaxX);
    readNumber(c, "animation", "mMaxY", a.mMaxY);
    const Value* start = JsonFile::stringMember(c, "default");
    readString(c, "animation", "default", a.mDefaultName);
    if (const Value* list = JsonFile::member(c, "mAnimationList")) {
        if (!list->IsArray()) {
            skipped("animation", "mAnimationList", "an array");
        } else {
            for (const Value& item : list->GetArray()) {
                if (!item.IsObject()) {
                    skipped("animation", "mAnimationList", "an array of objects (an element)");
                    continue;
                }
                AnimationEntry entry;
                readString(item, "animation", "mName", entry.mName);
                readNumber(item, "animation", "mStartX", entry.mStartX);
                readNumber(item, "animation", "mEndX", entry.mEndX);
                readNumber(item, "animation", "mY", entry.mY);
                readNumber(item, "animation", "mFramesPerSecond", entry.mFramesPerSecond);
                a.mAnimationList.push_back(std::move(entry));
            }
        }
    }
    ECS.addComponent(e, a);

    // Start on "default" when given, else on the first animation.
    Animation& stored = ECS.getComponent<Animation>(e);
    if (start) {
        stored.ChangeAnimation(stored.mDefaultName);
    } else if (!stored.mAnimationList.empty()) {
        stored.ChangeAnimation(stored.mAnimationList.front().mName);
    }
}

void readSound(const Value& c, Entity e) {
    Sound s;
    const Value* list = JsonFile::member(c, "mSoundList");
    if (list && !list->IsArray()) skipped("sound", "mSoundList", "an array");
    if (list && list->IsArray()) {
        for (const Value& item : list->GetArray()) {
            const Value* trigger = JsonFile::stringMember(item, "mTrigger");
            const Value* name = JsonFile::stringMember(item, "mName");
            if (!trigger || !name) {
                skipped("sound", "mSoundList", "a list of entries with string \"mTrigger\" and \"mName\" (an entry)");
                continue;
            }
            SoundEntry entry;
            entry.mName = name->GetString();
            entry.mVolume = 1.0f;
            readBool(item, "mIsLooping", entry.mIsLooping);
            readBool(item, "mPlayOnce", entry.mPlayOnce);
            readNumber(item, "sound", "mLoopTime", entry.mLoopTime);
            readNumber(item, "sound", "mVolume", entry.mVolume);
            // A trigger given twice keeps the later entry.
            s.mSoundList[trigger->GetString()] = entry;
        }
    }
    ECS.addComponent(e, s);
}

void readGlow(const Value& c, Entity e) {
    Glow g;
    readTriple(c, "glow", "mColour", g.mColour);
    readNumber(c, "glow", "mSize", g.mSize);
    readBool(c, "mIsOn", g.mIsOn);
    ECS.addComponent(e, g);
}

void readComponents(const Value& components, Entity e) {
    using Reader = void (*)(const Value&, Entity);
    static const std::pair<const char*, Reader> kOrder[] = {
        {"default", readDefault},     {"transform", readTransform}, {"crop", readCrop},
        {"render", readRender},       {"collision", readCollision}, {"motion", readMotion},
        {"logic", readLogic},         {"animation", readAnimation}, {"sound", readSound},
        {"glow", readGlow},
    };
    for (const auto& [key, read] : kOrder) {
        if (const Value* c = componentObject(components, key)) read(*c, e);
    }
}

// Why a document stopped early.
bool gStoreFull = false;

// Reads one document; `created` counts the entities it made. The id of the
// last one, or 0.
int readDocument(const Value& document, int& created) {
    created = 0;
    const Value* entities = JsonFile::member(document, "entity");
    if (!entities || !entities->IsArray()) {
        std::cerr << "Invalid JSON format: missing 'entity' array." << std::endl;
        return 0;
    }
    Entity last = 0;
    for (const Value& object : entities->GetArray()) {
        const Entity e = ECS.createEntity();
        if (e == NO_ENTITY) {
            gStoreFull = true;
            AssetLog::error("Entity file" + (gReading.empty() ? std::string() : " " + gReading) +
                            ": no free entity id is left (at most " + std::to_string(MAX_ENTITIES) +
                            " entities); the remaining entities are not created");
            break;
        }
        ++created;
        last = e;
        const Value* components = JsonFile::member(object, "component");
        if (!components) continue;
        if (!components->IsObject()) {
            AssetLog::error("Entity file" + (gReading.empty() ? std::string() : " " + gReading) +
                            ": \"component\" is not an object; the entity has no components");
            continue;
        }
        readComponents(*components, e);
    }
    return static_cast<int>(last);
}

// Restores the reporting name when a read ends, however it ends.
struct ReadingFile {
    explicit ReadingFile(const std::string& path) {
        gReading = path;
        gStoreFull = false;
    }
    ~ReadingFile() { gReading.clear(); }
    ReadingFile(const ReadingFile&) = delete;
    ReadingFile& operator=(const ReadingFile&) = delete;
};

}  // namespace

int SerializationECS::ReadEntity(const rapidjson::Value& document) {
    int created = 0;
    return readDocument(document, created);
}

int SerializationECS::loadEntity(const std::string& path, bool isArray) {
    std::string text;
    if (!JsonFile::readText(path, text)) {
        std::cerr << "Failed to open the file for loading: " << path << std::endl;
        return 0;
    }
    rapidjson::Document document;
    if (!JsonFile::parse(text, document)) {
        std::cerr << "Failed to parse the JSON content from: " << path << "\n"
                  << static_cast<int>(document.GetParseError()) << std::endl;
        return 0;
    }
    const ReadingFile reading(path);
    if (!isArray) return ReadEntity(document);
    if (!document.IsArray()) {
        std::cerr << "Invalid JSON format: expected an array of entities." << std::endl;
        return 0;
    }
    int documents = 0;
    for (const Value& element : document.GetArray()) {
        int created = 0;
        readDocument(element, created);
        if (created > 0) ++documents;
        if (gStoreFull) break;
    }
    return documents;
}
