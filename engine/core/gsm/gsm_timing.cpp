#include "core/gsm/gsm_timing.h"

#include <string>

#include <fmt/format.h>

#include "core/gsm/gsm_sys.h"
#include "core/log/logger.h"

namespace {

struct Marks {
    std::int64_t request = 0;  // 0: no change asked for (the first state)
    unsigned char from = 0;
    std::int64_t loadStart = 0;  // 0: a restart, nothing loaded
    std::int64_t initStart = 0;
    std::int64_t initEnd = 0;
    unsigned char state = 0;
    bool waitingForFrame = false;
};

Marks marks;
std::string line;

double ms(std::int64_t from, std::int64_t to) { return static_cast<double>(to - from) / 1e6; }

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

void loadStarted(std::int64_t nowNs) { marks.loadStart = nowNs; }
void initStarted(std::int64_t nowNs) { marks.initStart = nowNs; }

void initEnded(unsigned char state, std::int64_t nowNs) {
    marks.initEnd = nowNs;
    marks.state = state;
    marks.waitingForFrame = true;
}

void framePresented(std::int64_t nowNs) {
    if (!marks.waitingForFrame) {
        return;
    }
    const std::int64_t loadStart = marks.loadStart != 0 ? marks.loadStart : marks.initStart;
    const std::string parts =
        fmt::format("load {:.1f} ms, init {:.1f} ms, first frame {:.1f} ms", ms(loadStart, marks.initStart),
                    ms(marks.initStart, marks.initEnd), ms(marks.initEnd, nowNs));
    if (marks.request != 0) {
        line = fmt::format("Game state {} first frame: {:.1f} ms after the change was requested (end of {} {:.1f} ms, {})",
                           nameOf(marks.state), ms(marks.request, nowNs), nameOf(marks.from),
                           ms(marks.request, loadStart), parts);
    } else {
        line = fmt::format("Game state {} first frame ({})", nameOf(marks.state), parts);
    }
    Logger::getPerformanceLogger()->info("{}", line);
    marks = Marks{};
}

const char* lastLine() { return line.c_str(); }

}  // namespace GSMTiming
