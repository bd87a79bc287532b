// libFuzzer target: the plug-ins' minigame tuning reader on arbitrary bytes,
// every section read with keys of both kinds, and the task list.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz_support.h"

#include "shared/tuning_reader.h"

namespace {

volatile float sink = 0.0f;

const std::string& inputPath() {
    static const std::string path = fuzzInputPath("tuning");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(inputPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    float speed = 0.0f;
    float width = 0.1f;
    int limit = 0;
    int count = 0;
    for (const char* section : {"chopping", "boiling", "frying", "fixing"}) {
        Tuning::ReadKeysFrom(inputPath(), section,
                             {Tuning::number("SliderIncrementSpd", speed), Tuning::number("minibar_width", width),
                              Tuning::number("qelMeterMaxTime", speed), Tuning::integer("TimeLimit", limit),
                              Tuning::integer("numOfHeat", count), Tuning::integer("fixingMaxNum1", count)});
    }
    const auto tasks = Tuning::ReadTasksFrom(inputPath());
    sink = speed + width + static_cast<float>(limit + count) + static_cast<float>(tasks.size());
    return 0;
}
