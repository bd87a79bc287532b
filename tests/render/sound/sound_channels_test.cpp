/*
 * Drives BaseSoundSystem's name-based calls through the SoundSystemTest fixture and checks its
 * members directly: the effect, music, dialogue and timed-loop tables of name to channel, their
 * groups, the set of paused names, the loop state and the map of loaded sounds. Handles read from
 * the tables are checked against what the audio layer still counts as active.
 */
#include "sound_test_fixture.h"

namespace {

using ChannelsTest = SoundSystemTest;
using Audio::AudioChannel;

// A play lands in the effect table when the third argument is true, in music when it is false, and
// in dialogue when the fifth is true, with that table's group and the volume given.
TEST_F(ChannelsTest, EachPlayGoesIntoItsGroupAndTable) {
    sys->playSound("long", 0.3f, true, false, false);
    sys->playSound("bgm", 0.4f, false, false, false);
    sys->playSound("dial_one", 0.5f, false, false, true);
    struct Case {
        BaseSoundSystem::ChannelTable& table;
        const char* name;
        Audio::AudioGroup* group;
        float volume;
    };
    for (const Case& c : {Case{sys->mSFXChannels, "long", sys->mSFXGroup, 0.3f},
                          Case{sys->mBGMChannels, "bgm", sys->mBGMGroup, 0.4f},
                          Case{sys->mDIALChannels, "dial_one", sys->mDIALGroup, 0.5f}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.table.size(), 1u);
        const AudioChannel played = channel(c.table, c.name);
        EXPECT_TRUE(played.isPlaying());
        EXPECT_EQ(played.getChannelGroup(), c.group);
        EXPECT_FLOAT_EQ(played.getVolume(), c.volume);
    }
}

// An unknown name adds no entry and starts no voice, yet PlayBGM still records it as the current
// music.
TEST_F(ChannelsTest, AnUnknownNamePlaysNothing) {
    sys->playSound("nothing", 1.0f, true, false, false);
    sys->PlayBGM("nothing either");
    EXPECT_TRUE(sys->mSFXChannels.empty());
    EXPECT_TRUE(sys->mBGMChannels.empty());
    EXPECT_EQ(sys->mCurrentBGM, "nothing either");
    EXPECT_EQ(sys->mSystem.activeVoices(), 0);
}

// With the fourth argument true, an effect that is still playing keeps its first handle. Music
// ignores that argument: its second play starts a new voice, making 3 with the loop. An effect
// that has ended is played again.
TEST_F(ChannelsTest, NoRestartAsksOnlyTheEffectTable) {
    sys->playSound("loop", 1.0f, true, true, false);
    const AudioChannel first = channel(sys->mSFXChannels, "loop");
    sys->playSound("loop", 1.0f, true, true, false);
    EXPECT_EQ(channel(sys->mSFXChannels, "loop"), first);
    sys->playSound("bgm", 1.0f, false, true, false);
    sys->playSound("bgm", 1.0f, false, true, false);
    EXPECT_EQ(sys->mSystem.activeVoices(), 3);  // the music restarted; the older play runs on untracked
    sys->playSound("short", 1.0f, true, true, false);
    frame(0.2);
    sys->playSound("short", 1.0f, true, true, false);  // ended: plays again
    EXPECT_TRUE(channel(sys->mSFXChannels, "short").isPlaying());
}

// Looping music survives 60 frames. A new PlayBGM stops the old play, but the old entry stays
// beside the new one.
TEST_F(ChannelsTest, PlayBGMReplacesTheCurrentMusic) {
    sys->PlayBGM("bgm");
    const AudioChannel first = channel(sys->mBGMChannels, "bgm");
    EXPECT_TRUE(first.isPlaying());
    EXPECT_EQ(first.getChannelGroup(), sys->mBGMGroup);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_TRUE(first.isPlaying());  // music that loops keeps going
    sys->PlayBGM("bgm2");
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(channel(sys->mBGMChannels, "bgm2").isPlaying());
    EXPECT_EQ(sys->mCurrentBGM, "bgm2");
    EXPECT_EQ(sys->mBGMChannels.size(), 2u);  // the stopped entry stays
}

// One name in all three tables: stopSound ends each play and keeps the entries, while
// StopAllSounds ends every voice and keeps the table's two names.
TEST_F(ChannelsTest, StopSoundStopsTheNameInEveryTableAndKeepsTheEntries) {
    sys->playSound("loop", 1.0f, true, false, false);
    sys->playSound("loop", 1.0f, false, false, false);
    sys->playSound("loop", 1.0f, false, false, true);
    sys->playSound("long", 1.0f, true, false, false);
    sys->stopSound("loop");
    EXPECT_FALSE(channel(sys->mSFXChannels, "loop").isPlaying());
    EXPECT_FALSE(channel(sys->mBGMChannels, "loop").isPlaying());
    EXPECT_FALSE(channel(sys->mDIALChannels, "loop").isPlaying());
    EXPECT_TRUE(channel(sys->mSFXChannels, "long").isPlaying());
    EXPECT_EQ(sys->mSFXChannels.count("loop") + sys->mBGMChannels.count("loop") + sys->mDIALChannels.count("loop"),
              3u);
    sys->StopAllSounds();
    EXPECT_EQ(sys->mSystem.activeVoices(), 0);
    EXPECT_EQ(sys->mSFXChannels.size(), 2u);
}

// The dialogue play of long was paused beforehand, so PauseAll leaves it out of the set, and
// ResumeAll leaves it paused. The second PauseAll adds nothing, because a set holds each name
// once.
TEST_F(ChannelsTest, PauseAllTwiceRemembersTheNamesOnce) {
    sys->playSound("loop", 1.0f, true, false, false);
    sys->PlayBGM("bgm");
    sys->playSound("dial_one", 1.0f, false, false, true);
    sys->playSound("long", 1.0f, false, false, true);
    // The music paused by someone else before stays paused after ResumeAll.
    channel(sys->mDIALChannels, "long").setPaused(true);
    sys->PauseAll();
    sys->PauseAll();
    EXPECT_EQ(sys->mPausedNames, (std::unordered_set<std::string>{"loop", "bgm", "dial_one"}));
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_TRUE(channel(sys->mDIALChannels, "dial_one").isPlaying());  // held, not ended
    EXPECT_TRUE(channel(sys->mSFXChannels, "loop").getPaused());
    sys->ResumeAll();
    EXPECT_TRUE(sys->mPausedNames.empty());
    EXPECT_FALSE(channel(sys->mSFXChannels, "loop").getPaused());
    EXPECT_FALSE(channel(sys->mBGMChannels, "bgm").getPaused());
    EXPECT_TRUE(channel(sys->mDIALChannels, "long").getPaused());
    frame(0.25);
    EXPECT_FALSE(channel(sys->mDIALChannels, "dial_one").isPlaying());
}

// ClearChannels drops the effect that ended, keeps the running loop, empties the music table and
// leaves dialogue alone. The untracked bgm2 still stops, so only the loop's voice stays active.
TEST_F(ChannelsTest, ClearChannelsKeepsAPlayingEffectAndDropsAnEndedOne) {
    sys->playSound("short", 1.0f, true, false, false);
    sys->playSound("loop", 1.0f, true, false, false);
    sys->PlayBGM("bgm");
    sys->playSound("bgm2", 1.0f, false, false, false);
    sys->mBGMChannels.erase("bgm2");  // music no table knows of any more
    sys->playSound("dial_one", 1.0f, false, false, true);
    frame(0.2);
    sys->ClearChannels();
    EXPECT_EQ(sys->mSFXChannels.size(), 1u);
    EXPECT_TRUE(channel(sys->mSFXChannels, "loop").isPlaying());
    EXPECT_TRUE(sys->mBGMChannels.empty());
    EXPECT_EQ(sys->mDIALChannels.size(), 1u);  // the dialogue table is left alone
    EXPECT_EQ(sys->mSystem.activeVoices(), 1);  // the untracked music stopped with its group
}

// RemoveSound stops the name's plays, erases its table and map entries and frees the loaded sound.
// It also deletes each Sound-component list entry whose mName is that name, so of Hit, Step and
// Bump only Step remains.
TEST_F(ChannelsTest, RemoveSoundForgetsTheSoundEverywhere) {
    const Entity e = ECS.createEntity();
    Sound sound;
    sound.mSoundList["Hit"].mName = "loop";
    sound.mSoundList["Step"].mName = "short";
    sound.mSoundList["Bump"].mName = "loop";
    ECS.addComponent(e, sound);
    sys->playSound("loop", 1.0f, true, false, false);
    sys->playSound("loop", 1.0f, false, false, false);
    const AudioChannel effect = channel(sys->mSFXChannels, "loop");
    const std::size_t live = sys->mSystem.liveSounds();

    sys->RemoveSound("loop");
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(sys->mSFXChannels.count("loop") + sys->mBGMChannels.count("loop"), 0u);
    EXPECT_EQ(sys->mSounds.count("loop"), 0u);
    EXPECT_EQ(sys->mSystem.liveSounds(), live - 1);
    EXPECT_EQ(sys->mSystem.activeVoices(), 0);
    const auto& list = ECS.getComponent<Sound>(e).mSoundList;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.begin()->first, "Step");
    sys->RemoveSound("not loaded");
    EXPECT_EQ(sys->mSounds.count("not loaded"), 0u);
}

