// What pausing and the stop-sound reaction do to the sounds playing on the
// engine's sound system (the silent device): the channels themselves, not
// only the entities' playing flags.
#include "logic_test_fixture.h"

#include "render/sound/sound_system.h"
#include "support/temp_dir.h"
#include "support/wav_writer.h"

namespace {

// Each test starts with real channels playing on the silent device: a looping streamed BGM and a
// one-shot sample SFX, both loaded from one temporary tone file.
class SoundReactions : public LogicTest {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        // The tone is written into the test's own temp directory, so loading does not depend on
        // any game asset.
        testsupport::writeToneWav(mDir / "tone.wav", 2.0);
        const std::string tone = (mDir / "tone.wav").string();
        ASSERT_EQ(sound().loadSound("pause_test_bgm", tone, Audio::ModeLoopNormal | Audio::ModeStream),
                  Audio::Result::Ok);
        ASSERT_EQ(sound().loadSound("pause_test_sfx", tone, Audio::ModeLoopOff | Audio::ModeSample), Audio::Result::Ok);
        SoundSys::PlayBGM("pause_test_bgm");
        sound().playSound("pause_test_sfx", 1.0f, true, false, false);
        ASSERT_TRUE(music().isPlaying());
        ASSERT_TRUE(effect().isPlaying());
    }
    // The sounds are stopped and removed before the base teardown, so these names do not stay
    // registered for later tests.
    void TearDown() override {
        SoundSys::StopAllSounds();
        SoundSys::Free();
        SoundSys::RemoveSound("pause_test_bgm");
        SoundSys::RemoveSound("pause_test_sfx");
        LogicTest::TearDown();
    }

    static BaseSoundSystem& sound() { return BaseSoundSystem::getInstance(); }
    // The channels are looked up by the names loaded in SetUp.
    static Audio::AudioChannel music() { return sound().mBGMChannels["pause_test_bgm"]; }
    static Audio::AudioChannel effect() { return sound().mSFXChannels["pause_test_sfx"]; }

    // As a member, the directory and its tone file last for the whole test, while the BGM is being
    // streamed.
    testsupport::TempDir mDir;
};

TEST_F(SoundReactions, PausingHoldsTheEffectsAndTheMusicAndResumingPlaysThemAgain) {
    const Entity pausePanel = make(PAUSE_UI);
    withSound(pausePanel, {"ReleasePauseButton", "ReleaseUnpauseButton"});
    ECS.getComponent<Default>(pausePanel).isActive = false;
    Message pause(MSG_PAUSE);

    GamePause = true;
    deliver(pause);
    // These checks read the paused state of the channels themselves, not an entity flag.
    EXPECT_TRUE(music().getPaused());
    EXPECT_TRUE(effect().getPaused());

    GamePause = false;
    deliver(pause);
    EXPECT_FALSE(music().getPaused());
    EXPECT_FALSE(effect().getPaused());
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(SoundReactions, TheStopSoundReactionStopsThePlayingSound) {
    const Entity e = make(OBJECT_UI);
    withSound(e, {"pause_test_sfx"});
    // The flag is set so the test can tell that the reaction cleared it.
    ECS.getComponent<Sound>(e).mSoundList["pause_test_sfx"].mIsPlaying = true;
    SoundMessage stop(MSG_STOP_SOUND);
    stop.mReceiver = e;
    stop.mName = "pause_test_sfx";
    deliver(stop);
    EXPECT_FALSE(playing(e, "pause_test_sfx"));
    EXPECT_FALSE(effect().isPlaying()) << "only the flag was cleared; the sound plays on";
    // The stop applies only to the named sound; the music channel keeps playing.
    EXPECT_TRUE(music().isPlaying());
}

}  // namespace
