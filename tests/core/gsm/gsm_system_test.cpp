/*
 * Tests the game state manager GSMSys and its timing helper GSMTiming. A fixture restarts the
 * manager at state 0 and registers ten states whose six callbacks each append "<id><letter>" to a
 * shared list, so each callback is identified by its function address. The tests cover requests
 * that become current through GSNextLevel, ResetNext and Update, restart and quit requests, and
 * unknown or rejected ids. They also cover the name table and the performance lines GSMTiming
 * builds from timestamps of a state change and from per-frame costs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/gsm/gsm_sys.h"
#include "core/gsm/gsm_timing.h"

namespace {

// Shared by every record instantiation, and cleared in SetUp so each test starts with no calls.
std::vector<std::string> calls;

// Monotonic nanoseconds from std::chrono::steady_clock, so the value never goes back relative to
// earlier readings of that clock.
std::int64_t steadyNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Each <Id, Kind> pair is a separate function with its own address, which lets tests compare
// ActiveCallbacks members against one state's one callback.
template <int Id, char Kind>
void record() {
    calls.push_back(std::to_string(Id) + Kind);
}

template <int Id>
void addState() {
    // The load slot gets 'L' and the unload slot gets 'X', as the comparisons below check.
    GSMSys::AddLevel(Id, record<Id, 'L'>, record<Id, 'I'>, record<Id, 'U'>, record<Id, 'D'>, record<Id, 'F'>,
                     record<Id, 'X'>);
}

class GameStateManager : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        // Starts at state 0, which Previous later reports as GS_MAINMENU, the name the table gives
        // id 0.
        GSMSys::Init(0);
        addState<0>();
        addState<1>();
        addState<2>();
        addState<3>();
        // Id 4 is left out; the name table test below shows 4, 11 and 12 are not real states.
        addState<5>();
        addState<6>();
        addState<7>();
        addState<8>();
        addState<9>();
        addState<10>();
    }
};

// The visits the game loop makes of these states are tested with the loop
// itself, in tests/game.

TEST_F(GameStateManager, UpdateTakesTheCurrentStatesCallbacks) {
    GSMSys::Update();
    EXPECT_EQ(GSMSys::ActiveCallbacks().load, (&record<0, 'L'>));
    // A request takes effect only after ResetNext and then Update, after which Previous names the
    // state that was left.
    GSMSys::GSNextLevel(GS_LEVEL2);
    GSMSys::ResetNext();
    GSMSys::Update();
    EXPECT_EQ(GSMSys::ActiveCallbacks().unload, (&record<2, 'X'>));
    EXPECT_EQ(GSMSys::Previous(), GS_MAINMENU);
}

TEST_F(GameStateManager, NextLevelAndResetNext) {
    GSMSys::GSNextLevel(1);
    GSMSys::ResetNext();
    // After ResetNext the current and next states agree, so LoopCheck is true; a new request makes
    // it false until the next ResetNext moves 1 to previous and 7 to current.
    ASSERT_TRUE(GSMSys::LoopCheck());
    GSMSys::GSNextLevel(7);
    EXPECT_FALSE(GSMSys::LoopCheck());
    GSMSys::ResetNext();
    EXPECT_EQ(GSMSys::CheckCurr(), 7);
    EXPECT_EQ(GSMSys::Previous(), 1);
}

TEST_F(GameStateManager, RequestsAndUnknownIds) {
    GSMSys::Update();
    const LevelFunctions before = GSMSys::ActiveCallbacks();
    // Restart and quit requests leave the same update callback active, so neither is loaded as a
    // new state.
    for (unsigned char request : {GS_RESTART, GS_QUIT}) {
        GSMSys::GSNextLevel(request);
        GSMSys::ResetNext();
        GSMSys::Update();
        EXPECT_EQ(GSMSys::ActiveCallbacks().update, before.update);
    }
    // Id 13 was never registered, and Update throws a C string, hence the catch of const char*;
    // FAIL catches the case where nothing is thrown.
    GSMSys::GSNextLevel(13);
    GSMSys::ResetNext();
    try {
        GSMSys::Update();
        FAIL() << "no exception";
    } catch (const char* text) {
        EXPECT_STREQ(text, "Level does not exist!");
    }
}

TEST_F(GameStateManager, IgnoresUnusableIdsAndSkipsMissingCallbacks) {
    // Per the test's name, ids 4, 11 and 200 are unusable and their registration is ignored, and
    // calls stays empty, so switching to 4 and running GSLoad and GSInit invokes nothing.
    GSMSys::AddLevel(4, record<4, 'L'>, nullptr, nullptr, nullptr, nullptr, nullptr);
    GSMSys::AddLevel(11, record<11, 'L'>, nullptr, nullptr, nullptr, nullptr, nullptr);
    GSMSys::AddLevel(200, record<200, 'L'>, nullptr, nullptr, nullptr, nullptr, nullptr);
    GSMSys::GSNextLevel(4);
    GSMSys::ResetNext();
    GSMSys::Update();
    GSMSys::GSLoad();
    GSMSys::GSInit();
    EXPECT_TRUE(calls.empty());
}

TEST(GameStateNamesTable, HoldsTheTenRealStates) {
    EXPECT_EQ(GameStateNames.size(), 10u);
    EXPECT_EQ(GameStateNames.at(0), "GS_MAINMENU");
    EXPECT_EQ(GameStateNames.at(10), "GS_QELBARLOSESCREEN");
    // int(id) makes the failure message print the number rather than a character.
    for (unsigned char id : {4, 11, 12}) {
        EXPECT_EQ(GameStateNames.count(id), 0u) << int(id);
    }
}

TEST(PendingState, KeepsTheLastWrite) {
    // tmpNextGS returns a reference, so assigning through it sets the pending state and the last
    // write is what is read.
    GSMSys::tmpNextGS() = 5;
    EXPECT_EQ(GSMSys::tmpNextGS(), 5);
    GSMSys::tmpNextGS() = 9;
    EXPECT_EQ(GSMSys::tmpNextGS(), 9);
}

constexpr std::int64_t kNsPerMs = 1000000;

// One performance line per state visit, when its first frame has been shown:
// the whole change from the request, and its parts.
TEST(StateChangeTiming, LogsTheChangeAndItsPartsOnce) {
    // Worked numbers: the whole change is 98 - 1 = 97 ms, and the end of the old state is 5 - 1 =
    // 4 ms. That splits into the rest of its frame 2 - 1, free 4 - 2 and unload 5 - 4. Then come
    // load 65 - 5 = 60, init 90 - 65 = 25 and the first frame 98 - 90 = 8.
    GSMTiming::requested(GS_MAINMENU, 1 * kNsPerMs);
    GSMTiming::freeStarted(2 * kNsPerMs);
    GSMTiming::unloadStarted(4 * kNsPerMs);
    GSMTiming::loadStarted(5 * kNsPerMs);
    GSMTiming::initStarted(65 * kNsPerMs);
    GSMTiming::initEnded(GS_LEVEL1, 90 * kNsPerMs);
    GSMTiming::framePresented(98 * kNsPerMs);
    EXPECT_STREQ(GSMTiming::lastLine(),
                 "Game state GS_LEVEL1 first frame: 97.0 ms after the change was requested (end of GS_MAINMENU "
                 "4.0 ms: rest of its frame 1.0 ms, free 2.0 ms, unload 1.0 ms; load 60.0 ms, init 25.0 ms, first "
                 "frame 8.0 ms)");
    // Only the first framePresented after initEnded writes a line, so the 8.0 ms figure survives
    // this second call.
    GSMTiming::framePresented(120 * kNsPerMs);  // the second frame: nothing new
    EXPECT_NE(std::string(GSMTiming::lastLine()).find("first frame 8.0 ms"), std::string::npos);
}

TEST(StateChangeTiming, FirstStateAndRestartLogWhatTheyRun) {
    // Without a requested mark the line has neither the time since the request nor the end of a
    // previous state.
    GSMTiming::loadStarted(10 * kNsPerMs);
    GSMTiming::initStarted(30 * kNsPerMs);
    GSMTiming::initEnded(GS_MAINMENU, 35 * kNsPerMs);
    GSMTiming::framePresented(40 * kNsPerMs);
    EXPECT_STREQ(GSMTiming::lastLine(),
                 "Game state GS_MAINMENU first frame (load 20.0 ms, init 5.0 ms, first frame 5.0 ms)");

    // A restart runs free and init, without unload and load: those take no
    // time.
    GSMTiming::requested(GS_LEVEL2, 100 * kNsPerMs);
    // The restart has no unload or load marks, so both read 0.0. Free is 102 - 101 = 1 ms, the
    // rest of the frame 101 - 100 = 1 ms and the whole change 115 - 100 = 15 ms.
    GSMTiming::freeStarted(101 * kNsPerMs);
    GSMTiming::initStarted(102 * kNsPerMs);
    GSMTiming::initEnded(GS_LEVEL2, 110 * kNsPerMs);
    GSMTiming::framePresented(115 * kNsPerMs);
    EXPECT_STREQ(GSMTiming::lastLine(),
                 "Game state GS_LEVEL2 first frame: 15.0 ms after the change was requested (end of GS_LEVEL2 "
                 "2.0 ms: rest of its frame 1.0 ms, free 1.0 ms, unload 0.0 ms; load 0.0 ms, init 8.0 ms, first "
                 "frame 5.0 ms)");
}

// The manager marks the steps itself: the first request away from the
// current state, the load and the init of the next.
TEST_F(GameStateManager, MarksTheStepsOfAChange) {
    GSMSys::Update();
    // Requesting twice checks that the repeat does not restart the measurement; the line must
    // still name the main menu as the state that ended.
    GSMSys::GSNextLevel(GS_DIALOGUEPART2);
    GSMSys::GSNextLevel(GS_DIALOGUEPART2);
    GSMSys::GSFree();
    GSMSys::GSUnload();
    GSMSys::ResetNext();
    GSMSys::Update();
    GSMSys::GSLoad();
    GSMSys::GSInit();
    GSMTiming::framePresented(steadyNowNs());
    const std::string line = GSMTiming::lastLine();
    // rfind from position 0 can only match at the start, so this is a prefix check.
    EXPECT_EQ(line.rfind("Game state GS_DIALOGUEPART2 first frame: ", 0), 0u) << line;
    EXPECT_NE(line.find("(end of GS_MAINMENU "), std::string::npos) << line;
}

// Every 30 frames of a state: the median and the largest cost of its update
// and draw, and of the whole frames (the first frame's predecessor belongs
// to the state before and is left out).
TEST(StateChangeTiming, SumsUpTheFramesOfAState) {
    // Init sets the state the summary is named after.
    GSMSys::Init(GS_LEVEL1);
    GSMTiming::initEnded(GS_LEVEL1, 0);
    std::int64_t t = 0;
    for (int i = 0; i < GSMTiming::kFramesPerSummary; ++i) {
        // The second argument is read as seconds: 0.010 becomes the 10.00 ms whole-frame figure.
        // Frame 0's 0.5 is left out, since the maximum stays 10.00.
        GSMTiming::updateStarted(t, i == 0 ? 0.5 : 0.010);
        // Update plus draw costs 3 ms for frames 0 to 15 (16 frames), 5 ms for frames 16 to 28 and
        // 7 ms for frame 29. The 15th and 16th of the 30 sorted values are both 3, which gives
        // median 3.00 and max 7.00.
        GSMTiming::drawEnded(t + (i <= 15 ? 3 : i == 29 ? 7 : 5) * kNsPerMs);
        t += 17 * kNsPerMs;
    }
    EXPECT_STREQ(GSMTiming::lastSummary(),
                 "Game state GS_LEVEL1 over 30 frames: update + draw median 3.00 ms, max 7.00 ms; whole frame "
                 "median 10.00 ms, max 10.00 ms");
}

}  // namespace
