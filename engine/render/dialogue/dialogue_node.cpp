/*
 * Writes a dialogue line as a JSON object of six strings and reads one back. Reading checks every
 * member before it assigns any, so a rejected object leaves the node unchanged.
 */
#include "render/dialogue/dialogue_node.h"

namespace {

// The members deserialize requires, all as strings.
const char* const kMembers[] = {"name", "line", "leftChar", "rightChar", "background", "speaking"};

// A JSON string up to its first NUL character.
std::string text(const rapidjson::Value& value) { return std::string(value.GetString()); }

rapidjson::Value jsonString(const std::string& s, rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value value;
    // Given with an explicit length, so the allocator keeps its own copy of the characters.
    value.SetString(s.c_str(), static_cast<rapidjson::SizeType>(s.size()), allocator);
    return value;
}

}  // namespace

rapidjson::Value DialogueNode::serialize(rapidjson::Document::AllocatorType& allocator) const {
    rapidjson::Value object(rapidjson::kObjectType);
    object.AddMember("name", jsonString(name, allocator), allocator);
    object.AddMember("line", jsonString(line, allocator), allocator);
    object.AddMember("leftChar", jsonString(leftChar, allocator), allocator);
    object.AddMember("rightChar", jsonString(rightChar, allocator), allocator);
    object.AddMember("background", jsonString(background, allocator), allocator);
    // The bool is written as a word, and deserialize maps "left" back to false.
    object.AddMember("speaking", rapidjson::Value(speaking ? "right" : "left", allocator), allocator);
    return object;
}

int DialogueNode::deserialize(const rapidjson::Value& value) {
    if (!value.IsObject()) {
        return 0;
    }
    // All six members are validated before any field changes, so a failure partway leaves no
    // half-read node.
    for (const char* member : kMembers) {
        auto it = value.FindMember(member);
        if (it == value.MemberEnd() || !it->value.IsString()) {
            return 0;
        }
    }
    name = text(value["name"]);
    line = text(value["line"]);
    leftChar = text(value["leftChar"]);
    rightChar = text(value["rightChar"]);
    background = text(value["background"]);
    speaking = text(value["speaking"]) != "left";
    return 1;
}
