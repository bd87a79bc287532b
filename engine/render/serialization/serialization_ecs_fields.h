#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <rapidjson/document.h>

#include "core/ecs/components/components.h"
#include "core/config/json_file.h"

// What an entity file holds of each component: one table per component
// listing its members as (JSON key, member or accessor), the member's type
// choosing how it is read and written. The entity reader and writer both
// walk these tables, so a member is named once and the two cannot drift
// apart. Members are written in table order and read in table order.
namespace EntityFields {

using rapidjson::Value;
using Allocator = rapidjson::Document::AllocatorType;

// Where the reader reports a member it cannot use ("... is not <wanted>;
// it is ignored"); the member keeps the value it had.
struct Report {
    const char* component;
    void (*skipped)(const char* component, const char* member, const char* wanted);
    void operator()(const char* member, const char* wanted) const { skipped(component, member, wanted); }
};

// A member that is not one plain value: its own reader and writer. The
// reader gets the whole component object and is only called when the key
// is present; the writer adds the member (or leaves it out).
template <typename T>
struct Accessor {
    void (*read)(const Value& object, const char* key, T& record, const Report& report);
    void (*write)(const T& record, const char* key, Value& object, Allocator& allocator);
};

// Plain kinds: a number (float), a 32-bit integer, a flag (true only for the
// literal true), a string, two numbers, three numbers.
template <typename T>
using Member = std::variant<float T::*, std::uint32_t T::*, bool T::*, std::string T::*, Vector2D T::*, Vec3 T::*,
                            Accessor<T>>;

template <typename T>
struct Field {
    const char* key;
    Member<T> member;
};

template <typename T>
using Table = std::vector<Field<T>>;

extern const Table<Default> kDefault;
extern const Table<Transform> kTransform;
extern const Table<Crop> kCrop;
extern const Table<Render> kRender;
extern const Table<Collision> kCollision;
extern const Table<Motion> kMotion;
extern const Table<Logic> kLogic;
extern const Table<Animation> kAnimation;
extern const Table<AnimationEntry> kAnimationEntry;
extern const Table<Sound> kSound;
extern const Table<SoundEntry> kSoundEntry;
extern const Table<Glow> kGlow;

// The plain kinds. Each reader leaves the field untouched when the key is
// absent and reports a value of the wrong kind.
void read(const Value& object, const char* key, float& field, const Report& report);
// Negative integers wrap as a 32-bit signed value would.
void read(const Value& object, const char* key, std::uint32_t& field, const Report& report);
void read(const Value& object, const char* key, bool& field, const Report& report);
// Strings end at their first NUL character.
void read(const Value& object, const char* key, std::string& field, const Report& report);
void read(const Value& object, const char* key, Vector2D& field, const Report& report);
void read(const Value& object, const char* key, Vec3& field, const Report& report);

// Floats are written widened to double.
Value write(float value, Allocator& allocator);
Value write(std::uint32_t value, Allocator& allocator);
Value write(bool value, Allocator& allocator);
Value write(const std::string& value, Allocator& allocator);
Value write(const Vector2D& value, Allocator& allocator);
Value write(const Vec3& value, Allocator& allocator);

// Reads every member of the table present in the object into the record.
template <typename T>
void readFields(const Value& object, const Table<T>& table, T& record, const Report& report) {
    for (const Field<T>& field : table) {
        std::visit(
            [&](const auto& member) {
                if constexpr (std::is_same_v<std::decay_t<decltype(member)>, Accessor<T>>) {
                    if (JsonFile::member(object, field.key)) member.read(object, field.key, record, report);
                } else {
                    read(object, field.key, record.*member, report);
                }
            },
            field.member);
    }
}

// Adds the table's members of the record to the object, in table order.
template <typename T>
void writeFieldsInto(const T& record, const Table<T>& table, Value& object, Allocator& allocator) {
    for (const Field<T>& field : table) {
        std::visit(
            [&](const auto& member) {
                if constexpr (std::is_same_v<std::decay_t<decltype(member)>, Accessor<T>>) {
                    member.write(record, field.key, object, allocator);
                } else {
                    object.AddMember(rapidjson::StringRef(field.key), write(record.*member, allocator), allocator);
                }
            },
            field.member);
    }
}

// The record as an object of the table's members.
template <typename T>
Value writeFields(const T& record, const Table<T>& table, Allocator& allocator) {
    Value object(rapidjson::kObjectType);
    writeFieldsInto(record, table, object, allocator);
    return object;
}

}  // namespace EntityFields
