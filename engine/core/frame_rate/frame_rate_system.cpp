/*
 * Implements the fixed-step pacer. start resets the clock, and each shouldUpdate folds the time
 * since the previous call into the accumulator and turns whole frame times into steps.
 * getDeltaTime converts those steps to seconds, and nextDueNs predicts when the remainder reaches
 * a frame. The FrameRateSys functions call the singleton with the steady clock's current time.
 */
#include "core/frame_rate/frame_rate_system.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>

#include "core/frame_rate/frame_rate_sys.h"
#include "core/log/logger.h"

FrameRateSystem& FrameRateSystem::getInstance() {
    static FrameRateSystem instance;
    return instance;
}

std::int64_t FrameRateSystem::steadyNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void FrameRateSystem::start(double targetFps, std::int64_t nowNs) {
    // The negated test also catches NaN, which fails every comparison.
    if (!(targetFps > 0.0)) {
        Logger::getLoggerType()->error("Configured fps {} is not positive, using 60", targetFps);
        targetFps = 60.0;
    }
    target = targetFps;
    frame = 1.0 / target;
    lastTime = nowNs;
    acc = 0.0;
    steps = 0;
}

bool FrameRateSystem::shouldUpdate(std::int64_t nowNs) {
    lastElapsed = static_cast<double>(nowNs - lastTime) / 1e9;
    lastTime = nowNs;
    steps = 0;
    acc += lastElapsed;
    if (frame > 0.0) {
        // Example at 60 fps: frame is about 16.67 ms, so 40 ms elapsed gives steps 2 and leaves
        // about 6.67 ms in acc.
        while (acc >= frame) {
            acc -= frame;
            ++steps;
        }
    }
    return steps > 0;
}

double FrameRateSystem::getDeltaTime() {
    // delta is stored here for getFPS, so getFPS reflects the last getDeltaTime call, not the last
    // shouldUpdate.
    delta = steps * frame;
    return delta;
}

double FrameRateSystem::getFPS() const { return 1.0 / delta; }

std::int64_t FrameRateSystem::nextDueNs() const {
    // Continuing the example, acc 6.67 ms at 60 fps gives a wait of 10 ms, in nanoseconds.
    const double wait = std::max(0.0, frame - acc) * 1e9;
    // A rate so low that the wait overflows the clock is never due.
    if (!(wait < 9e18)) return INT64_MAX;
    return lastTime + static_cast<std::int64_t>(std::ceil(wait));
}

namespace FrameRateSys {
void Init(double targetFps) { FrameRateSystem::getInstance().start(targetFps, FrameRateSystem::steadyNowNs()); }
bool shouldUpdate() { return FrameRateSystem::getInstance().shouldUpdate(FrameRateSystem::steadyNowNs()); }
double getDeltaTime() { return FrameRateSystem::getInstance().getDeltaTime(); }
double getFPS() { return FrameRateSystem::getInstance().getFPS(); }
void sleepUntilDue() {
    const std::int64_t wake = FrameRateSystem::getInstance().wakeNs();
    // Nothing sleeps when the wake time has already passed, so a late frame goes straight back to
    // polling.
    if (wake > FrameRateSystem::steadyNowNs()) {
        using Clock = std::chrono::steady_clock;
        std::this_thread::sleep_until(
            Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(wake))));
    }
}
}  // namespace FrameRateSys
