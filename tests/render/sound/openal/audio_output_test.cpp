// Records what the audio layer really sends to the output: a child process
// opens OpenAL Soft's wave-file writer (chosen through a configuration file,
// which is read once per process, hence the separate process) and plays a
// tone through a gain change and a pause; the parent reads the file back.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "audio_test_support.h"
#include "render/sound/openal/audio_system.h"
#include "support/temp_dir.h"
#include "support/wav_writer.h"

using namespace Audio;

namespace {

constexpr double kPhaseSeconds = 0.6;

void holdFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// One level per 10 ms window of the left channel.
std::vector<double> windowLevels(const testsupport::FloatWav& wav) {
    const std::size_t window = static_cast<std::size_t>(wav.sampleRate / 100);
    const std::size_t frames = wav.samples.size() / static_cast<std::size_t>(wav.channels);
    std::vector<double> levels;
    for (std::size_t start = 0; start + window <= frames; start += window) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + window; ++i) {
            const double v = wav.samples[i * static_cast<std::size_t>(wav.channels)];
            sum += v * v;
        }
        levels.push_back(std::sqrt(sum / static_cast<double>(window)));
    }
    return levels;
}

enum class Level { Loud, Half, Silent, Other };

void PrintTo(Level level, std::ostream* out) {
    static const char* const names[] = {"loud", "half", "silent", "other"};
    *out << names[static_cast<int>(level)];
}

// The runs of at least `minWindows` windows at one level, in order, without
// the silence before the first sound and after the last.
std::vector<Level> longRuns(const std::vector<double>& levels, std::size_t minWindows) {
    double peak = 0.0;
    for (double l : levels) peak = std::max(peak, l);
    auto classify = [peak](double l) {
        if (std::abs(l - peak) < 0.15 * peak) return Level::Loud;
        if (std::abs(l - peak / 2) < 0.15 * peak / 2) return Level::Half;
        if (l < 0.02 * peak) return Level::Silent;
        return Level::Other;
    };
    std::vector<Level> runs;
    std::size_t i = 0;
    while (i < levels.size()) {
        const Level level = classify(levels[i]);
        std::size_t j = i;
        while (j < levels.size() && classify(levels[j]) == level) ++j;
        if (j - i >= minWindows && level != Level::Other && (runs.empty() || runs.back() != level))
            runs.push_back(level);
        i = j;
    }
    while (!runs.empty() && runs.front() == Level::Silent) runs.erase(runs.begin());
    while (!runs.empty() && runs.back() == Level::Silent) runs.pop_back();
    return runs;
}

// Runs only inside the child process that the test below starts.
TEST(AudioOutputChild, PlayThroughTheWaveWriter) {
    const char* folder = std::getenv(audiotest::kWaveChildVariable);
    if (!folder) GTEST_SKIP() << "runs only as the child of AudioOutput.PlayedSoundGainAndPauseReachTheOutput";
    const std::filesystem::path dir(folder);
    testsupport::writeToneWav(dir / "tone.wav", 0.5, 440.0, 0.5);

    AudioSystem sys;
    ASSERT_TRUE(sys.init());
    ASSERT_EQ(sys.deviceKind(), DeviceKind::Output) << sys.deviceName();
    SoundPtr tone;
    ASSERT_EQ(sys.createSound((dir / "tone.wav").string(), ModeLoopNormal, tone), Result::Ok);
    AudioGroup* group = sys.createChannelGroup("SFX Group");
    AudioChannel channel = sys.playSound(tone, group);
    holdFor(kPhaseSeconds);
    group->setVolume(0.5f);
    holdFor(kPhaseSeconds);
    channel.setPaused(true);
    holdFor(kPhaseSeconds);
    channel.setPaused(false);
    holdFor(kPhaseSeconds);
    channel.stop();
    holdFor(0.2);
    sys.close();  // the writer completes the file header on close
}

TEST(AudioOutput, PlayedSoundGainAndPauseReachTheOutput) {
    if (std::getenv(audiotest::kWaveChildVariable)) GTEST_SKIP();
    testsupport::TempDir dir;
    const auto out = dir / "out.wav";
    const auto conf = dir / "alsoft.conf";
    testsupport::writeFile(conf, "[general]\ndrivers = wave\n[wave]\nfile = " + out.string() + "\n");

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        unsetenv("ALSOFT_DRIVERS");
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv(audiotest::kWaveChildVariable, dir.path().c_str(), 1);
        execl("/proc/self/exe", "audio_output_child", "--gtest_filter=AudioOutputChild.*", nullptr);
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child process failed";

    testsupport::FloatWav wav;
    ASSERT_TRUE(testsupport::readWavAsFloat(out, wav));
    ASSERT_EQ(wav.channels, 2);
    const auto levels = windowLevels(wav);
    ASSERT_GT(levels.size(), 200u);
    // Phases of 0.6 s: full, half gain, paused, half gain again.
    const std::vector<Level> expected{Level::Loud, Level::Half, Level::Silent, Level::Half};
    EXPECT_EQ(longRuns(levels, 30), expected);
}

}  // namespace
