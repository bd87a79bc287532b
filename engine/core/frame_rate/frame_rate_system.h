#pragma once

#include <cstdint>

// Paces the game loop with a fixed frame time and an accumulator. A late
// frame is not made up by several updates: it becomes one step of a whole
// number of frame times. Between frames the loop may sleep until a short
// spin margin before the next frame is due, and poll only for the rest.
class FrameRateSystem {
public:
    static FrameRateSystem& getInstance();

    // Sets the target rate and restarts the clock. A rate of 0 or below would
    // never pace (or never answer), so it is reported and 60 is used.
    void start(double targetFps, std::int64_t nowNs);

    // Measures the time since the last call; true when at least one frame
    // time has accumulated.
    bool shouldUpdate(std::int64_t nowNs);
    double getDeltaTime();
    double getFPS() const;

    // When the accumulator reaches one frame time, if nothing else is
    // measured before then.
    std::int64_t nextDueNs() const;
    // When a sleeping loop should wake to catch that frame on time: the spin
    // margin earlier. Waking up from a sleep takes a little while and varies;
    // the last stretch is polled instead.
    std::int64_t wakeNs() const { return nextDueNs() - kSpinMarginNs; }
    static constexpr std::int64_t kSpinMarginNs = 1500000;

    double targetRate() const { return target; }
    double frameTime() const { return frame; }
    double accumulator() const { return acc; }
    int stepCount() const { return steps; }

    static std::int64_t steadyNowNs();

private:
    double target = 0.0;
    double frame = 0.0;
    double acc = 0.0;
    double lastElapsed = 0.0;
    double delta = 0.0;
    int steps = 0;
    std::int64_t lastTime = 0;
};
