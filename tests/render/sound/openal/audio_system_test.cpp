/*
 * Tests the audio layer's bookkeeping on the silent device, where playback time comes only from
 * FakeClock. Each test gets a fresh AudioSystem opened with silentOnly and the fake clock, plus
 * two written tone files. Channels are handles into a table of 64 voice slots, so many tests check
 * that a handle whose play ended or was taken no longer reaches anything.
 */
#include "render/sound/openal/audio_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "audio_test_support.h"
#include "support/temp_dir.h"
#include "support/wav_writer.h"

using audiotest::FakeClock;
using audiotest::LevelLogCapture;
using namespace Audio;

namespace {

class AudioSystemTest : public ::testing::Test {
protected:
    // The init must land on the silent device, or the timing checks below would follow real
    // output.
    void SetUp() override {
        FakeClock::now = 100.0;
        AudioOptions options;
        options.silentOnly = true;
        options.clock = FakeClock::read;
        ASSERT_TRUE(sys.init(options));
        ASSERT_EQ(sys.deviceKind(), DeviceKind::Silent);
        // The two files are 0.1 s and 0.5 s long, and the tests below count on those lengths.
        testsupport::writeToneWav(dir / "short.wav", 0.1);
        testsupport::writeToneWav(dir / "long.wav", 0.5);
    }

    // Moves the fake clock first and then runs update, so each call is one frame of the silent
    // device's time line.
    void advance(double seconds) {
        FakeClock::now += seconds;
        sys.update();
    }

    // Defaults to a one-shot, fully loaded sound; a failed load is flagged through EXPECT and
    // still returns the empty pointer, so the test goes on.
    SoundPtr load(const std::string& name, unsigned mode = ModeLoopOff | ModeSample) {
        SoundPtr sound;
        EXPECT_EQ(sys.createSound((dir / name).string(), mode, sound), Result::Ok);
        return sound;
    }
    // Loads long.wav looping, so its play outlasts every clock advance in these tests.
    SoundPtr loop() { return load("long.wav", ModeLoopNormal | ModeSample); }

