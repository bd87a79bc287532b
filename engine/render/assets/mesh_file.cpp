/*
 * Turns a parsed mesh file's "triNum" array into triangles of twelve floats. A missing array is
 * reported and gives no triangles. Malformed elements are counted and reported once per file.
 */
#include "render/assets/mesh_file.h"

#include "render/assets/asset_log.h"
#include "core/config/json_file.h"

namespace MeshFile {

std::vector<Triangle> readTriangles(const rapidjson::Value& root, const std::string& name) {
    const rapidjson::Value* list = JsonFile::member(root, "triNum");
    if (!list || !list->IsArray()) {
        AssetLog::error("Mesh file " + name + " has no \"triNum\" array; the mesh is empty");
        return {};
    }
    const rapidjson::Value& elements = *list;
    // Sized to the element count first, so a skipped element keeps its index and stays all zeros
    // from Triangle's value-initialised array.
    std::vector<Triangle> triangles(elements.Size());
    std::size_t malformed = 0;
    for (rapidjson::SizeType i = 0; i < elements.Size(); ++i) {
        const rapidjson::Value& element = elements[i];
        // Longer arrays are accepted; only their first twelve numbers are read.
        bool usable = element.IsArray() && element.Size() >= 12;
        for (rapidjson::SizeType k = 0; usable && k < 12; ++k) usable = element[k].IsNumber();
        if (!usable) {
            ++malformed;
            continue;
        }
        for (rapidjson::SizeType k = 0; k < 12; ++k) triangles[i].values[k] = JsonFile::toFloat(element[k].GetDouble());
    }
    if (malformed != 0) {
        AssetLog::error("Mesh file " + name + ": " + std::to_string(malformed) +
                        " triangle(s) are not arrays of twelve numbers and stay at zero");
    }
    return triangles;
}

}  // namespace MeshFile
