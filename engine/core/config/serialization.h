#pragma once

#include <string>

#include <rapidjson/document.h>

#include "core/api/export.h"

// Base of the engine's JSON-backed objects. loadFile and saveFile work on the
// object passed to them (callers pass the same object they call on).
class OMBRELUNE_API Serialization {
public:
    virtual ~Serialization() = default;
    virtual rapidjson::Value serialize(rapidjson::Document::AllocatorType& allocator) const;
    // 1 when the value was taken, 0 when not.
    virtual int deserialize(const rapidjson::Value& value);
    virtual void saveFile(Serialization& source, const std::string& path);
    virtual int loadFile(Serialization& target, const std::string& path);
};
