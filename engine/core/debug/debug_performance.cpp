/*
 * Implements the process-wide timer. PerformanceScope calls start and end on the singleton, which
 * keeps a nesting depth per category and adds elapsed seconds to mDurations. oStart and oEnd
 * measure the whole frame separately under PERF_FRAME.
 */
#include "core/debug/debug_performance.h"

DebugPerformance* DebugPerformance::getInstance() {
    // Never destroyed before other statics that may still time their work
    // during exit.
    static DebugPerformance* instance = new DebugPerformance();
    return instance;
}

DebugPerformance::DebugPerformance()
    : mStartTime(std::chrono::steady_clock::now()), mFrameStartTime(mStartTime) {
    // Seeding the frame entry means reset and getPercentage find it before the first oEnd.
    mDurations[PERF_FRAME] = 0.0;
}

double DebugPerformance::secondsBetween(std::chrono::steady_clock::time_point from,
                                        std::chrono::steady_clock::time_point to) {
    // Truncated to whole microseconds: a 1500 ns span counts as 0.000001 s.
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(to - from).count();
    return static_cast<double>(micros) / 1000000.0;
}

void DebugPerformance::start(int category) {
    CategoryState& state = mStates[category];
    if (!state.running) {
        mStartTime = std::chrono::steady_clock::now();
        state.running = true;
    }
    ++state.depth;
}

void DebugPerformance::end(int category) {
    CategoryState& state = mStates[category];
    --state.depth;
    // Only the outermost end adds time: with two nested GRAPHICS scopes, the inner end lowers
    // depth from 2 to 1 and adds nothing.
    if (state.running && state.depth == 0) {
        mDurations[category] += secondsBetween(mStartTime, std::chrono::steady_clock::now());
        state.running = false;
    }
}

void DebugPerformance::oStart() {
    mFrameStartTime = std::chrono::steady_clock::now();
}

void DebugPerformance::oEnd() {
    // Assigned, not added: each frame replaces the previous length, which is why reset leaves it
    // alone.
    mDurations[PERF_FRAME] = secondsBetween(mFrameStartTime, std::chrono::steady_clock::now());
}

void DebugPerformance::reset() {
    for (auto& [category, seconds] : mDurations) {
        if (category != PERF_FRAME) {
            seconds = 0.0;
        }
    }
}

double DebugPerformance::getDuration(int category) {
    return mDurations[category];
}

double DebugPerformance::getPercentage(int category) {
    return mDurations[category] / mDurations[PERF_FRAME] * 100.0;
}

PerformanceScope::PerformanceScope(int category)
    : mCategory(category), mPerformance(DebugPerformance::getInstance()) {
    mPerformance->start(mCategory);
}

PerformanceScope::~PerformanceScope() {
    mPerformance->end(mCategory);
}
