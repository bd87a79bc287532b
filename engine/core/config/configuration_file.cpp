/*
 * Fills the singleton's settings from a JSON object and derives the grid cell size and aspect
 * ratio from them. Each reader leaves its field unchanged when the key is missing or has the wrong
 * type, so absent keys keep their earlier values. The derived values are computed last, after
 * every field has been read, and serialising writes only width and height.
 */
#include "core/config/configuration_file.h"

#include <cfloat>
#include <cmath>
#include <iostream>

namespace {

// IsInt holds only for integers that fit an int, so 1920.0 or a value beyond the int range leaves
// the field as it was.
void readInt(const rapidjson::Value& root, const char* key, int& field) {
    auto it = root.FindMember(key);
    if (it != root.MemberEnd() && it->value.IsInt()) {
        field = it->value.GetInt();
    }
}

// A float field takes a double within the float range or an int.
void readFloat(const rapidjson::Value& root, const char* key, float& field) {
    auto it = root.FindMember(key);
    if (it == root.MemberEnd()) {
        return;
    }
    const rapidjson::Value& v = it->value;
    // An integer too large for int is neither IsInt nor IsDouble and is skipped, and 1e39 is a
    // double beyond FLT_MAX, so it also leaves the field unchanged.
    if (v.IsInt()) {
        field = static_cast<float>(v.GetInt());
    } else if (v.IsDouble()) {
        double d = v.GetDouble();
        if (d >= -static_cast<double>(FLT_MAX) && d <= static_cast<double>(FLT_MAX)) {
            field = static_cast<float>(d);
        }
    }
}

// Divides, reporting a zero divisor and answering 0 so no inf or NaN spreads
// into the cell size, the projection or the mouse scaling.
float safeRatio(float numerator, float denominator, const char* what) {
    if (denominator == 0.0f) {
        std::cerr << "Configuration: " << what << " is zero, using 0 for the derived value" << "\n";
        return 0.0f;
    }
    float r = numerator / denominator;
    // A finite divisor can still overflow the quotient, e.g. 3e38 / 0.5, which gives infinity and
    // is turned into 0.
    return std::isfinite(r) ? r : 0.0f;
}

}  // namespace

configurationFile& configurationFile::getInstance() {
    static configurationFile instance;
    return instance;
}

rapidjson::Value configurationFile::serialize(rapidjson::Document::AllocatorType& allocator) const {
    rapidjson::Value obj(rapidjson::kObjectType);
    obj.AddMember("width", width, allocator);
    obj.AddMember("height", height, allocator);
    return obj;
}

int configurationFile::deserialize(const rapidjson::Value& value) {
    if (!value.IsObject()) {
        return 0;
    }
    readInt(value, "width", width);
    readInt(value, "height", height);
    readFloat(value, "cellWidth", cellWidth);
    readFloat(value, "cellHeight", cellHeight);
    readFloat(value, "defaultVol", defaultVol);
    readInt(value, "fps", fps);
    auto cursor = value.FindMember("customCursor");
    if (cursor != value.MemberEnd() && cursor->value.IsString()) {
        customCursor.assign(cursor->value.GetString(), cursor->value.GetStringLength());
    }
    readInt(value, "customCursorX", customCursorX);
    readInt(value, "customCursorY", customCursorY);

    // A zero width is only reported, not rejected. With width 1920, height 1080 and cellWidth 16,
    // the lines below give cellSize 120 and aspectRatio about 1.78.
    if (width == 0) {
        std::cerr << "Configuration: width is zero" << "\n";
    }
    cellSize = safeRatio(static_cast<float>(width), cellWidth, "cellWidth");
    aspectRatio = safeRatio(static_cast<float>(width), static_cast<float>(height), "height");
    return 1;
}
