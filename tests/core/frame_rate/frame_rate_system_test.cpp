#include <gtest/gtest.h>

#include "core/frame_rate/frame_rate_sys.h"
#include "core/frame_rate/frame_rate_system.h"

namespace {

constexpr std::int64_t kMs = 1000000;

TEST(FrameRateSystem, PacesWithAnAccumulator) {
    struct Case {
        const char* name;
        std::int64_t gapNs;
        bool due;
        int steps;
        double delta;
        double leftover;
    };
    const Case cases[] = {
        {"20 ms after the last call", 20 * kMs, true, 1, 1.0 / 60, 0.020 - 1.0 / 60},
        {"after the 100 ms unfocused sleep", 100 * kMs, true, 6, 0.1, 0.0},
        {"in quick succession", 1 * kMs, false, 0, 0.0, 0.001},
    };
    for (const Case& c : cases) {
        FrameRateSystem frc;
        frc.start(60.0, 0);
        EXPECT_EQ(frc.shouldUpdate(c.gapNs), c.due) << c.name;
        EXPECT_EQ(frc.stepCount(), c.steps) << c.name;
        EXPECT_NEAR(frc.getDeltaTime(), c.delta, 1e-12) << c.name;
        EXPECT_NEAR(frc.accumulator(), c.leftover, 1e-9) << c.name;
    }
}

TEST(FrameRateSystem, SecondQuickCallAnswersFalseAndZeroDelta) {
    FrameRateSystem frc;
    frc.start(60.0, 0);
    ASSERT_TRUE(frc.shouldUpdate(20 * kMs));
    EXPECT_FALSE(frc.shouldUpdate(20 * kMs + 100000));
    EXPECT_EQ(frc.stepCount(), 0);
    EXPECT_EQ(frc.getDeltaTime(), 0.0);
}

TEST(FrameRateSystem, RemainderCarriesToTheNextCall) {
    FrameRateSystem frc;
    frc.start(60.0, 0);
    ASSERT_TRUE(frc.shouldUpdate(20 * kMs));  // 3.33 ms left over
    EXPECT_TRUE(frc.shouldUpdate(34 * kMs));  // 3.33 + 14 ms >= 16.67 ms
    frc.getDeltaTime();                       // the rate is read from the stored delta
    EXPECT_NEAR(frc.getFPS(), 60.0, 1e-9);
}

TEST(FrameRateSystem, NonPositiveRateFallsBackTo60) {
    for (double fps : {0.0, -5.0}) {
        FrameRateSystem frc;
        frc.start(fps, 0);
        EXPECT_DOUBLE_EQ(frc.targetRate(), 60.0);
        EXPECT_TRUE(frc.shouldUpdate(17 * kMs));
    }
}

// The loop sleeps until the wake time and polls from there: the wake time
// lies one spin margin before the moment the accumulator fills a frame.
TEST(FrameRateSystem, NextFrameIsDueWhenTheAccumulatorFillsAFrame) {
    FrameRateSystem frc;
    frc.start(60.0, 5 * kMs);
    EXPECT_EQ(frc.nextDueNs(), 5 * kMs + 16666667);
    ASSERT_TRUE(frc.shouldUpdate(25 * kMs));  // 3.33 ms carried over
    EXPECT_EQ(frc.nextDueNs(), 25 * kMs + 13333334);
    EXPECT_EQ(frc.wakeNs(), frc.nextDueNs() - FrameRateSystem::kSpinMarginNs);
    // Asking at the due time (not before) finds the frame due.
    EXPECT_FALSE(frc.shouldUpdate(frc.nextDueNs() - 1000));
    EXPECT_TRUE(frc.shouldUpdate(frc.nextDueNs()));
    EXPECT_EQ(frc.stepCount(), 1);
}

// Sleeping never runs into the frame: it wakes no earlier than the wake time,
// measures nothing, and the frame is then found by polling as before.
TEST(FrameRateSystem, SleepingStopsBeforeTheFrameIsDue) {
    FrameRateSys::Init(60.0);
    FrameRateSystem& frc = FrameRateSystem::getInstance();
    const std::int64_t wake = frc.wakeNs();
    FrameRateSys::sleepUntilDue();
    EXPECT_GE(FrameRateSystem::steadyNowNs(), wake);
    EXPECT_EQ(frc.accumulator(), 0.0);
    EXPECT_EQ(frc.stepCount(), 0);
    for (int polls = 0; !FrameRateSys::shouldUpdate(); ++polls) {
        ASSERT_LT(polls, 100000000) << "the frame never came due";
        FrameRateSys::sleepUntilDue();
    }
    EXPECT_GE(frc.stepCount(), 1);
    EXPECT_NEAR(FrameRateSys::getDeltaTime(), frc.stepCount() / 60.0, 1e-12);
}

}  // namespace