// A handle copied out of a table before StopAllSounds must not reach the new music play: its stop,
// volume and pause calls leave that play running at 1.0.
TEST_F(ChannelsTest, DeadHandlesInTheTablesStayHarmless) {
    sys->playSound("short", 1.0f, true, false, false);
    frame(0.2);  // "short" ended; its voice is free for the next play
    sys->PlayBGM("bgm");
    const AudioChannel music = channel(sys->mBGMChannels, "bgm");
    sys->stopSound("short");
    sys->PauseAll();
    EXPECT_TRUE(music.getPaused());
    sys->ResumeAll();
    sys->StopAllSounds();
    EXPECT_FALSE(music.isPlaying());
    sys->PlayBGM("bgm");
    const AudioChannel again = channel(sys->mBGMChannels, "bgm");
    AudioChannel stale = music;
    stale.stop();
    stale.setVolume(0.0f);
    stale.setPaused(true);
    EXPECT_TRUE(again.isPlaying());
    EXPECT_FLOAT_EQ(again.getVolume(), 1.0f);
    EXPECT_FALSE(channel(sys->mSFXChannels, "short").isPlaying());
}

// 1.9 s is held as 1000 ms, whole seconds only. An update at or past each next whole second adds
// one play, so 999, 1000, 1999 and 2000 ms give 1, 2, 2 and 3 voices. stopSound ends only the
// recorded first play, and no later update adds more.
TEST_F(ChannelsTest, TheTimedLoopRepeatsEveryWholeSecond) {
    sys->playSoundLoop("loop", 0.7f, 1.9f);
    EXPECT_EQ(sys->mLoopInterval, 1000);
    const AudioChannel first = channel(sys->mLoopChannels, "loop");
    EXPECT_FLOAT_EQ(first.getVolume(), 0.7f);
    EXPECT_EQ(first.getChannelGroup(), sys->mSystem.getMasterChannelGroup());
    const auto start = now;
    struct Step {
        int ms;
        int voices;
    };
    for (const Step s : {Step{999, 1}, Step{1000, 2}, Step{1999, 2}, Step{2000, 3}}) {
        now = start + std::chrono::milliseconds(s.ms);
        sys->debugSoundUpdate();
        EXPECT_EQ(sys->mSystem.activeVoices(), s.voices) << s.ms;
    }
    EXPECT_EQ(channel(sys->mLoopChannels, "loop"), first);  // only the first play is recorded

    sys->stopSound("loop");
    EXPECT_TRUE(sys->mLoopStopped);
    EXPECT_FALSE(first.isPlaying());
    now += std::chrono::seconds(5);
    sys->debugSoundUpdate();
    EXPECT_EQ(sys->mSystem.activeVoices(), 2);
}

