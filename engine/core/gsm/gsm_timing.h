#pragma once

#include <cstdint>

// Times each state change for the performance log: from the GSNextLevel call
// that asks for it, through the end of the old state and the new state's load
// and init, to the end of the new state's first frame (after the buffer swap).
// One line per state visit:
//   Game state GS_LEVEL1 first frame: 97.5 ms after the change was requested
//   (end of GS_DIALOGUEPART1B 4.1 ms: rest of its frame 2.0 ms, free 1.5 ms,
//   unload 0.6 ms; load 60.3 ms, init 25.0 ms, first frame 8.1 ms)
// The first state of a run has no request and logs its parts only.
// It also sums up the cost of the state's frames, one line every 30 frames:
//   Game state GS_LEVEL1 over 30 frames: update + draw median 4.21 ms, max
//   6.80 ms; whole frame median 7.90 ms, max 10.12 ms
// update + draw is the state's two callbacks; the whole frame is the
// DebugPerformance frame length (clear, input, update, draw, buffer swap).
// Internal to the engine: the game-state manager marks the steps, the end of
// the frame reports the first one.
namespace GSMTiming {
void requested(unsigned char from, std::int64_t nowNs);
void freeStarted(std::int64_t nowNs);
void unloadStarted(std::int64_t nowNs);
void loadStarted(std::int64_t nowNs);
void initStarted(std::int64_t nowNs);
void initEnded(unsigned char state, std::int64_t nowNs);
// Called at the end of every frame; logs once per state visit.
void framePresented(std::int64_t nowNs);
// Around the state's update and draw callbacks; lastFrameSeconds is the
// length of the frame before (DebugPerformance's whole-frame category).
void updateStarted(std::int64_t nowNs, double lastFrameSeconds);
void drawEnded(std::int64_t nowNs);
inline constexpr int kFramesPerSummary = 30;

// The line framePresented writes, for the tests.
const char* lastLine();
// The last frame-cost summary, for the tests.
const char* lastSummary();
}  // namespace GSMTiming
