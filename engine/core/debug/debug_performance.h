#pragma once

#include <chrono>
#include <unordered_map>

#include "core/api/export.h"

// Time categories the engine adds to.
enum PerformanceCategory : int {
    PERF_TRANSFORM = 0,
    PERF_GRAPHICS = 1,
    PERF_PHYSICS = 2,
    PERF_COLLISION = 3,
    PERF_FRAME = 4,
    PERF_MESSAGES = 5,
};

// Sums the time the engine spends in each category during a frame. One
// instance per process, shared by the engine library and the game.
//
// All categories share one start time: when a category starts while another
// one runs, the other one's span is measured from the newer start. Scopes of
// the same category nest without moving the start.
class OMBRELUNE_API DebugPerformance {
public:
    static DebugPerformance* getInstance();

    DebugPerformance(const DebugPerformance&) = delete;
    DebugPerformance& operator=(const DebugPerformance&) = delete;

    // Frame start / end: the whole-frame category (4) gets the frame length.
    void oStart();
    void oEnd();
    // Clears every category except the whole frame.
    void reset();

    // Seconds added to the category since the last reset.
    double getDuration(int category);
    // Share of the last whole frame, in percent.
    double getPercentage(int category);

private:
    friend class PerformanceScope;

    struct CategoryState {
        bool running = false;
        int depth = 0;
    };

    DebugPerformance();
    ~DebugPerformance() = default;

    void start(int category);
    void end(int category);

    static double secondsBetween(std::chrono::steady_clock::time_point from,
                                 std::chrono::steady_clock::time_point to);

    std::chrono::steady_clock::time_point mStartTime;
    std::chrono::steady_clock::time_point mFrameStartTime;
    std::unordered_map<int, double> mDurations;
    std::unordered_map<int, CategoryState> mStates;
};

// Times the enclosing block as the given category.
class OMBRELUNE_API PerformanceScope {
public:
    explicit PerformanceScope(int category);
    ~PerformanceScope();

    PerformanceScope(const PerformanceScope&) = delete;
    PerformanceScope& operator=(const PerformanceScope&) = delete;

private:
    int mCategory;
    DebugPerformance* mPerformance;
};
