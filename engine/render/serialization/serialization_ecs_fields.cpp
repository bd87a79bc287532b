// The entity-file tables of the ten components, and how each kind of member
// is read and written.
#include "render/serialization/serialization_ecs_fields.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/flags/type_flags.h"
#include "render/assets/asset_manager_sys.h"

namespace EntityFields {

namespace {

// An array of exactly `count` numbers into out[0 .. count-1].
bool numbersOf(const Value& value, unsigned count, float* out) {
    // Every element is checked before any is converted. The callers pass 2 or 3, which the
    // three-slot scratch array holds.
    if (!value.IsArray() || value.Size() != count) return false;
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        if (!value[i].IsNumber()) return false;
    }
    // Converting into a scratch array first means that an element beyond float range partway
    // through leaves `out` wholly untouched rather than half written.
    float numbers[3];
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        numbers[i] = JsonFile::toFloat(value[i].GetDouble());
        if (!std::isfinite(numbers[i])) return false;  // beyond float range
    }
    std::copy(numbers, numbers + count, out);
    return true;
}

Value text(const std::string& s, Allocator& allocator) {
    // The length is passed explicitly and the allocator copies the bytes, so the result does not
    // depend on `s` outliving it.
    return Value(s.c_str(), static_cast<rapidjson::SizeType>(s.size()), allocator);
}

// Render: the texture and the mesh are named by their asset keys. Keys the
// asset lists do not name give nothing; they are not added to the lists, so
// a later load of that key still happens.
template <typename List, typename Out>
void readAssetKey(const Value& object, const char* key, const List& list, Out& out, const Report& report) {
    std::string name;
    read(object, key, name, report);
    const auto found = list.find(name);
    // The lookup counts only when the member is itself a string. A member of another kind, already
    // reported by read(), never selects an asset, and an unknown key leaves `out` as it was.
    if (JsonFile::stringMember(object, key) && found != list.end()) out = found->second;
}

const Accessor<Render> kTexture{
    [](const Value& o, const char* key, Render& r, const Report& report) {
        readAssetKey(o, key, AssetManagerSys::TextureList(), r.mTexture, report);
    },
    // The first key, in key order, that holds this texture.
    [](const Render& r, const char* key, Value& o, Allocator& a) {
        // When no list entry holds this texture, nothing is added and the member is absent from
        // the object.
        for (const auto& [name, texture] : AssetManagerSys::TextureList()) {
            if (texture == r.mTexture) {
                o.AddMember(rapidjson::StringRef(key), text(name, a), a);
                return;
            }
        }
    }};

const Accessor<Render> kMesh{
    [](const Value& o, const char* key, Render& r, const Report& report) {
        readAssetKey(o, key, AssetManagerSys::MeshList(), r.mMesh, report);
    },
    // The first key, in key order, that holds this very mesh.
    [](const Render& r, const char* key, Value& o, Allocator& a) {
        // A null mesh writes nothing. When no list entry holds a non-null mesh, the member is
        // likewise left out.
        if (!r.mMesh) return;
        for (const auto& [name, mesh] : AssetManagerSys::MeshList()) {
            if (mesh == r.mMesh) {
                o.AddMember(rapidjson::StringRef(key), text(name, a), a);
                return;
            }
        }
    }};

// Motion: the file holds one magnitude for both axes; x is written.
const Accessor<Motion> kMagnitude{
    [](const Value& o, const char* key, Motion& m, const Report& report) {
        // This starts at 0, so a present but non-number value (reported by read) sets both axes to
        // 0 rather than keeping the old magnitude. A value of 3 reads as (3, 3).
        float magnitude = 0.0f;
        read(o, key, magnitude, report);
        m.mMagnitude = Vector2D(magnitude, magnitude);
    },
    [](const Motion& m, const char* key, Value& o, Allocator& a) {
        // Only x is written, so a y that differs from x does not survive a save and load.
        o.AddMember(rapidjson::StringRef(key), write(m.mMagnitude.x, a), a);
    }};

