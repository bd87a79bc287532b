// libFuzzer target: the plug-ins' minigame tuning reader on arbitrary bytes,
// every section read with keys of both kinds, and the task list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"

#include "shared/tuning_reader.h"

namespace {

volatile float sink = 0.0f;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& input = fuzzWriteInput("tuning", data, size);
    float speed = 0.0f;
    float width = 0.1f;
    int limit = 0;
    int count = 0;
    for (const char* section : {"chopping", "boiling", "frying", "fixing"}) {
        Tuning::ReadKeysFrom(input, section,
                             {Tuning::number("SliderIncrementSpd", speed), Tuning::number("minibar_width", width),
                              Tuning::number("qelMeterMaxTime", speed), Tuning::integer("TimeLimit", limit),
                              Tuning::integer("numOfHeat", count), Tuning::integer("fixingMaxNum1", count)});
    }
    const auto tasks = Tuning::ReadTasksFrom(input);
    // Each value on its own: the fuzzed integers may be near INT_MAX.
    sink = speed + width + static_cast<float>(limit) + static_cast<float>(count) + static_cast<float>(tasks.size());
    return 0;
}
