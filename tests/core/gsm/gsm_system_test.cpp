#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/gsm/gsm_sys.h"

namespace {

std::vector<std::string> calls;

template <int Id, char Kind>
void record() {
    calls.push_back(std::to_string(Id) + Kind);
}

template <int Id>
void addState() {
    GSMSys::AddLevel(Id, record<Id, 'L'>, record<Id, 'I'>, record<Id, 'U'>, record<Id, 'D'>, record<Id, 'F'>,
                     record<Id, 'X'>);
}

class GameStateManager : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        GSMSys::Init(0);
        addState<0>();
        addState<1>();
        addState<2>();
        addState<3>();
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
    GSMSys::GSNextLevel(GS_LEVEL2);
    GSMSys::ResetNext();
    GSMSys::Update();
    EXPECT_EQ(GSMSys::ActiveCallbacks().unload, (&record<2, 'X'>));
    EXPECT_EQ(GSMSys::Previous(), GS_MAINMENU);
}

TEST_F(GameStateManager, NextLevelAndResetNext) {
    GSMSys::GSNextLevel(1);
    GSMSys::ResetNext();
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
    for (unsigned char request : {GS_RESTART, GS_QUIT}) {
        GSMSys::GSNextLevel(request);
        GSMSys::ResetNext();
        GSMSys::Update();
        EXPECT_EQ(GSMSys::ActiveCallbacks().update, before.update);
    }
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
    for (unsigned char id : {4, 11, 12}) {
        EXPECT_EQ(GameStateNames.count(id), 0u) << int(id);
    }
}

TEST(PendingState, KeepsTheLastWrite) {
    GSMSys::tmpNextGS() = 5;
    EXPECT_EQ(GSMSys::tmpNextGS(), 5);
    GSMSys::tmpNextGS() = 9;
    EXPECT_EQ(GSMSys::tmpNextGS(), 9);
}

}  // namespace