// 0.5 s rounds down to 0 ms, so each of the three updates adds a play, making 4. stopSoundLoop
// ends one and empties the loop table, and the next update adds none. A NaN length also gives 0.
TEST_F(ChannelsTest, ATimedLoopUnderASecondRestartsOnEveryUpdate) {
    sys->playSoundLoop("short", 1.0f, 0.5f);
    EXPECT_EQ(sys->mLoopInterval, 0);
    for (int i = 0; i < 3; ++i) sys->debugSoundUpdate();
    EXPECT_EQ(sys->mSystem.activeVoices(), 4);
    sys->stopSoundLoop("short");
    EXPECT_TRUE(sys->mLoopStopped);
    EXPECT_TRUE(sys->mLoopChannels.empty());
    sys->debugSoundUpdate();
    EXPECT_EQ(sys->mSystem.activeVoices(), 3);
    sys->playSoundLoop("short", 1.0f, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(sys->mLoopInterval, 0);
}

// A reload doesn't cut the sound that is still playing: the live count is one higher until that
// play ends and then returns to where it started.
TEST_F(ChannelsTest, ReloadingSoundsAtEveryStateLoadDoesNotLeak) {
    sys->playSound("short", 1.0f, true, false, false);
    const AudioChannel playing = channel(sys->mSFXChannels, "short");
    const std::size_t live = sys->mSystem.liveSounds();
    for (int state = 0; state < 3; ++state) load("short", "short.wav");
    EXPECT_TRUE(playing.isPlaying());  // the replaced sound is not cut
    EXPECT_EQ(sys->mSystem.liveSounds(), live + 1);
    frame(0.2);
    EXPECT_FALSE(playing.isPlaying());
    EXPECT_EQ(sys->mSystem.liveSounds(), live);
}

// A non-WAV file gives NotWav, a fixed line on standard error, one error-level line and one
// info-level line. The name stays in the map with an empty sound, and playing it adds no entry.
TEST_F(ChannelsTest, AFailedLoadIsReportedAndStoresNoSound) {
    testsupport::writeFile(dir / "bad.wav", "not a sound");
    audiotest::LevelLogCapture log;
    testing::internal::CaptureStderr();
    EXPECT_EQ(sys->loadSound("bad", (dir / "bad.wav").string(), 0), Audio::Result::NotWav);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "FMOD failed to load\n");
    EXPECT_EQ(log.linesAt("error").size(), 1u);
    EXPECT_EQ(log.linesAt("info"), std::vector<std::string>{"Fmod failed to load"});
    EXPECT_TRUE(sys->mSounds.count("bad"));
    EXPECT_FALSE(sys->mSounds["bad"]);
    sys->playSound("bad", 1.0f, true, false, false);
    EXPECT_TRUE(sys->mSFXChannels.empty());
}

// Shutdown closes the device, empties the music table and releases the groups; every name-based
// call after it must start no voice.
TEST_F(ChannelsTest, AfterShutdownEveryCallIsHarmless) {
    sys->PlayBGM("bgm");
    sys->playSound("loop", 1.0f, true, false, false);
    const AudioChannel effect = channel(sys->mSFXChannels, "loop");
    sys->Shutdown();
    EXPECT_FALSE(sys->mSystem.isOpen());
    EXPECT_TRUE(sys->mBGMChannels.empty());
    EXPECT_TRUE(sys->mSFXGroup->isReleased());
    EXPECT_TRUE(sys->mBGMGroup->isReleased());
    EXPECT_FALSE(effect.isPlaying());
    sys->PlayBGM("bgm2");
    sys->playSound("short", 1.0f, true, false, false);
    sys->PauseAll();
    sys->ResumeAll();
    sys->fadeSoundOut(0.25f);
    frame();
    sys->RemoveSound("long");
    sys->StopAllSounds();
    sys->ClearChannels();
    EXPECT_EQ(sys->mSystem.activeVoices(), 0);
}

}  // namespace