// Logic: the object flags by name. Names the flag table does not hold add
// nothing.
const Accessor<Logic> kTypeFlag{
    [](const Value& o, const char* key, Logic& logic, const Report& report) {
        // This is dereferenced without a null check because readFields calls an accessor's reader
        // only when the key is present. The same holds for the other list and object readers here.
        const Value& flags = *JsonFile::member(o, key);
        if (!flags.IsArray()) return report(key, "an array of flag names");
        for (const Value& name : flags.GetArray()) {
            // Non-string elements are skipped without a report. Found bits are ORed into the
            // existing word, so flags already set stay set.
            if (!name.IsString()) continue;
            const auto bit = TypeFlagNames.find(name.GetString());
            if (bit != TypeFlagNames.end()) logic.mTypeFlag |= bit->second;
        }
    },
    [](const Logic& logic, const char* key, Value& o, Allocator& a) {
        Value flags(rapidjson::kArrayType);
        for (const std::string& name : flagWordToNames(logic.mTypeFlag)) flags.PushBack(text(name, a), a);
        o.AddMember(rapidjson::StringRef(key), flags, a);
    }};

// Logic: event key to handler name. A key given twice keeps the later
// handler; handlers are written in key order, so the same entity always
// writes the same text.
const Accessor<Logic> kSpecificHandler{
    [](const Value& o, const char* key, Logic& logic, const Report& report) {
        const Value& handlers = *JsonFile::member(o, key);
        if (!handlers.IsObject()) return report(key, "an object of handler names");
        for (const auto& handler : handlers.GetObject()) {
            // Non-string handler values are skipped without a report. An event already in
            // mSpecificHandler is overwritten.
            if (handler.value.IsString()) logic.mSpecificHandler[handler.name.GetString()] = handler.value.GetString();
        }
    },
    [](const Logic& logic, const char* key, Value& o, Allocator& a) {
        std::vector<std::pair<std::string, std::string>> handlers(logic.mSpecificHandler.begin(),
                                                                  logic.mSpecificHandler.end());
        // Pairs sort by event name first and then by handler name.
        std::sort(handlers.begin(), handlers.end());
        Value events(rapidjson::kObjectType);
        for (const auto& [event, handler] : handlers) events.AddMember(text(event, a), text(handler, a), a);
        o.AddMember(rapidjson::StringRef(key), events, a);
    }};

// Logic: the plug-in module, written only when there is one.
const Accessor<Logic> kScriptName{
    [](const Value& o, const char* key, Logic& logic, const Report& report) {
        // A non-string value is reported and leaves the previous script name.
        read(o, key, logic.mScriptName, report);
    },
    [](const Logic& logic, const char* key, Value& o, Allocator& a) {
        if (!logic.mScriptName.empty()) o.AddMember(rapidjson::StringRef(key), text(logic.mScriptName, a), a);
    }};

// Animation: the list of animations, each an object of kAnimationEntry.
const Accessor<Animation> kAnimationList{
    [](const Value& o, const char* key, Animation& anim, const Report& report) {
        const Value& list = *JsonFile::member(o, key);
        if (!list.IsArray()) return report(key, "an array");
        // Each element is read into a fresh default-constructed entry, so members it omits take
        // AnimationEntry's own defaults. Entries are appended after any the record already holds.
        for (const Value& item : list.GetArray()) {
            if (!item.IsObject()) {
                // Each bad element gives its own report and is skipped; the remaining elements
                // still load.
                report(key, "an array of objects (an element)");
                continue;
            }
            AnimationEntry entry;
            readFields(item, kAnimationEntry, entry, report);
            anim.mAnimationList.push_back(std::move(entry));
        }
    },
    [](const Animation& anim, const char* key, Value& o, Allocator& a) {
        Value list(rapidjson::kArrayType);
        for (const AnimationEntry& entry : anim.mAnimationList) list.PushBack(writeFields(entry, kAnimationEntry, a), a);
        o.AddMember(rapidjson::StringRef(key), list, a);
    }};

