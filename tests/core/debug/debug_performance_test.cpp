/*
 * Tests the process-wide DebugPerformance timer and PerformanceScope, which times a category for
 * as long as it lives. The fixture resets the singleton around each test. The cases pin that
 * nested scopes of one category count once and that opening another category moves the start the
 * outer one counts from. They also check that durations are whole microseconds, that exceptions
 * end a scope, and how frame length and percentages relate.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "core/debug/debug_performance.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

void sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Each test uses its own category ids where state could leak between tests:
// the timer is one per process.
class DebugPerformanceTest : public testing::Test {
protected:
    void SetUp() override { perf->reset(); }
    void TearDown() override { perf->reset(); }

    DebugPerformance* perf = DebugPerformance::getInstance();
};

TEST_F(DebugPerformanceTest, OneInstance) {
    EXPECT_EQ(DebugPerformance::getInstance(), perf);
}

// Only the outermost end adds time: after the inner scope closes, the duration is still 0. The
// final total of at least 30 ms cannot exceed the wall time measured around it.
TEST_F(DebugPerformanceTest, NestedScopesOfOneCategoryAddOneSpan) {
    const auto before = Clock::now();
    {
        PerformanceScope outer(PERF_COLLISION);
        sleepMs(10);
        {
            PerformanceScope inner(PERF_COLLISION);
            sleepMs(10);
        }
        // The inner end must not have added time or stopped the category.
        EXPECT_EQ(perf->getDuration(PERF_COLLISION), 0.0);
        sleepMs(10);
    }
    const double elapsed = secondsSince(before);
    const double d = perf->getDuration(PERF_COLLISION);
    EXPECT_GE(d, 0.030);
    EXPECT_LE(d, elapsed);
}

// Outer sleeps 60 ms before the inner scope opens, yet its duration is bounded by the time since
// the inner start. Its 20 ms floor is therefore the inner 10 ms sleep plus the 10 ms after it.
TEST_F(DebugPerformanceTest, StartTimeIsSharedBetweenCategories) {
    const int outerCat = 205;
    const int innerCat = 203;
    Clock::time_point innerStart;
    Clock::time_point innerEnd;
    {
        PerformanceScope outer(outerCat);
        sleepMs(60);
        innerStart = Clock::now();
        {
            PerformanceScope inner(innerCat);
            sleepMs(10);
        }
        innerEnd = Clock::now();
        sleepMs(10);
    }
    const double afterOuter = secondsSince(innerStart);
    const double inner = perf->getDuration(innerCat);
    const double outer = perf->getDuration(outerCat);
    EXPECT_GE(inner, 0.010);
    EXPECT_LE(inner, std::chrono::duration<double>(innerEnd - innerStart).count());
    // The outer category only counts from the inner start on, not its own 60 ms.
    EXPECT_GE(outer, 0.020);
    EXPECT_LE(outer, afterOuter);
}

TEST_F(DebugPerformanceTest, DurationsAreWholeMicroseconds) {
    {
        PerformanceScope scope(PERF_PHYSICS);
        sleepMs(2);
    }
    // Scaled to microseconds, the value must lie within 1e-6 of an integer, which holds only for a
    // whole count.
    const double micros = perf->getDuration(PERF_PHYSICS) * 1000000.0;
    EXPECT_NEAR(micros, std::round(micros), 1e-6);
}

// The throw destroys the scope during unwinding, so its 5 ms is recorded, and a later scope of the
// same category adds to it.
TEST_F(DebugPerformanceTest, ScopeEndsWhenAnExceptionLeavesIt) {
    const int cat = 210;
    try {
        PerformanceScope scope(cat);
        sleepMs(5);
        throw std::runtime_error("boom");
    } catch (const std::runtime_error&) {
    }
    const double first = perf->getDuration(cat);
    EXPECT_GE(first, 0.005);
    {
        PerformanceScope again(cat);
        sleepMs(5);
    }
    EXPECT_GE(perf->getDuration(cat), first + 0.005);
}

// reset zeroes category durations and percentages but keeps PERF_FRAME. An empty oStart/oEnd pair
// then yields a shorter frame, so each frame replaces the last. Percentages are a category's
// duration over the frame length times 100.
TEST_F(DebugPerformanceTest, ResetClearsEveryCategoryButTheFrame) {
    perf->oStart();
    {
        PerformanceScope scope(PERF_GRAPHICS);
        sleepMs(5);
    }
    sleepMs(5);
    perf->oEnd();
    const double frame = perf->getDuration(PERF_FRAME);
    const double graphics = perf->getDuration(PERF_GRAPHICS);
    EXPECT_GE(frame, 0.010);
    EXPECT_GE(graphics, 0.005);
    EXPECT_LE(graphics, frame);
    EXPECT_DOUBLE_EQ(perf->getPercentage(PERF_GRAPHICS), graphics / frame * 100.0);
    EXPECT_DOUBLE_EQ(perf->getPercentage(PERF_FRAME), 100.0);

    perf->reset();
    EXPECT_EQ(perf->getDuration(PERF_GRAPHICS), 0.0);
    EXPECT_EQ(perf->getDuration(PERF_FRAME), frame);
    EXPECT_EQ(perf->getPercentage(PERF_GRAPHICS), 0.0);

    // The next frame's length replaces the last one rather than adding to it.
    perf->oStart();
    perf->oEnd();
    EXPECT_LT(perf->getDuration(PERF_FRAME), frame);
}

TEST_F(DebugPerformanceTest, NeverTimedCategoryReadsZero) {
    EXPECT_EQ(perf->getDuration(999), 0.0);
}

}  // namespace
