// libFuzzer target: the mesh file reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "core/config/json_file.h"
#include "render/assets/mesh_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rapidjson::Document document;
    if (!JsonFile::parse(reinterpret_cast<const char*>(data), size, document)) return 0;
    const auto triangles = MeshFile::readTriangles(document, "fuzz");
    // Every triangle is read whole.
    volatile float sum = 0.0f;
    for (const auto& t : triangles) {
        for (const float v : t.values) sum = sum + v;
    }
    return 0;
}
