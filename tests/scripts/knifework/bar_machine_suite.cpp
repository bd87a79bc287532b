// The chopping minigame's target bar: its machine of moving right, moving
// left and standing, built as the plug-in builds it and run frame by frame.
#include <cmath>
#include <memory>
#include <set>

#include "harness/plugin_scene.h"
#include "knifework_states.h"

namespace {

using namespace Chopping_Minigame;

// Distinct speeds each way, and spell ranges that tell a moving spell
// (0.5-0.6 s) from a standing one (0.2-0.3 s).
constexpr float kRight = 0.6f;
constexpr float kLeft = 0.3f;
constexpr float kDt = 1.0f / 60.0f;

enum class Way { Right, Left, Stand };

const char* name(Way w) { return w == Way::Right ? "right" : w == Way::Left ? "left" : "stand"; }

class BarMachine : public PluginScene {
protected:
    void SetUp() override {
        PluginScene::SetUp();
        tuning(R"({"minigames":[{"chopping":{"BracketIncrementSpd":0.6,"BracketDecrementSpd":0.3,)"
               R"("BarMoveTimeMin":0.5,"BarMoveTimeMax":0.6,"BarStopTimeMin":0.2,"BarStopTimeMax":0.3}}]})");
        g_dt = kDt;
        mStates = Bar::makeStates(&mPosition, &mTimer);
        mMachine.AddState(1, mStates.left);
        mMachine.AddState(0, mStates.right);
        mMachine.AddState(2, mStates.stop);
    }
    void TearDown() override {
        delete mStates.left;
        delete mStates.right;
        delete mStates.stop;
        PluginScene::TearDown();
    }

    // The way the bar goes now: one frame with a long spell, then the place
    // and the spell clock put back.
    Way way() {
        const float position = mPosition;
        const float timer = mTimer;
        mTimer = 100.0f;
        mMachine.Update();
        const float moved = mPosition - position;
        mPosition = position;
        mTimer = timer;
        return moved > 0.0f ? Way::Right : moved < 0.0f ? Way::Left : Way::Stand;
    }

    static bool moveSpell(float t) { return t >= 0.5f && t < 0.6f; }
    static bool standSpell(float t) { return t >= 0.2f && t < 0.3f; }

    float mPosition = 0.5f;
    float mTimer = 0.0f;
    Bar::States mStates{};
    StateMachine mMachine;
};

TEST_F(BarMachine, MovesStandsTurnsAtBothEndsAndDrawsItsSpells) {
    struct Case {
        const char* what;
        unsigned state;
        float position;
        float timer;
        float positionAfter;
        // What may come next, and the spell it starts (true: a moving spell).
        std::set<Way> next;
        bool newSpell;
    };
    const float lo = TARGET_HALF_WIDTH;
    const Case cases[] = {
        {"right at its speed", 0, 0.5f, 10.0f, 0.5f + kRight * kDt, {Way::Right}, false},
        {"left at its speed", 1, 0.5f, 10.0f, 0.5f - kLeft * kDt, {Way::Left}, false},
        {"standing keeps its place", 2, 0.5f, 10.0f, 0.5f, {Way::Stand}, false},
        {"the right end turns it left", 0, 0.999f, 10.0f, 1.0f, {Way::Left}, false},
        {"the left limit turns it right", 1, lo + 0.001f, 10.0f, lo, {Way::Right}, false},
        {"a right spell ends in a left spell or a stand", 0, 0.5f, 0.001f, 0.5f + kRight * kDt,
         {Way::Left, Way::Stand}, true},
        {"a left spell ends in a right spell or a stand", 1, 0.5f, 0.001f, 0.5f - kLeft * kDt,
         {Way::Right, Way::Stand}, true},
        {"a stand ends in a spell either way", 2, 0.5f, 0.001f, 0.5f, {Way::Right, Way::Left}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<Way> seen;
        // The choice at a spell's end is random: enough rounds to see each.
        for (int round = 0; round < (c.newSpell ? 64 : 1); ++round) {
            mMachine.SetState(c.state);
            mPosition = c.position;
            mTimer = c.timer;
            mMachine.Update();
            EXPECT_NEAR(mPosition, c.positionAfter, 1e-5f);
            const Way next = way();
            seen.insert(next);
            EXPECT_TRUE(c.next.count(next)) << "went " << name(next);
            if (!c.newSpell) {
                EXPECT_NEAR(mTimer, c.timer - kDt, 1e-5f) << "the spell runs on";
            } else if (next == Way::Stand) {
                EXPECT_TRUE(standSpell(mTimer)) << mTimer;
            } else {
                EXPECT_TRUE(moveSpell(mTimer)) << mTimer;
            }
        }
        EXPECT_EQ(seen, c.next);
    }
}

}  // namespace
