#pragma once

#include <string>

#include "core/api/export.h"
#include "core/config/serialization.h"

// The engine's start-up settings, read once from the configuration file.
class OMBRELUNE_API configurationFile : public Serialization {
public:
    static configurationFile& getInstance();

    rapidjson::Value serialize(rapidjson::Document::AllocatorType& allocator) const override;
    int deserialize(const rapidjson::Value& value) override;

    int width = 0;
    int height = 0;
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;
    float cellSize = 0.0f;     // width / cellWidth: one grid cell in pixels
    float aspectRatio = 0.0f;  // width / height
    float defaultVol = 0.0f;
    int fps = 0;
    std::string customCursor;
    int customCursorX = 0;
    int customCursorY = 0;
};
