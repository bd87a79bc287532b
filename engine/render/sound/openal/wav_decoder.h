#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/sound/openal/audio_types.h"

namespace Audio {

// Interleaved 16-bit PCM, as handed to the output library.
struct PcmData {
    std::vector<std::int16_t> samples;
    int channels = 0;
    int sampleRate = 0;
    std::int64_t frames = 0;
};

// Decodes a whole WAV file. On failure `out` is left empty and `detail` says
// why, in a few words fit for a log line.
Result decodeWav(const std::string& path, PcmData& out, std::string& detail);

}  // namespace Audio
