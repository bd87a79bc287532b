// libFuzzer target: the scene list reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "render/assets/scene_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScenePathTable table;
    SceneList::parse(reinterpret_cast<const char*>(data), size, "fuzz", table);
    // A second read of the same text on top of the first.
    SceneList::parse(reinterpret_cast<const char*>(data), size, "fuzz", table);
    return 0;
}
