/*
 * Tests the dialogue voice. playDialogue turns a line length into a queue of voice sounds and
 * "pause" entries, drawing from the fixture's random hook. Update then plays the queue one entry
 * at a time, holding the wait in mVoiceDelay while mVoiceWaiting is set. The fixture's picks deque
 * feeds that hook and yields 0 once empty, and pickCalls counts every draw.
 */
#include <deque>
#include <string>

#include "sound_test_fixture.h"

namespace {

using VoiceTest = SoundSystemTest;

TEST_F(VoiceTest, AShortLinePlaysSoundAOnceAndNothingMore) {
    // A 0.2 s line counts as short: sound A plays at once on the dialogue group at 0.5 volume,
    // with no draws and no queue.
    sys->playDialogue("dial_one", "dial_two", 0.2f);
    const Audio::AudioChannel first = channel(sys->mDIALChannels, "dial_one");
    EXPECT_TRUE(first.isPlaying());
    EXPECT_EQ(first.getChannelGroup(), sys->mDIALGroup);
    EXPECT_FLOAT_EQ(first.getVolume(), 0.5f);
    EXPECT_TRUE(sys->mVoiceQueue.empty());
    EXPECT_EQ(pickCalls, 0);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(channel(sys->mDIALChannels, "dial_one"), first);  // never started again
    EXPECT_EQ(sys->mDIALChannels.count("dial_two"), 0u);
    EXPECT_FALSE(sys->mVoiceWaiting);
}

TEST_F(VoiceTest, ALineOfPointThreeSecondsQueuesPauseSoundPauseSound) {
    picks = {1, 2, 3};  // odd picks sound B, even sound A
    sys->playDialogue("dial_one", "dial_two", 0.3f);
    EXPECT_EQ(pickCalls, 3);
    // The leading "pause" was taken at once: nothing sounds yet.
    EXPECT_EQ(sys->mVoiceQueue, (std::deque<std::string>{"dial_one", "pause", "dial_two"}));
    EXPECT_TRUE(sys->mVoiceWaiting);
    // The leading pause waits 0.05 s before the first sound.
    EXPECT_FLOAT_EQ(sys->mVoiceDelay, 0.05f);
    EXPECT_TRUE(sys->mDIALChannels.empty());

    // 0.03 s is under the 0.05 s pause, so nothing starts yet.
    frame(0.03);
    EXPECT_TRUE(sys->mDIALChannels.empty());
    frame(0.03);  // 0.06 s: the pause is over
    EXPECT_TRUE(channel(sys->mDIALChannels, "dial_one").isPlaying());
    // Once a sound starts, its wait of 0.08 s runs before the next queue entry is taken.
    EXPECT_FLOAT_EQ(sys->mVoiceDelay, 0.08f);
    frame(0.05);
    EXPECT_EQ(sys->mVoiceQueue.size(), 2u);
    // 0.05 + 0.05 = 0.1 s passes the 0.08 s wait, so the queued pause is taken and sets a new 0.05
    // s wait.
    frame(0.05);  // 0.1 s after the sound: the second pause starts
    EXPECT_EQ(sys->mVoiceQueue, std::deque<std::string>{"dial_two"});
    EXPECT_FLOAT_EQ(sys->mVoiceDelay, 0.05f);
    EXPECT_EQ(sys->mDIALChannels.count("dial_two"), 0u);
    // 0.06 s passes that pause, so the last queued sound plays and the queue is empty.
    frame(0.06);
    EXPECT_TRUE(channel(sys->mDIALChannels, "dial_two").isPlaying());
    EXPECT_TRUE(sys->mVoiceQueue.empty());
}

TEST_F(VoiceTest, TheKindOfTheFirstLineSetsItsLength) {
    struct Case {
        int kind;
        int picks;
        std::size_t queued;  // after the first "pause" was taken
    };
    // Kind 1 draws 3 times and leaves 3 entries, and kind 2 draws 21 times and leaves 39. Kind 3
    // and kind 0 draw nothing and queue nothing.
    for (const Case c : {Case{1, 3, 3}, Case{2, 21, 39}, Case{3, 0, 0}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.kind);
        pickCalls = 0;
        sys->playDialogueInit("dial_one", "dial_two", c.kind);
        EXPECT_EQ(pickCalls, c.picks);
        EXPECT_EQ(sys->mVoiceQueue.size(), c.queued);
        if (c.queued) {
            // The queue ends on a voice sound and never starts with a pause, because the leading
            // pause was already taken.
            EXPECT_EQ(sys->mVoiceQueue.back() == "dial_one" || sys->mVoiceQueue.back() == "dial_two", true);
            EXPECT_EQ(sys->mVoiceQueue.front() == "pause", false);
        }
        // Stopping between cases empties the queue, so each case starts from nothing.
        sys->stopDialogueSounds();
    }
    EXPECT_TRUE(sys->mDIALChannels.empty());  // kind 3 and others play nothing
}

TEST_F(VoiceTest, AVoiceSoundPlayingAsAnEffectIsSkippedWithItsWait) {
    // Playing dial_one as an effect first means the voice finds that sound already busy.
    sys->playSound("dial_one", 1.0f, true, false, false);
    sys->playDialogue("dial_one", "dial_two", 0.1f);
    EXPECT_EQ(sys->mDIALChannels.count("dial_one"), 0u);
    EXPECT_TRUE(sys->mVoiceWaiting);
    // The busy sound is not started on the dialogue group, but its 0.08 s wait is still kept.
    EXPECT_FLOAT_EQ(sys->mVoiceDelay, 0.08f);
}

TEST_F(VoiceTest, StoppingTheVoiceEmptiesTheQueueAndSilencesDialogueChannels) {
    // All-zero picks give a one-second line made of a fixed pattern, with more draws ready than it
    // needs.
    picks = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    sys->playDialogue("dial_one", "dial_two", 1.0f);
    // 0.06 s passes the 0.05 s leading pause, so the first voice sound is playing.
    frame(0.06);
    const Audio::AudioChannel voice = channel(sys->mDIALChannels, "dial_one");
    ASSERT_TRUE(voice.isPlaying());
    sys->playSound("long", 1.0f, false, false, true);  // a dialogue-group sound not named "dial"
    // Only the voice sounds stop, so a dialogue-group channel under another name keeps playing.
    sys->stopDialogueSounds();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_TRUE(channel(sys->mDIALChannels, "long").isPlaying());
    EXPECT_TRUE(sys->mVoiceQueue.empty());
    for (int i = 0; i < 30; ++i) frame();  // the running wait ends into the empty queue
    EXPECT_FALSE(sys->mVoiceWaiting);
    EXPECT_FALSE(channel(sys->mDIALChannels, "dial_one").isPlaying());
}

TEST_F(VoiceTest, AbsurdLineLengthsAreBounded) {
    // A NaN length queues nothing.
    sys->playDialogue("dial_one", "dial_two", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(sys->mVoiceQueue.empty());
    // An infinite length is capped, so the queue stays at or below 20000 entries.
    sys->playDialogue("dial_one", "dial_two", std::numeric_limits<float>::infinity());
    EXPECT_LE(sys->mVoiceQueue.size(), 20000u);
    sys->playDialogue("dial_one", "dial_two", -3.0f);  // a short line
    EXPECT_TRUE(sys->mVoiceQueue.empty());
    EXPECT_TRUE(channel(sys->mDIALChannels, "dial_one").isPlaying());
}

}  // namespace
