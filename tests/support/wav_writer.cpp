/*
 * Builds 16-bit PCM WAV data in memory for tests and reads any WAV back as floats. sineSamples
 * makes the samples, wavBytes wraps them in a 44-byte RIFF header, writeWav and writeToneWav write
 * that to disk, and readWavAsFloat decodes through libsndfile.
 */
#include "support/wav_writer.h"

#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <numbers>

namespace testsupport {

namespace {

// Low byte first, as WAV fields are little-endian.
void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<std::int16_t> sineSamples(double seconds, double hz, double amplitude, int sampleRate, int channels) {
    // Frames are rounded: 0.5 s at 44100 Hz gives 22050 frames.
    const auto frames = static_cast<std::size_t>(std::llround(seconds * sampleRate));
    std::vector<std::int16_t> samples;
    samples.reserve(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / sampleRate);
        // Every channel gets the same value; amplitude 1 maps to 32767.
        for (int c = 0; c < channels; ++c) samples.push_back(static_cast<std::int16_t>(std::lround(v * 32767.0)));
    }
    return samples;
}

std::string wavBytes(const std::vector<std::int16_t>& samples, int channels, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out += "RIFF";
    // Counts the 36 header bytes after this field plus the data, e.g. 100 samples give 236.
    put32(out, 36 + dataBytes);
    out += "WAVE";
    out += "fmt ";
    put32(out, 16);
    put16(out, 1);  // integer PCM
    put16(out, static_cast<std::uint16_t>(channels));
    put32(out, static_cast<std::uint32_t>(sampleRate));
    // Byte rate: 44100 Hz mono gives 88200; the next field is bytes per frame.
    put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

void writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, int channels,
              int sampleRate) {
    std::ofstream(path, std::ios::binary) << wavBytes(samples, channels, sampleRate);
}

void writeToneWav(const std::filesystem::path& path, double seconds, double hz, double amplitude, int sampleRate) {
    writeWav(path, sineSamples(seconds, hz, amplitude, sampleRate), 1, sampleRate);
}

bool readWavAsFloat(const std::filesystem::path& path, FloatWav& out) {
    out = FloatWav{};
    SF_INFO info{};
    SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
    if (!file) return false;
    out.channels = info.channels;
    out.sampleRate = info.samplerate;
    out.samples.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    const sf_count_t got = sf_readf_float(file, out.samples.data(), info.frames);
    // Trims to the frames actually read, in case the read stops short.
    out.samples.resize(static_cast<std::size_t>(got) * static_cast<std::size_t>(info.channels));
    sf_close(file);
    return true;
}

}  // namespace testsupport
