#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// Interleaved 16-bit samples of a sine tone, `amplitude` from 0 to 1.
std::vector<std::int16_t> sineSamples(double seconds, double hz, double amplitude, int sampleRate = 44100,
                                      int channels = 1);

// The bytes of a 16-bit PCM WAV file holding `samples` (interleaved).
std::string wavBytes(const std::vector<std::int16_t>& samples, int channels = 1, int sampleRate = 44100);

// Writes a 16-bit PCM WAV file.
void writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, int channels = 1,
              int sampleRate = 44100);

// Writes a mono sine tone of the given length as a WAV file.
void writeToneWav(const std::filesystem::path& path, double seconds, double hz = 440.0, double amplitude = 0.5,
                  int sampleRate = 44100);

// A WAV file read back as 32-bit floats (libsndfile converts any encoding).
struct FloatWav {
    std::vector<float> samples;  // interleaved
    int channels = 0;
    int sampleRate = 0;
};
bool readWavAsFloat(const std::filesystem::path& path, FloatWav& out);

}  // namespace testsupport
