// The end-of-level dance: the chain of dance animations and the timer that
// starts the level's transition.
#include <gtest/gtest.h>

#include "level_play.h"

namespace {

Animation danceSheet() {
    Animation a;
    a.mMaxX = 8.0f;
    for (const char* name : {"dance1", "dance2", "dance3", "dance4"}) {
        a.mAnimationList.push_back({name, 0.0f, 8.0f, 0.0f, 10.0f});
    }
    a.ChangeAnimation("dance1");
    return a;
}

const char* current(const Animation& a) { return a.currentEntry()->mName.c_str(); }

TEST(LevelDance, ChainRunsEachDanceToItsLastColumn) {
    Animation a = danceSheet();
    LevelStatics s;
    LevelPlay::DanceChain(a, s, 2.0f);
    EXPECT_STREQ(current(a), "dance1");
    a.mFrameX = 8.0f;  // dance1 reached its last column
    LevelPlay::DanceChain(a, s, 2.0f);
    EXPECT_STREQ(current(a), "dance2");
    a.mFrameX = 8.0f;
    LevelPlay::DanceChain(a, s, 2.0f);
    EXPECT_STREQ(current(a), "dance3");
    EXPECT_TRUE(s.danceTimerRunning);
    a.mFrameX = 2.0f;
    LevelPlay::DanceChain(a, s, 2.0f);
    EXPECT_STREQ(current(a), "dance4");
}

TEST(LevelDance, TransitionStartsOnceEvenWhenDance3NeverGivesWay) {
    Animation a = danceSheet();
    a.ChangeAnimation("dance3");
    LevelStatics s;
    int transitions = 0;
    // "dance3" never shows the level's frame value (9 is past its columns),
    // so the draw keeps finding it frame after frame.
    for (int frame = 0; frame < 600; ++frame) {
        LevelPlay::DanceChain(a, s, 9.0f);
        transitions += LevelPlay::DanceTimerDue(s, 1.0f / 60.0f);
    }
    EXPECT_EQ(transitions, 1);
    EXPECT_STREQ(current(a), "dance3");
}

TEST(LevelDance, TimerNeedsOneAndAHalfSeconds) {
    LevelStatics s;
    s.danceTimerRunning = true;
    EXPECT_FALSE(LevelPlay::DanceTimerDue(s, 1.0f));
    EXPECT_FALSE(LevelPlay::DanceTimerDue(s, 0.4f));
    EXPECT_TRUE(LevelPlay::DanceTimerDue(s, 0.2f));
    EXPECT_FALSE(s.danceTimerRunning);
}

}  // namespace