    testsupport::TempDir dir;
    AudioSystem sys;
};

// At 0.05 s the play still runs; at 0.15 s it has passed the 0.1 s length, and update frees its
// voice.
TEST_F(AudioSystemTest, ASoundPlaysForItsLengthOfPlaybackTime) {
    SoundPtr sound = load("short.wav");
    ASSERT_TRUE(sound);
    EXPECT_NEAR(sound->lengthSeconds(), 0.1, 1e-6);
    AudioChannel channel = sys.playSound(sound);
    ASSERT_TRUE(channel);
    EXPECT_TRUE(channel.isPlaying());
    advance(0.05);
    EXPECT_TRUE(channel.isPlaying());
    advance(0.1);
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_EQ(sys.activeVoices(), 0);
}

// The pause freezes the position at 0.05 s, and the 1 s spent paused counts for nothing: 0.03 s
// after the resume gives 0.08 s, and another 0.05 s gives 0.13 s, past the end.
TEST_F(AudioSystemTest, APausedChannelCountsAsPlayingAndKeepsItsPlace) {
    AudioChannel channel = sys.playSound(load("short.wav"));
    advance(0.05);
    channel.setPaused(true);
    EXPECT_TRUE(channel.getPaused());
    advance(1.0);
    EXPECT_TRUE(channel.isPlaying());
    channel.setPaused(false);
    EXPECT_FALSE(channel.getPaused());
    advance(0.03);
    EXPECT_TRUE(channel.isPlaying());  // 0.08 s of 0.1 s played
    advance(0.05);
    EXPECT_FALSE(channel.isPlaying());
}

// The third argument starts the play paused, and its 0.1 s begins only at the resume: 0.05 s later
// it runs, and 0.15 s later it has ended.
TEST_F(AudioSystemTest, ASoundStartedPausedWaitsForItsResume) {
    AudioChannel channel = sys.playSound(load("short.wav"), nullptr, true);
    advance(1.0);
    EXPECT_TRUE(channel.isPlaying());
    channel.setPaused(false);
    advance(0.05);
    EXPECT_TRUE(channel.isPlaying());
    advance(0.1);
    EXPECT_FALSE(channel.isPlaying());
}

// Ten steps of 0.25 s make 2.5 s, five times the file's length, and the play still runs.
TEST_F(AudioSystemTest, ALoopingSoundRunsUntilStopped) {
    SoundPtr sound = loop();
    EXPECT_TRUE(sound->isLooping());
    AudioChannel channel = sys.playSound(sound);
    for (int i = 0; i < 10; ++i) advance(0.25);
    EXPECT_TRUE(channel.isPlaying());
    channel.stop();
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_EQ(sys.activeVoices(), 0);
}

// A mode of 0 becomes loop-off sample, while a stream flag given alone is kept and does not loop.
TEST_F(AudioSystemTest, ModesAreCompletedWithTheirDefaults) {
    EXPECT_EQ(load("short.wav", 0)->getMode(), ModeLoopOff | ModeSample);
    EXPECT_EQ(load("short.wav", ModeLoopNormal | ModeStream)->getMode(), ModeLoopNormal | ModeStream);
    EXPECT_FALSE(load("short.wav", ModeStream)->isLooping());
}

// Fills all 64 voices, frees slot 5 and plays again into it. The stale handle must read as
// stopped, unpaused, at volume 0 and in no group, and none of its setters may reach the newer
// play.
TEST_F(AudioSystemTest, AHandleThatEndedNeverReachesTheNewerPlayInItsSlot) {
    SoundPtr sound = loop();
    std::vector<AudioChannel> channels;
    for (int i = 0; i < sys.maxVoices(); ++i) channels.push_back(sys.playSound(sound));
    ASSERT_EQ(sys.maxVoices(), 64);
    channels[5].stop();
    // Every voice but the one freed is busy, so the next play takes that slot.
    AudioChannel newer = sys.playSound(sound);
    ASSERT_TRUE(newer.isPlaying());
    EXPECT_TRUE(channels[6].isPlaying());

    AudioChannel& dead = channels[5];
    AudioGroup* group = sys.createChannelGroup("SFX Group");
    dead.setVolume(0.1f);
    dead.setPaused(true);
    dead.setChannelGroup(group);
    dead.stop();
    EXPECT_FALSE(dead.isPlaying());
    EXPECT_FALSE(dead.getPaused());
    EXPECT_EQ(dead.getVolume(), 0.0f);
    EXPECT_EQ(dead.getChannelGroup(), nullptr);
    EXPECT_TRUE(newer.isPlaying());
    EXPECT_FALSE(newer.getPaused());
    EXPECT_EQ(newer.getVolume(), 1.0f);
    EXPECT_EQ(newer.getChannelGroup(), sys.getMasterChannelGroup());

    AudioChannel none;
    EXPECT_FALSE(none);
    none.setVolume(0.5f);
    none.setPaused(true);
    none.stop();
    EXPECT_FALSE(none.isPlaying());
}

// After 0.2 s the 0.1 s sound has ended, and a pause and resume on its handle must not bring the
// voice back.
TEST_F(AudioSystemTest, AHandleOfAnEndedSoundDoesNotRestartIt) {
    AudioChannel channel = sys.playSound(load("short.wav"));
    channel.setPaused(true);
    channel.setPaused(false);
    advance(0.2);
    channel.setPaused(true);
    channel.setPaused(false);
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_EQ(sys.activeVoices(), 0);
}

// 0.5 × 0.4 × 0.75 = 0.15, while a play with no group gets only the master's 0.75. Setting the
// group to nullptr puts the channel under the master, which leaves 0.5 × 1.0.
TEST_F(AudioSystemTest, TheGainIsChannelTimesGroupTimesMaster) {
    AudioGroup* group = sys.createChannelGroup("SFX Group");
    AudioGroup* master = sys.getMasterChannelGroup();
    AudioChannel channel = sys.playSound(loop(), group);
    AudioChannel direct = sys.playSound(loop());
    EXPECT_EQ(channel.getChannelGroup(), group);
    channel.setVolume(0.5f);
    group->setVolume(0.4f);
    master->setVolume(0.75f);
    EXPECT_FLOAT_EQ(channel.effectiveVolume(), 0.5f * 0.4f * 0.75f);
    EXPECT_FLOAT_EQ(direct.effectiveVolume(), 0.75f);
    master->setVolume(1.0f);
    EXPECT_FLOAT_EQ(channel.effectiveVolume(), 0.2f);
    channel.setChannelGroup(nullptr);
    EXPECT_EQ(channel.getChannelGroup(), master);
    EXPECT_FLOAT_EQ(channel.effectiveVolume(), 0.5f);
}

// Each bad value follows a valid 1.0, so the check sees a drop to zero, and the play goes on at
// zero gain.
TEST_F(AudioSystemTest, AVolumeBelowZeroOrNotANumberIsTakenAsZero) {
    AudioGroup* group = sys.createChannelGroup("BGM Group");
    AudioChannel channel = sys.playSound(loop(), group);
    for (float bad : {-0.5f, -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        channel.setVolume(1.0f);
        channel.setVolume(bad);
        EXPECT_EQ(channel.getVolume(), 0.0f);
        group->setVolume(1.0f);
        group->setVolume(bad);
        EXPECT_EQ(group->getVolume(), 0.0f);
        sys.getMasterChannelGroup()->setVolume(bad);
        EXPECT_EQ(sys.getMasterChannelGroup()->getVolume(), 0.0f);
    }
    EXPECT_TRUE(channel.isPlaying());
}

// b joins the group after it starts and is still stopped with it; stopping the master then ends c
// in another group and d with none.
TEST_F(AudioSystemTest, StoppingAGroupStopsAllItsChannelsAndNoOthers) {
    AudioGroup* sfx = sys.createChannelGroup("SFX Group");
    AudioGroup* bgm = sys.createChannelGroup("BGM Group");
    SoundPtr sound = loop();
    AudioChannel a = sys.playSound(sound, sfx);
    AudioChannel b = sys.playSound(sound);
    b.setChannelGroup(sfx);
    AudioChannel c = sys.playSound(sound, bgm);
    AudioChannel d = sys.playSound(sound);
    sfx->stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());
    EXPECT_TRUE(c.isPlaying());
    EXPECT_TRUE(d.isPlaying());
    sys.getMasterChannelGroup()->stop();
    EXPECT_FALSE(c.isPlaying());
    EXPECT_FALSE(d.isPlaying());
}

// After the release, the group's 0.5 no longer applies. The released pointer stays callable, but
// it reaches no channel, and a play given it lands in the master.
TEST_F(AudioSystemTest, AReleasedGroupHandsItsChannelsToTheMaster) {
    AudioGroup* group = sys.createChannelGroup("SFX Group");
    group->setVolume(0.5f);
    AudioChannel channel = sys.playSound(loop(), group);
    group->release();
    EXPECT_TRUE(channel.isPlaying());
    EXPECT_EQ(channel.getChannelGroup(), sys.getMasterChannelGroup());
    EXPECT_FLOAT_EQ(channel.effectiveVolume(), 1.0f);
    group->setVolume(0.1f);
    group->stop();
    EXPECT_TRUE(channel.isPlaying());
    EXPECT_EQ(sys.playSound(loop(), group).getChannelGroup(), sys.getMasterChannelGroup());
}

// With every voice busy, the oldest play is taken even though it is paused, then the next oldest;
// newer plays are left alone.
TEST_F(AudioSystemTest, BeyondSixtyFourVoicesTheOldestIsTaken) {
    SoundPtr sound = loop();
    std::vector<AudioChannel> channels;
    for (int i = 0; i < 64; ++i) channels.push_back(sys.playSound(sound));
    EXPECT_EQ(sys.activeVoices(), 64);
    channels[0].setPaused(true);  // paused voices are taken all the same
    AudioChannel extra = sys.playSound(sound);
    EXPECT_TRUE(extra.isPlaying());
    EXPECT_FALSE(channels[0].isPlaying());
    for (int i = 1; i < 64; ++i) EXPECT_TRUE(channels[static_cast<std::size_t>(i)].isPlaying()) << i;
    EXPECT_TRUE(sys.playSound(sound).isPlaying());
    EXPECT_FALSE(channels[1].isPlaying());
    EXPECT_TRUE(channels[2].isPlaying());
    EXPECT_TRUE(extra.isPlaying());
    EXPECT_EQ(sys.activeVoices(), 64);
}

// Release ends both plays of that sound but not a second load of the same file, and liveSounds
// goes from 2 to 1.
TEST_F(AudioSystemTest, ReleasingASoundStopsWhatPlaysIt) {
    SoundPtr sound = loop();
    SoundPtr other = loop();
    AudioChannel a = sys.playSound(sound);
    AudioChannel b = sys.playSound(sound);
    AudioChannel c = sys.playSound(other);
    EXPECT_EQ(sys.liveSounds(), 2u);
    sound->release();
    EXPECT_TRUE(sound->isReleased());
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());
    EXPECT_TRUE(c.isPlaying());
    EXPECT_EQ(sys.liveSounds(), 1u);
    EXPECT_FALSE(sys.playSound(sound));
    sound->release();  // twice is harmless
}

