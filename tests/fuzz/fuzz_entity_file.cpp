// libFuzzer target: the entity file reader on arbitrary bytes, in both forms,
// into a real entity store that is emptied after each input.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "core/ecs/coordinator.h"
#include "fuzz_support.h"
#include "render/serialization/serialization_ecs.h"

namespace {

const std::string& inputPath() {
    static const std::string path = fuzzInputPath("entity");
    return path;
}

void freshStore() {
    ECS.init();
#define FUZZ_REGISTER(T) ECS.registerComponent<T>();
    OMBRELUNE_FOR_EACH_COMPONENT(FUZZ_REGISTER)
#undef FUZZ_REGISTER
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    freshStore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(inputPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    SerializationECS::loadEntity(inputPath(), true);
    ECS.clearAllEntities();
    SerializationECS::loadEntity(inputPath(), false);
    ECS.clearAllEntities();
    fuzzResetMessages();
    return 0;
}
