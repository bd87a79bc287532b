#pragma once

#include <string>

#include "core/api/export.h"
#include "core/config/serialization.h"

// One line of a dialogue: who speaks, what is said, the two characters and
// the background shown, and which side speaks.
class OMBRELUNE_API DialogueNode : public Serialization {
public:
    std::string name;
    std::string line;
    std::string leftChar;
    std::string rightChar;
    std::string background;
    bool speaking = false;  // false: the left character speaks; true: the right

    // An object with "name", "line", "leftChar", "rightChar", "background" and
    // "speaking" ("right" or "left").
    rapidjson::Value serialize(rapidjson::Document::AllocatorType& allocator) const override;
    // Takes an object whose six members are all strings; "speaking" is the
    // left side only when it is exactly "left". Anything else returns 0 and
    // leaves the node as it was.
    int deserialize(const rapidjson::Value& value) override;
};
