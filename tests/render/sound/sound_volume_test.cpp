/*
 * Tests the master volume and fades. MasterVolume stores its value and sets the master channel
 * group to three quarters of it, treating negatives as 0. A fade moves mFadeVolume by mFadeRate
 * times the frame time on each Update until it reaches its target, and that value drives the
 * master group.
 */
#include <limits>

#include "sound_test_fixture.h"

namespace {

using VolumeTest = SoundSystemTest;

// The master group gets 0.8 × 0.75 = 0.6, and the UI slider is left untouched.
TEST_F(VolumeTest, MasterVolumeScalesByThreeQuartersAndLeavesTheSlider) {
    sys->mSlider = 0.4f;
    sys->MasterVolume(0.8f);
    EXPECT_FLOAT_EQ(sys->mMasterVolume, 0.6f);
    EXPECT_FLOAT_EQ(masterGroupVolume(), 0.6f);
    EXPECT_FLOAT_EQ(sys->mSlider, 0.4f);
}

TEST_F(VolumeTest, AVolumeBelowZeroIsTakenAsZero) {
    sys->MasterVolume(-1.0f);
    EXPECT_EQ(sys->mMasterVolume, 0.0f);
    EXPECT_EQ(masterGroupVolume(), 0.0f);
    // The clamp covers a sound's own volume and a fade's target as well as the master.
    sys->playSound("loop", -0.5f, true, false, false);
    EXPECT_EQ(channel(sys->mSFXChannels, "loop").getVolume(), 0.0f);
    // Fading in to 0 from an already silent master has nowhere to go, so no fade starts.
    sys->fadeSoundIn(-0.5f, 1.0f);
    EXPECT_FALSE(sys->mFading);
    EXPECT_EQ(masterGroupVolume(), 0.0f);
}

TEST_F(VolumeTest, FadeInRisesEachFrameAndStopsExactlyAtItsTarget) {
    sys->fadeSoundIn(0.8f, 2.0f);
    EXPECT_TRUE(sys->mFading);
    frame();
    // Fading to 0.8 over 2 s at 1/60 s frames moves 0.8/120 per frame. Scaled by 0.75 at the
    // group, that is 0.005 per frame.
    const float step = 0.8f / 120.0f * 0.75f;
    EXPECT_NEAR(masterGroupVolume(), step, 1e-6);
    float previous = masterGroupVolume();
    int frames = 1;
    while (sys->mFading && frames < 200) {
        frame();
        ++frames;
        if (sys->mFading) {
            EXPECT_NEAR(masterGroupVolume() - previous, step, 1e-5);
        }
        previous = masterGroupVolume();
    }
    // Float rounding may add one frame to the 120, and the last step lands exactly on 0.6 instead
    // of overshooting.
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 121);
    EXPECT_EQ(masterGroupVolume(), 0.8f * 0.75f);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(masterGroupVolume(), 0.8f * 0.75f);
}

TEST_F(VolumeTest, FadeOutStartsFromTheMasterGroupVolume) {
    sys->MasterVolume(1.0f);
    sys->fadeSoundOut(0.25f);
    // The fade starts from the group volume, 1.0 × 0.75 = 0.75, and dropping that over 0.25 s
    // gives a rate of −3 per second.
    EXPECT_FLOAT_EQ(sys->mFadeVolume, 0.75f);
    EXPECT_FLOAT_EQ(sys->mFadeRate, -3.0f);
    frame();
    // One frame takes away 3/60 = 0.05, leaving 0.7, and the group then holds 0.7 × 0.75 = 0.525.
    EXPECT_NEAR(sys->mFadeVolume, 0.7f, 1e-6);
    EXPECT_NEAR(masterGroupVolume(), 0.525f, 1e-6);
    // Twenty more frames take away 1.0, which is past the 0.7 left, so the fade stops at 0.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FALSE(sys->mFading);
    EXPECT_EQ(masterGroupVolume(), 0.0f);
    sys->MasterVolume(0.5f);  // the volume stays where it was set after the fade
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_FLOAT_EQ(masterGroupVolume(), 0.375f);
}

TEST_F(VolumeTest, AFadeThatCannotMoveArrivesAtOnceAndEnds) {
    struct Case {
        const char* what;
        bool in;
        float target;
        float seconds;
        float group;  // master group volume right after the call
    };
    const Case cases[] = {
        {"fade in to 0", true, 0.0f, 1.0f, 0.0f},
        {"fade in over no time", true, 0.8f, 0.0f, 0.6f},
        {"fade in over negative time", true, 0.8f, -1.0f, 0.6f},
        {"fade in over endless time", true, 0.8f, std::numeric_limits<float>::infinity(), 0.6f},
        {"fade out over no time", false, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sys->MasterVolume(1.0f);
        if (c.in)
            sys->fadeSoundIn(c.target, c.seconds);
        else
            sys->fadeSoundOut(c.seconds);
        // A zero target, a zero, negative or endless duration, or a zero fade-out all set the end
        // volume at once, with no fade left running.
        EXPECT_FALSE(sys->mFading);
        EXPECT_FLOAT_EQ(masterGroupVolume(), c.group);
        // A volume set afterwards is not taken back by a fade left running.
        sys->MasterVolume(0.4f);
        frame();
        // 0.4 × 0.75 = 0.3 stays after a frame, which shows no fade is still pulling the volume.
        EXPECT_FLOAT_EQ(masterGroupVolume(), 0.3f);
    }
    // Fading out what is already silent ends at once too.
    sys->MasterVolume(0.0f);
    sys->fadeSoundOut(0.25f);
    EXPECT_FALSE(sys->mFading);
}

TEST_F(VolumeTest, TheMasterVolumeReachesPlayingChannelsThroughTheirGroups) {
    sys->playSound("loop", 0.5f, true, false, false);
    sys->mSFXGroup->setVolume(0.4f);
    sys->MasterVolume(1.0f);
    const Audio::AudioChannel effect = channel(sys->mSFXChannels, "loop");
    // A channel's effective volume is its own volume times its group's volume times the master
    // group's volume.
    EXPECT_FLOAT_EQ(effect.effectiveVolume(), 0.5f * 0.4f * 0.75f);
    sys->fadeSoundOut(1.0f);
    // A 1 s fade from 0.75 halves the fade volume to 0.375 in half a second, and the group then
    // holds 0.375 × 0.75.
    frame(0.5);
    EXPECT_FLOAT_EQ(effect.effectiveVolume(), 0.5f * 0.4f * (0.375f * 0.75f));
}

}  // namespace
