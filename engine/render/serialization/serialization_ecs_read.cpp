// Reading entity files into the entity store.
#include <iostream>
#include <string>
#include <utility>

#include "core/ecs/coordinator.h"
#include "core/ecs/ecs_hooks.h"
#include "render/assets/asset_log.h"
#include "render/assets/asset_manager_sys.h"
#include "core/config/json_file.h"
#include "render/serialization/serialization_ecs.h"
#include "render/serialization/animation_sheet.h"
#include "render/serialization/serialization_ecs_fields.h"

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

// One line for an asset key that the loaded asset lists lack, naming the
// key, the entity (its id, and its name when it has one) and the file. The
// record keeps what the reader gives it without the member, so an entity
// with an unknown texture or mesh does not draw and one with an unknown
// script has none; the line tells the author why.
void missingAsset(const char* kind, const std::string& key, Entity e) {
    std::string line = "Entity file";
    if (!gReading.empty()) line += " " + gReading;
    line += ": entity " + std::to_string(e);
    if (ECS.checkCompExist<Default>(e) && !ECS.getComponent<Default>(e).mName.empty()) {
        line += " (\"" + ECS.getComponent<Default>(e).mName + "\")";
    }
    line += " names " + std::string(kind) + " \"" + key + "\", which the loaded asset lists lack";
    AssetLog::error(line);
}

// The key a member names when it is a string the list lacks.
template <typename List>
const char* unknownKey(const Value& c, const char* member, const List& list) {
    const Value* value = JsonFile::stringMember(c, member);
    return value && !list.count(value->GetString()) ? value->GetString() : nullptr;
}

// The report of the members of one component.
EntityFields::Report reportFor(const char* component) { return EntityFields::Report{component, skipped}; }

// A record of the component read from its table, added to the entity.
template <typename T>
T& readRecord(const Value& c, Entity e, const char* component, const EntityFields::Table<T>& table, T record = T{}) {
    EntityFields::readFields(c, table, record, reportFor(component));
    ECS.addComponent(e, std::move(record));
    return ECS.getComponent<T>(e);
}

void readDefault(const Value& c, Entity e) { readRecord(c, e, "default", EntityFields::kDefault); }
void readTransform(const Value& c, Entity e) { readRecord(c, e, "transform", EntityFields::kTransform); }
void readCrop(const Value& c, Entity e) { readRecord(c, e, "crop", EntityFields::kCrop); }
void readRender(const Value& c, Entity e) {
    readRecord(c, e, "render", EntityFields::kRender);
    if (const char* key = unknownKey(c, "mTexture", AssetManagerSys::TextureList())) missingAsset("texture", key, e);
    if (const char* key = unknownKey(c, "mMesh", AssetManagerSys::MeshList())) missingAsset("mesh", key, e);
}

void readCollision(const Value& c, Entity e) { readRecord(c, e, "collision", EntityFields::kCollision); }
void readMotion(const Value& c, Entity e) { readRecord(c, e, "motion", EntityFields::kMotion); }
void readSound(const Value& c, Entity e) { readRecord(c, e, "sound", EntityFields::kSound); }
void readGlow(const Value& c, Entity e) { readRecord(c, e, "glow", EntityFields::kGlow); }

// The script first, then the subscriptions.
void readLogic(const Value& c, Entity e) {
    Logic logic;
    logic.mOwner = e;
    const std::string module = readRecord(c, e, "logic", EntityFields::kLogic, std::move(logic)).mScriptName;
    // A plug-in's create may add records, so the Logic is looked up again.
    if (BaseScript* script = makeScript(module, e)) {
        ECS.getComponent<Logic>(e).mScript = script;
    } else if (!module.empty() && !AssetManagerSys::ScriptPath().count(module)) {
        // A module loaded by other means than the asset list is no fault.
        missingAsset("script", module, e);
    }
    ECS.getComponent<Logic>(e).Subscribe();
}

// Fitted to its sheet, then started on "default" when given, else on the
// first animation.
void readAnimation(const Value& c, Entity e) {
    Animation& stored = readRecord(c, e, "animation", EntityFields::kAnimation);
    AnimationSheet::Fit(stored, [e](const std::string& problem) {
        std::string line = "Entity file";
        if (!gReading.empty()) line += " " + gReading;
        AssetLog::error(line + ": entity " + std::to_string(e) + ": " + problem);
    });
    if (JsonFile::stringMember(c, "default")) {
        stored.ChangeAnimation(stored.mDefaultName);
    } else if (!stored.mAnimationList.empty()) {
        stored.ChangeAnimation(stored.mAnimationList.front().mName);
    }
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
