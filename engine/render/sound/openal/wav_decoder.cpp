/*
 * Decodes a whole WAV file into interleaved 16-bit samples in two passes. First comes a chunk walk
 * of its own over the RIFF structure, which refuses files whose chunks run past the end of the
 * file. Only when that walk returns Ok does libsndfile open the file, check its type, channel
 * count, rate and length, and read every frame. Each failure, from either pass, comes back as a
 * Result with a short detail, and `out` is reset on entry and filled only on full success.
 */
#include "render/sound/openal/wav_decoder.h"

#include <sndfile.h>

#include <array>
#include <climits>
#include <cstring>
#include <fstream>

namespace Audio {

namespace {

// Little-endian: the bytes 0x10 0x00 0x00 0x00 give 16.
std::uint32_t readLe32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Walks the RIFF chunks up to the sample data. libsndfile quietly shortens a
// file whose data chunk is cut off; a sound that lost its end is refused here
// instead, so a damaged asset is noticed rather than played half.
Result checkRiff(const std::string& path, std::string& detail) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        detail = "cannot open the file";
        return Result::FileNotFound;
    }
    in.seekg(0, std::ios::end);
    const auto endPos = in.tellg();
    if (endPos < 0) {
        detail = "cannot read the file";
        return Result::FileNotFound;
    }
    const auto size = static_cast<std::uint64_t>(endPos);
    in.seekg(0, std::ios::beg);
    if (size == 0) {
        detail = "the file is empty";
        return Result::Empty;
    }
    std::array<unsigned char, 12> head{};
    // The 12-byte head is a 4-byte tag, a 4-byte size and the 4-byte form type. The head's size
    // field is not used; the walk trusts the real file size instead.
    if (size < head.size() || !in.read(reinterpret_cast<char*>(head.data()), head.size())) {
        detail = "not a WAV file";
        return Result::NotWav;
    }
    const bool rf64 = std::memcmp(head.data(), "RF64", 4) == 0;
    if ((std::memcmp(head.data(), "RIFF", 4) != 0 && !rf64) || std::memcmp(head.data() + 8, "WAVE", 4) != 0) {
        detail = "not a WAV file";
        return Result::NotWav;
    }
    bool haveFormat = false;
    std::uint64_t pos = head.size();
    while (true) {
        std::array<unsigned char, 8> chunk{};
        // Each chunk starts with an 8-byte header: a 4-byte id and a little-endian 32-bit length.
        if (pos + chunk.size() > size) {
            detail = "the file ends before its sample data";
            return Result::Truncated;
        }
        in.seekg(static_cast<std::streamoff>(pos));
        if (!in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) {
            detail = "cannot read the file";
            return Result::Malformed;
        }
        const std::uint64_t length = readLe32(chunk.data() + 4);
        // The bytes after this chunk's header. Example: a 100-byte file with a header at 36 leaves
        // 100 − 36 − 8 = 56.
        const std::uint64_t remaining = size - pos - chunk.size();
        if (std::memcmp(chunk.data(), "data", 4) == 0) {
            if (!haveFormat) {
                detail = "sample data before the format chunk";
                return Result::Malformed;
            }
            // 0xFFFFFFFF (and any size in RF64) means the length is kept elsewhere.
            if (!rf64 && length != 0xFFFFFFFFu && length > remaining) {
                detail = "the file ends inside its sample data";
                return Result::Truncated;
            }
            return Result::Ok;
        }
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) haveFormat = true;
        if (length > remaining) {
            detail = "the file ends inside a chunk";
            return Result::Truncated;
        }
        // Chunks are padded to an even length, so a 5-byte chunk at 12 puts the next header at 12
        // + 8 + 5 + 1 = 26. Each step moves pos forward by at least 8, so the loop always ends.
        pos += chunk.size() + length + (length & 1u);
    }
}

}  // namespace

Result decodeWav(const std::string& path, PcmData& out, std::string& detail) {
    out = PcmData{};
    if (Result r = checkRiff(path, detail); r != Result::Ok) return r;

    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        detail = sf_strerror(nullptr);
        return Result::Malformed;
    }
    // Closes the file on every return from here on.
    struct Closer {
        SNDFILE* f;
        ~Closer() { sf_close(f); }
    } closer{file};

    // libsndfile's own verdict on the container is checked as well as the walk's.
    const int major = info.format & SF_FORMAT_TYPEMASK;
    if (major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX && major != SF_FORMAT_RF64) {
        detail = "not a WAV file";
        return Result::NotWav;
    }
    if (info.frames <= 0) {
        detail = "the file holds no samples";
        return Result::Empty;
    }
    if (info.channels != 1 && info.channels != 2) {
        detail = "only mono and stereo sounds are played";
        return Result::Unsupported;
    }
    if (info.samplerate <= 0) {
        detail = "invalid sample rate";
        return Result::Malformed;
    }
    // The sample count is the frames times the channels, computed in 64 bits. Example: a stereo
    // file of 600,000,000 frames gives 1.2 billion samples, which exceeds INT_MAX / 2 and is
    // refused.
    const std::int64_t total = static_cast<std::int64_t>(info.frames) * info.channels;
    if (total > INT_MAX / 2) {
        detail = "the sound is too long";
        return Result::Unsupported;
    }

    PcmData pcm;
    pcm.channels = info.channels;
    pcm.sampleRate = info.samplerate;
    pcm.samples.resize(static_cast<std::size_t>(total));
    // Reads whole frames, converted to 16-bit. Fewer frames than the header announced counts as
    // Truncated, and libsndfile's error text is preferred when it has one.
    const sf_count_t got = sf_readf_short(file, pcm.samples.data(), info.frames);
    if (got != info.frames) {
        detail = sf_error(file) != SF_ERR_NO_ERROR ? sf_strerror(file) : "the sample data is cut short";
        return Result::Truncated;
    }
    // `out` changes only here; every earlier return leaves it as it was reset on entry.
    pcm.frames = info.frames;
    out = std::move(pcm);
    return Result::Ok;
}

}  // namespace Audio
