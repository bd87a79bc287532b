// libFuzzer target: the entity file reader on arbitrary bytes, in both forms,
// into a real entity store that is emptied after each input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/ecs/coordinator.h"
#include "fuzz_support.h"
#include "render/serialization/serialization_ecs.h"

namespace {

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
    const std::string& input = fuzzWriteInput("entity", data, size);
    SerializationECS::loadEntity(input, true);
    ECS.clearAllEntities();
    SerializationECS::loadEntity(input, false);
    ECS.clearAllEntities();
    fuzzResetMessages();
    return 0;
}