// Sound: the list of sounds, each {"mTrigger": trigger} followed by the
// members of kSoundEntry. An entry needs a string trigger and a string
// name; its volume is 1 unless given. A trigger given twice keeps the later
// entry.
const Accessor<Sound> kSoundList{
    [](const Value& o, const char* key, Sound& s, const Report& report) {
        const Value& list = *JsonFile::member(o, key);
        if (!list.IsArray()) return report(key, "an array");
        for (const Value& item : list.GetArray()) {
            const Value* trigger = JsonFile::stringMember(item, "mTrigger");
            // Both members must be strings before anything is read. mName is then read a second
            // time by kSoundEntry along with the other members.
            if (!trigger || !JsonFile::stringMember(item, "mName")) {
                report(key, "a list of entries with string \"mTrigger\" and \"mName\" (an entry)");
                continue;
            }
            SoundEntry entry;
            // This is set before readFields, so an entry without "mVolume", or with a non-number
            // there, keeps volume 1.
            entry.mVolume = 1.0f;
            readFields(item, kSoundEntry, entry, report);
            s.mSoundList[trigger->GetString()] = entry;
        }
    },
    [](const Sound& s, const char* key, Value& o, Allocator& a) {
        Value list(rapidjson::kArrayType);
        for (const auto& [trigger, entry] : s.mSoundList) {
            Value item(rapidjson::kObjectType);
            // "mTrigger" comes first and kSoundEntry's members follow in table order, the same
            // shape the reader takes apart.
            item.AddMember("mTrigger", text(trigger, a), a);
            writeFieldsInto(entry, kSoundEntry, item, a);
            list.PushBack(item, a);
        }
        o.AddMember(rapidjson::StringRef(key), list, a);
    }};

}  // namespace

// mLayerGroup and mLayer are the group number and list index that LayerSystem uses to place the
// entity in draw order.
const Table<Default> kDefault{
    {"mName", &Default::mName},       {"mLayer", &Default::mLayer},       {"mLayerGroup", &Default::mLayerGroup},
    {"isActive", &Default::isActive}, {"isPrefab", &Default::isPrefab}, {"isMaster", &Default::isMaster},
    {"mMaster", &Default::mMaster},
};

const Table<Transform> kTransform{
    {"mPosition", &Transform::mPosition},         {"mScale", &Transform::mScale},
    {"mRotation", &Transform::mRotation},         {"mRotationRate", &Transform::mRotationRate},
    {"mAddRotation", &Transform::mAddRotation},
};

const Table<Crop> kCrop{
    {"mCropValue", &Crop::mCropValue},
    {"mStartAngle", &Crop::mStartAngle},
    {"mEndAngle", &Crop::mEndAngle},
    {"isRadial", &Crop::isRadial},
};

// mTexture and mMesh go through accessors that store asset keys instead of the assets themselves.
const Table<Render> kRender{
    {"mColor", &Render::mColor},
    {"mAlpha", &Render::mAlpha},
    {"mTexture", kTexture},
    {"mMesh", kMesh},
};

const Table<Collision> kCollision{
    {"mCollisionWidth", &Collision::mCollisionWidth},
    {"mCollisionHeight", &Collision::mCollisionHeight},
    {"mCollisionCenterX", &Collision::mCollisionCenterX},
    {"mCollisionCenterY", &Collision::mCollisionCenterY},
};

const Table<Motion> kMotion{
    {"mVelocity", &Motion::mVelocity},
    {"mMagnitude", kMagnitude},
    {"mMass", &Motion::mMass},
};

const Table<Logic> kLogic{
    {"mTypeFlag", kTypeFlag},
    {"mSpecificHandler", kSpecificHandler},
    {"mScriptName", kScriptName},
};

// The sheet sizes are read before the list. mDefaultName uses the JSON key "default".
const Table<Animation> kAnimation{
    {"mMaxX", &Animation::mMaxX},
    {"mMaxY", &Animation::mMaxY},
    {"default", &Animation::mDefaultName},
    {"mAnimationList", kAnimationList},
};

// This table is applied to each element of mAnimationList. Values are taken as written, whole or
// fractional, with no range check here.
const Table<AnimationEntry> kAnimationEntry{
    {"mName", &AnimationEntry::mName}, {"mStartX", &AnimationEntry::mStartX},
    {"mEndX", &AnimationEntry::mEndX}, {"mY", &AnimationEntry::mY},
    {"mFramesPerSecond", &AnimationEntry::mFramesPerSecond},
};

