/*
 * Collects timestamps of each state change's steps in one Marks record. When the first frame after
 * init is presented, it logs one line that splits the time since the request into the old state's
 * rest of frame, free and unload, and the new state's load, init and first frame. The manager
 * calls the marks in this order: requested, free, unload, load, init start, init end;
 * framePresented then clears the record. Alongside, it buffers per-frame update+draw and
 * whole-frame costs and logs their median and maximum every kFramesPerSummary frames.
 */
#include "core/gsm/gsm_timing.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/gsm/gsm_sys.h"
#include "core/log/logger.h"

namespace {

// A zero time means the step did not happen during this change; framePresented tests for that.
struct Marks {
    std::int64_t request = 0;  // 0: no change asked for (the first state)
    unsigned char from = 0;
    std::int64_t freeStart = 0;
    std::int64_t unloadStart = 0;  // 0: a restart, nothing unloaded
    std::int64_t loadStart = 0;  // 0: a restart, nothing loaded
    std::int64_t initStart = 0;
    std::int64_t initEnd = 0;
    unsigned char state = 0;
    // Set by initEnded, so framePresented logs only the first frame of each visit.
    bool waitingForFrame = false;
};

Marks marks;
std::string line;

// Frame costs of the current state visit since the last summary, in ms.
std::int64_t updateStart = 0;
int framesInState = 0;
std::vector<double> updateDraw;
std::vector<double> wholeFrame;
std::string summary;

// Takes v by value because nth_element reorders it. For an even count it returns the upper middle:
// {1,2,3,4} gives index 2, value 3.
double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

double largest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

// Nanosecond difference in milliseconds: 2,500,000 ns gives 2.5.
double ms(std::int64_t from, std::int64_t to) { return static_cast<double>(to - from) / 1e6; }

// Ids without a name, such as 4 or 11, print as their number.
std::string nameOf(unsigned char id) {
    const auto it = GameStateNames.find(id);
    return it != GameStateNames.end() ? it->second : std::to_string(id);
}

}  // namespace

namespace GSMTiming {

void requested(unsigned char from, std::int64_t nowNs) {
    marks.request = nowNs;
    marks.from = from;
}

void freeStarted(std::int64_t nowNs) { marks.freeStart = nowNs; }
void unloadStarted(std::int64_t nowNs) { marks.unloadStart = nowNs; }
void loadStarted(std::int64_t nowNs) { marks.loadStart = nowNs; }
void initStarted(std::int64_t nowNs) { marks.initStart = nowNs; }

void initEnded(unsigned char state, std::int64_t nowNs) {
    marks.initEnd = nowNs;
    marks.state = state;
    marks.waitingForFrame = true;
    // Each visit starts with empty buffers, so a summary never mixes two states.
    framesInState = 0;
    updateDraw.clear();
    wholeFrame.clear();
}

void updateStarted(std::int64_t nowNs, double lastFrameSeconds) {
    updateStart = nowNs;
    // The frame before the state's first one belongs to the state before.
    if (framesInState++ > 0) {
        wholeFrame.push_back(lastFrameSeconds * 1e3);
    }
}

void drawEnded(std::int64_t nowNs) {
    updateDraw.push_back(ms(updateStart, nowNs));
    // The summary fires at 30 update+draw samples. In a visit's first batch wholeFrame then holds
    // 29, because the first frame was skipped; later batches hold 30 of each.
    if (static_cast<int>(updateDraw.size()) < kFramesPerSummary) {
        return;
    }
    summary = fmt::format(
        "Game state {} over {} frames: update + draw median {:.2f} ms, max {:.2f} ms; whole frame median {:.2f} "
        "ms, max {:.2f} ms",
        nameOf(GSMSys::CheckCurr()), updateDraw.size(), median(updateDraw),
        largest(updateDraw), median(wholeFrame), largest(wholeFrame));
    Logger::getPerformanceLogger()->info("{}", summary);
    updateDraw.clear();
    wholeFrame.clear();
}

void framePresented(std::int64_t nowNs) {
    if (!marks.waitingForFrame) {
        return;
    }
    // A restart does no load, so its load time starts at init start and shows as 0 ms.
    const std::int64_t loadStart = marks.loadStart != 0 ? marks.loadStart : marks.initStart;
    const std::string parts =
        fmt::format("load {:.1f} ms, init {:.1f} ms, first frame {:.1f} ms", ms(loadStart, marks.initStart),
                    ms(marks.initStart, marks.initEnd), ms(marks.initEnd, nowNs));
    if (marks.request != 0) {
        // Marks missing (a frame loop left without free) count as no time.
        const std::int64_t freeStart = marks.freeStart != 0 ? marks.freeStart : loadStart;
        const std::int64_t unloadStart = marks.unloadStart != 0 ? marks.unloadStart : loadStart;
        // Each part runs from the mark before it, so the parts add up: request 0, free 1 ms,
        // unload 3 ms, load 4 ms give rest of frame 1.0, free 2.0, unload 1.0, end of old state
        // 4.0.
        line = fmt::format(
            "Game state {} first frame: {:.1f} ms after the change was requested (end of {} {:.1f} ms: rest of its "
            "frame {:.1f} ms, free {:.1f} ms, unload {:.1f} ms; {})",
            nameOf(marks.state), ms(marks.request, nowNs), nameOf(marks.from), ms(marks.request, loadStart),
            ms(marks.request, freeStart), ms(freeStart, unloadStart), ms(unloadStart, loadStart), parts);
    } else {
        line = fmt::format("Game state {} first frame ({})", nameOf(marks.state), parts);
    }
    Logger::getPerformanceLogger()->info("{}", line);
    // Clearing waitingForFrame and request keeps later frames of this visit from logging again.
    marks = Marks{};
}

// The pointer stays valid until framePresented writes the next line.
const char* lastLine() { return line.c_str(); }
const char* lastSummary() { return summary.c_str(); }

}  // namespace GSMTiming
