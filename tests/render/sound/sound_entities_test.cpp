/*
 * Exercises the sound system's handling of entities that carry a Sound component. Each test writes
 * a request into a SoundEntry named by its trigger, runs frames through the fixture and reads back
 * the effect channel table. A request is a set mIsPlaying flag, and the system clears that flag
 * after acting on it. Looping entries must renew the request every frame to keep their timer
 * running.
 */
#include "sound_test_fixture.h"

namespace {

using Audio::AudioChannel;

class EntitySounds : public SoundSystemTest {
protected:
    // The base SetUp registers the components and sets the system's signature, so it must run
    // before the entity is created for that entity to join the system.
    void SetUp() override {
        SoundSystemTest::SetUp();
        entity = ECS.createEntity();
        ECS.addComponent(entity, Sound{});
    }
    // Indexing by trigger creates the entry on first use, so tests set fields on a fresh entry
    // without adding it first.
    SoundEntry& entry(const std::string& trigger) { return ECS.getComponent<Sound>(entity).mSoundList[trigger]; }

    Entity entity = NO_ENTITY;
};

TEST_F(EntitySounds, AnEntityWithASoundComponentJoinsTheSystem) {
    EXPECT_TRUE(sys->mEntitySet.contains(entity));
    const Entity silent = ECS.createEntity();
    ECS.addComponent(silent, Transform{});
    EXPECT_FALSE(sys->mEntitySet.contains(silent));
}

TEST_F(EntitySounds, ARequestPlaysOnceAsAnEffectAndIsCleared) {
    SoundEntry& hit = entry("Hit");
    hit.mName = "long";
    hit.mVolume = 0.6f;
    hit.mIsPlaying = true;
    // One 1/60 s frame: Update sees the request, plays the sound on the effect group and clears
    // the flag.
    frame();
    const AudioChannel played = channel(sys->mSFXChannels, "long");
    EXPECT_TRUE(played.isPlaying());
    EXPECT_FLOAT_EQ(played.getVolume(), 0.6f);
    EXPECT_EQ(played.getChannelGroup(), sys->mSFXGroup);
    EXPECT_FALSE(entry("Hit").mIsPlaying);
    frame();
    EXPECT_EQ(channel(sys->mSFXChannels, "long"), played);  // no new request, no new play
}

TEST_F(EntitySounds, PlayOnceDoesNotRestartASoundStillPlaying) {
    SoundEntry& step = entry("Step");
    step.mName = "long";
    step.mVolume = 1.0f;
    step.mPlayOnce = true;
    step.mIsPlaying = true;
    frame();
    const AudioChannel first = channel(sys->mSFXChannels, "long");
    // The half-second sound is still playing one frame later, so with mPlayOnce set the renewed
    // request keeps the old channel.
    entry("Step").mIsPlaying = true;
    frame();
    EXPECT_EQ(channel(sys->mSFXChannels, "long"), first);
    entry("Step").mPlayOnce = false;
    entry("Step").mIsPlaying = true;
    frame();
    // Without mPlayOnce the same renewed request restarts the sound on a new channel.
    EXPECT_NE(channel(sys->mSFXChannels, "long"), first);
}

TEST_F(EntitySounds, ALoopingEntryReplaysEachTimeItsTimerPassesItsPeriod) {
    SoundEntry& hum = entry("Hum");
    hum.mName = "long";
    hum.mVolume = 0.5f;
    hum.mIsLooping = true;
    hum.mLoopTime = 0.5f;
    std::vector<int> playedAt;
    AudioChannel last;
    // With 0.125 s frames and a 0.5 s period, plays come at frames 5 and 10. The first play waits
    // until the timer has gone past the period, and each play starts the count again.
    for (int f = 1; f <= 10; ++f) {
        entry("Hum").mIsPlaying = true;  // the request is renewed every frame
        frame(0.125);
        const AudioChannel now = channel(sys->mSFXChannels, "long");
        if (now != last) playedAt.push_back(f);
        last = now;
    }
    EXPECT_EQ(playedAt, (std::vector<int>{5, 10}));

    // While renewed, the playing channel follows the entry's volume.
    sys->playSound("long", 1.0f, true, false, false);
    entry("Hum").mVolume = 0.25f;
    entry("Hum").mIsPlaying = true;
    frame(0.125);
    EXPECT_FLOAT_EQ(channel(sys->mSFXChannels, "long").getVolume(), 0.25f);

    // A request not renewed resets the timer.
    frame(0.125);
    EXPECT_EQ(entry("Hum").mLoopTimer, 0.0f);
}

}  // namespace
