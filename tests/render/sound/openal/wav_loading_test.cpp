/*
 * Passes createSound one broken WAV file per case and checks its Result code, that no sound comes
 * back and nothing can play, and that exactly one log line is written, at error level, naming the
 * path. The intact bytes those cases are cut from then load with mode 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio_test_support.h"
#include "render/sound/openal/audio_system.h"
#include "support/temp_dir.h"
#include "support/wav_writer.h"

using audiotest::LevelLogCapture;
using namespace Audio;
using namespace std::string_literals;

namespace {

// The RIFF WAVE format tag is a little-endian 16-bit field at bytes 20 and 21 when the format
// chunk starts at byte 12.
std::string withFormatTag(std::string bytes, unsigned tag) {
    bytes[20] = static_cast<char>(tag & 0xFF);
    bytes[21] = static_cast<char>(tag >> 8);
    return bytes;
}

TEST(WavLoading, BrokenFilesGiveOneErrorLineAndNoSound) {
    testsupport::TempDir dir;
    const std::string good = testsupport::wavBytes(testsupport::sineSamples(0.5, 440.0, 0.5));
    const std::string threeChannels = testsupport::wavBytes(testsupport::sineSamples(0.1, 440.0, 0.5, 44100, 3), 3);
    std::string dataFirst = good;  // the data chunk's header where the format chunk belongs
    // Only the four-byte chunk id changes, so the sizes and contents stay valid and the order
    // alone is at fault.
    dataFirst.replace(12, 4, "data");

    struct Case {
        const char* name;
        std::string bytes;
        Result expected;
        // False leaves the file unwritten, for the missing-file case.
        bool create = true;
    };
    // A cut at 36 bytes ends just before the data chunk's header, and one at 40 ends inside it;
    // both count as Truncated, not Empty.
    const Case cases[] = {
        {"missing.wav", "", Result::FileNotFound, false},
        {"empty.wav", "", Result::Empty},
        {"text.wav", "this is a text file, not a sound\n", Result::NotWav},
        {"short_header.wav", "RIFF", Result::NotWav},
        {"other_riff.wav", "RIFF\x10\0\0\0AVI LIST\0\0\0\0"s, Result::NotWav},
        {"truncated.wav", good.substr(0, good.size() / 2), Result::Truncated},
        {"no_data.wav", good.substr(0, 36), Result::Truncated},
        {"cut_in_header.wav", good.substr(0, 40), Result::Truncated},
        {"no_samples.wav", testsupport::wavBytes({}), Result::Empty},
        {"unknown_codec.wav", withFormatTag(good, 0x7777), Result::Malformed},
        {"data_first.wav", dataFirst, Result::Malformed},
        {"three_channels.wav", threeChannels, Result::Unsupported},
    };

    AudioOptions options;
    options.silentOnly = true;
    AudioSystem sys;
    ASSERT_TRUE(sys.init(options));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = (dir / c.name).string();
        if (c.create) testsupport::writeFile(path, c.bytes);
        // A new capture for each case, so the line count covers one createSound call.
        LevelLogCapture log;
        SoundPtr sound;
        EXPECT_EQ(sys.createSound(path, ModeLoopOff | ModeSample, sound), c.expected);
        EXPECT_FALSE(sound);
        const auto lines = log.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("error|", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
        EXPECT_FALSE(sys.playSound(sound));
    }
    EXPECT_EQ(sys.liveSounds(), 0u);

    // The same bytes intact load fine, so each case above fails for its own fault.
    testsupport::writeFile((dir / "good.wav").string(), good);
    SoundPtr sound;
    EXPECT_EQ(sys.createSound((dir / "good.wav").string(), 0, sound), Result::Ok);
    EXPECT_TRUE(sound);
}

}  // namespace
