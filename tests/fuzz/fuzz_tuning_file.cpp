// libFuzzer target: the plug-ins' minigame tuning reader on arbitrary bytes,
// every section read with keys of both kinds, and the task list; then the
// glitch tiles placed, once with the rectangle and spacing as read and once
// with raw floats from the input (infinities and NaNs included): the
// placement must end, within libFuzzer's time-out, whatever it is given.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "fuzz_support.h"

#include "shared/script_support.h"
#include "shared/tuning_reader.h"
#include "staticmend/tile_placement.h"

// The plug-ins' draw in [0, 1), without the rest of their support code.
float ScriptSupport::unit(std::mt19937& g) { return static_cast<float>(g() >> 8) * 0x1p-24f; }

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

    TileArea area{5.0f, 11.0f, 3.5f, 5.5f, 1.0f, 0.8f};
    int tiles = 3;
    Tuning::ReadKeysFrom(input, "fixing",
                         {Tuning::number("minCoordinatePossibleX", area.minX),
                          Tuning::number("maxCoordinatePossibleX", area.maxX),
                          Tuning::number("minCoordinatePossibleY", area.minY),
                          Tuning::number("maxCoordinatePossibleY", area.maxY),
                          Tuning::number("minDistanceOverall", area.minDistanceOverall),
                          Tuning::number("minDistanceX", area.minDistanceX), Tuning::integer("fixingMaxNum1", tiles)});
    std::mt19937 g(static_cast<unsigned>(size));
    sink = static_cast<float>(placeTiles(static_cast<std::size_t>(tiles), area, g).size());
    if (size >= sizeof(float) * 6) {
        float raw[6];
        std::memcpy(raw, data, sizeof raw);
        const TileArea wild{raw[0], raw[1], raw[2], raw[3], raw[4], raw[5]};
        sink = static_cast<float>(placeTiles(static_cast<std::size_t>(data[size - 1] % 13), wild, g).size());
    }
    // Each value on its own: the fuzzed integers may be near INT_MAX.
    sink = speed + width + static_cast<float>(limit) + static_cast<float>(count) + static_cast<float>(tasks.size());
    return 0;
}