// Four of the five reloads are dropped unplayed, while the first sound lives on through its
// channel until update sees it end.
TEST_F(AudioSystemTest, AReplacedSoundLivesUntilItsChannelsEnd) {
    SoundPtr slot = load("short.wav");
    AudioChannel old = sys.playSound(slot);
    for (int load = 0; load < 5; ++load) slot = this->load("short.wav");  // reloaded at every state load
    EXPECT_TRUE(old.isPlaying());
    EXPECT_EQ(sys.liveSounds(), 2u);  // the one still playing and the current one
    advance(0.2);
    EXPECT_FALSE(old.isPlaying());
    EXPECT_EQ(sys.liveSounds(), 1u);
    slot.reset();
    EXPECT_EQ(sys.liveSounds(), 0u);
}

// After close, only createSound reports anything: NoDevice, with one error line.
TEST_F(AudioSystemTest, AfterCloseEverythingIsHarmless) {
    SoundPtr sound = loop();
    AudioGroup* group = sys.createChannelGroup("SFX Group");
    AudioChannel channel = sys.playSound(sound, group);
    sys.close();
    EXPECT_FALSE(sys.isOpen());
    EXPECT_FALSE(channel.isPlaying());
    channel.setVolume(0.3f);
    channel.stop();
    group->setVolume(0.2f);
    group->stop();
    group->release();
    sys.update();
    EXPECT_FALSE(sys.playSound(sound));
    EXPECT_TRUE(sound->isReleased());
    sound->release();
    sound.reset();
    LevelLogCapture log;
    SoundPtr late;
    EXPECT_EQ(sys.createSound((dir / "short.wav").string(), 0, late), Result::NoDevice);
    EXPECT_FALSE(late);
    EXPECT_EQ(log.linesAt("error").size(), 1u);
    sys.close();
}

// At 22050 Hz stereo, the 0.25 s file still plays at 0.2 s and has ended by 0.3 s, so its timing
// follows the file's own rate.
TEST_F(AudioSystemTest, StereoFilesAndOtherRatesLoad) {
    testsupport::writeWav(dir / "stereo.wav", testsupport::sineSamples(0.25, 300.0, 0.3, 22050, 2), 2, 22050);
    SoundPtr sound = load("stereo.wav");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->channels(), 2);
    EXPECT_EQ(sound->sampleRate(), 22050);
    EXPECT_NEAR(sound->lengthSeconds(), 0.25, 1e-4);
    AudioChannel channel = sys.playSound(sound);
    advance(0.2);
    EXPECT_TRUE(channel.isPlaying());
    advance(0.1);
    EXPECT_FALSE(channel.isPlaying());
}

}  // namespace
