// libFuzzer target: the asset list reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "render/assets/asset_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AssetPaths paths;
    AssetList::parse(reinterpret_cast<const char*>(data), size, "fuzz", paths);
    return 0;
}