const Table<Sound> kSound{
    {"mSoundList", kSoundList},
};

// This table is applied to each element of mSoundList after its trigger is checked and its volume
// preset to 1.
const Table<SoundEntry> kSoundEntry{
    {"mName", &SoundEntry::mName},         {"mIsLooping", &SoundEntry::mIsLooping},
    {"mPlayOnce", &SoundEntry::mPlayOnce}, {"mLoopTime", &SoundEntry::mLoopTime},
    {"mVolume", &SoundEntry::mVolume},
};

const Table<Glow> kGlow{
    {"mColour", &Glow::mColour},
    {"mSize", &Glow::mSize},
    {"mIsOn", &Glow::mIsOn},
};

void read(const Value& object, const char* key, float& field, const Report& report) {
    const Value* value = JsonFile::member(object, key);
    if (!value) return;
    // An integer JSON value counts as a number and goes through double like any other.
    if (!value->IsNumber()) return report(key, "a number");
    // Beyond float range a number would be an infinity in the record.
    const float number = JsonFile::toFloat(value->GetDouble());
    // For example, 1e39 is a finite double but becomes an infinity as a float, so it is reported
    // and the field keeps its value.
    if (!std::isfinite(number)) return report(key, "a number within float range");
    field = number;
}

void read(const Value& object, const char* key, std::uint32_t& field, const Report& report) {
    const Value* value = JsonFile::member(object, key);
    if (!value) return;
    // IsInt is tried first, so -1 stores 4294967295, and IsUint then takes 2147483648 through
    // 4294967295. Fractions, larger integers and non-numbers are reported.
    if (value->IsInt()) {
        field = static_cast<std::uint32_t>(value->GetInt());
    } else if (value->IsUint()) {
        field = value->GetUint();
    } else {
        report(key, "a 32-bit integer");
    }
}

void read(const Value& object, const char* key, bool& field, const Report&) {
    // Any value other than the literal true stores false, including 1 or "true", and nothing is
    // reported.
    if (const Value* value = JsonFile::member(object, key)) field = value->IsTrue();
}

void read(const Value& object, const char* key, std::string& field, const Report& report) {
    const Value* value = JsonFile::member(object, key);
    if (!value) return;
    if (!value->IsString()) return report(key, "a string");
    field = value->GetString();
}

void read(const Value& object, const char* key, Vector2D& field, const Report& report) {
    const Value* value = JsonFile::member(object, key);
    if (!value) return;
    float xy[2];
    // A wrong length, a non-number element and an out-of-range element each give the one report
    // and leave the field as it was.
    if (!numbersOf(*value, 2, xy)) return report(key, "an array of two numbers within float range");
    field = Vector2D(xy[0], xy[1]);
}

void read(const Value& object, const char* key, Vec3& field, const Report& report) {
    const Value* value = JsonFile::member(object, key);
    if (!value) return;
    float rgb[3];
    if (!numbersOf(*value, 3, rgb)) return report(key, "an array of three numbers within float range");
    field = Vec3(rgb[0], rgb[1], rgb[2]);
}

Value write(float value, Allocator&) { return Value(static_cast<double>(value)); }
Value write(std::uint32_t value, Allocator&) { return Value(value); }
Value write(bool value, Allocator&) { return Value(value); }
Value write(const std::string& value, Allocator& allocator) { return text(value, allocator); }

Value write(const Vector2D& value, Allocator& allocator) {
    Value array(rapidjson::kArrayType);
    // PushBack returns the array, so the calls chain. Writing x then y matches the reader's xy[0]
    // and xy[1].
    array.PushBack(write(value.x, allocator), allocator).PushBack(write(value.y, allocator), allocator);
    return array;
}

Value write(const Vec3& value, Allocator& allocator) {
    Value array(rapidjson::kArrayType);
    // The components are written as r, g and b, the same order read() uses to build a Vec3.
    array.PushBack(write(value.r, allocator), allocator)
        .PushBack(write(value.g, allocator), allocator)
        .PushBack(write(value.b, allocator), allocator);
    return array;
}

}  // namespace EntityFields
