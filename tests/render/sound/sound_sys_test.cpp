// The facade reaches the engine's one sound system. It opens the default
// device, which in tests is OpenAL Soft's null output (or the silent device).
#include "render/sound/sound_sys.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "openal/audio_test_support.h"
#include "render/sound/sound_system.h"
#include "support/temp_dir.h"
#include "support/wav_writer.h"

namespace {

// Closes the engine's instance after the last test, as engine shut-down does.
// Not in the recorded-output child, which must open no second device.
class CloseSoundAtExit : public ::testing::Environment {
public:
    void TearDown() override {
        if (!std::getenv(audiotest::kWaveChildVariable)) SoundSys::Terminate();
    }
};
const auto* const kCloseSound = ::testing::AddGlobalTestEnvironment(new CloseSoundAtExit);

TEST(SoundSysFacade, StartUpSetsTheSliderThenTheMasterVolume) {
    ASSERT_TRUE(audiotest::kNullDriver);  // before the instance opens its device
    BaseSoundSystem& instance = BaseSoundSystem::getInstance();
    EXPECT_EQ(&instance, &BaseSoundSystem::getInstance());
    EXPECT_NE(instance.mSystem.deviceKind(), Audio::DeviceKind::None);

    SoundSys::Init(0.8f);
    EXPECT_FLOAT_EQ(SoundSys::soundSlider(), 0.8f);
    EXPECT_FLOAT_EQ(instance.mSystem.getMasterChannelGroup()->getVolume(), 0.6f);
    SoundSys::Init(-2.0f);  // a broken configured volume is taken as 0
    EXPECT_EQ(SoundSys::soundSlider(), 0.0f);
    EXPECT_EQ(instance.mSystem.getMasterChannelGroup()->getVolume(), 0.0f);

    SoundSys::soundSlider() = 0.5f;
    EXPECT_FLOAT_EQ(instance.mSlider, 0.5f);
    SoundSys::MasterVolume(1.0f);
    EXPECT_FLOAT_EQ(instance.mSlider, 0.5f);
}

TEST(SoundSysFacade, GroupVolumesAndMusicReachTheInstance) {
    BaseSoundSystem& instance = BaseSoundSystem::getInstance();
    SoundSys::BGMVolume(0.3f);
    SoundSys::SFXVolume(0.4f);
    SoundSys::DIALVolume(-1.0f);
    EXPECT_FLOAT_EQ(instance.mBGMGroup->getVolume(), 0.3f);
    EXPECT_FLOAT_EQ(instance.mSFXGroup->getVolume(), 0.4f);
    EXPECT_EQ(instance.mDIALGroup->getVolume(), 0.0f);
    SoundSys::BGMVolume(1.0f);
    SoundSys::SFXVolume(1.0f);
    SoundSys::DIALVolume(1.0f);

    testsupport::TempDir dir;
    testsupport::writeToneWav(dir / "theme_bgm.wav", 0.5);
    ASSERT_EQ(instance.loadSound("facade_bgm", (dir / "theme_bgm.wav").string(),
                                 Audio::ModeLoopNormal | Audio::ModeStream),
              Audio::Result::Ok);
    SoundSys::PlayBGM("facade_bgm");
    EXPECT_EQ(instance.mCurrentBGM, "facade_bgm");
    const Audio::AudioChannel music = instance.mBGMChannels["facade_bgm"];
    EXPECT_TRUE(music.isPlaying());
    SoundSys::Free();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(instance.mCurrentBGM, "facade_bgm");
    SoundSys::RemoveSound("facade_bgm");
    EXPECT_EQ(instance.mSounds.count("facade_bgm"), 0u);
}

}  // namespace
