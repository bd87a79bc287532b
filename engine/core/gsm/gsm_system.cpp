/*
 * Keeps the current, next and previous state ids and a table of per-state callbacks. Update copies
 * the current id's callbacks into the active set, and each GS call runs one of them while stamping
 * a GSMTiming mark in steady-clock nanoseconds. GSNextLevel only sets next, so LoopCheck turns
 * false; ResetNext then moves current into previous and next into current. Init must run first,
 * because it sizes the table and fills the active set.
 */
#include <chrono>
#include <vector>

#include "core/debug/debug_performance.h"
#include "core/gsm/gsm_sys.h"
#include "core/gsm/gsm_timing.h"

std::map<unsigned char, std::string> GameStateNames = {
    {GS_MAINMENU, "GS_MAINMENU"},
    {GS_LEVEL1, "GS_LEVEL1"},
    {GS_LEVEL2, "GS_LEVEL2"},
    {GS_WINSCREEN, "GS_WINSCREEN"},
    {GS_DIALOGUEPART1A, "GS_DIALOGUEPART1A"},
    {GS_DIALOGUEPART1B, "GS_DIALOGUEPART1B"},
    {GS_DIALOGUEPART2, "GS_DIALOGUEPART2"},
    {GS_TUTORIAL, "GS_TUTORIAL"},
    {GS_GLITCHLOSESCREEN, "GS_GLITCHLOSESCREEN"},
    {GS_QELBARLOSESCREEN, "GS_QELBARLOSESCREEN"},
};

namespace {

constexpr unsigned char kStateCount = 11;  // ids 0 to 10

unsigned char current = 0;
unsigned char next = 0;
unsigned char previous = 0;
unsigned char pending = 0;
std::vector<LevelFunctions> levels;
LevelFunctions active;

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void call(StateCallback callback) {
    if (callback) {
        callback();
    }
}

}  // namespace

namespace GSMSys {

// Equal ids make LoopCheck true until GSNextLevel is called; clearing the table drops any levels
// added before Init.
void Init(unsigned char id) {
    current = next = previous = id;
    levels.clear();
    levels.resize(kStateCount);
    Update();
}

void AddLevel(unsigned char id, StateCallback load, StateCallback init, StateCallback update, StateCallback draw,
              StateCallback free, StateCallback unload) {
    if (id >= kStateCount || id == 4) {
        return;
    }
    if (levels.size() < kStateCount) {
        levels.resize(kStateCount);
    }
    levels[id] = LevelFunctions{load, init, update, draw, free, unload};
}

void Update() {
    // Restart and quit have no slot, so the active set keeps the callbacks of the state before.
    if (current == GS_RESTART || current == GS_QUIT) {
        return;
    }
    if (current > GS_QUIT) {
        throw "Level does not exist!";
    }
    // If the table was never sized, every callback is null and each GS call does nothing; id 4
    // gets its empty slot.
    active = current < levels.size() ? levels[current] : LevelFunctions{};
}

void GSLoad() {
    GSMTiming::loadStarted(nowNs());
    call(active.load);
}

void GSInit() {
    GSMTiming::initStarted(nowNs());
    call(active.init);
    GSMTiming::initEnded(current, nowNs());
}

void GSUpdate() {
    GSMTiming::updateStarted(nowNs(), DebugPerformance::getInstance()->getDuration(PERF_FRAME));
    call(active.update);
}

void GSDraw() {
    call(active.draw);
    GSMTiming::drawEnded(nowNs());
}

void GSFree() {
    GSMTiming::freeStarted(nowNs());
    call(active.free);
}

void GSUnload() {
    GSMTiming::unloadStarted(nowNs());
    call(active.unload);
}

bool LoopCheck() { return current == next; }
bool CheckCurr(unsigned char id) { return current == id; }
unsigned char CheckCurr() { return current; }
bool CheckEndLevel() { return next != GS_RESTART; }

void ResetNext() {
    // Previous is saved first because current is overwritten next: current 1 and next 3 give
    // previous 1 and current 3.
    previous = current;
    current = next;
}

void Restart() {
    // Both ids go back to previous, so LoopCheck holds again.
    current = previous;
    next = previous;
}

void GSNextLevel(unsigned char id) {
    // The first call that moves away from the current state starts the
    // change; calls repeating it before the loop ends the state do not.
    if (next == current && id != current) {
        // With current and next both 1, GSNextLevel(3) stamps the request; a later GSNextLevel(3)
        // or GSNextLevel(2) does not, because next already differs.
        GSMTiming::requested(current, nowNs());
    }
    next = id;
}

unsigned char& tmpNextGS() { return pending; }

const LevelFunctions& ActiveCallbacks() { return active; }
unsigned char Previous() { return previous; }
unsigned char Next() { return next; }

}  // namespace GSMSys
