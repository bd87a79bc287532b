// The cross mark of a refused action: shown through the engine's own
// MSG_SHOW_XMARK reaction, up for a second after the latest refusal, then
// hidden again by the levels' and the tutorial's frame.
#include "../gameplay/logic/logic_test_fixture.h"

#include "level_play.h"

namespace {

class CrossMark : public LogicTest {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        cross = make(UI_XMARK);
        withSound(cross, {"audio_wrong_interaction"});
        ECS.getComponent<Default>(cross).isActive = false;
    }

    // A refusal as the handlers post it, delivered with the frame's sounds.
    void refuse() {
        InputMessage m(MSG_SHOW_XMARK);
        post(m);
        MessageSys::Resolve(typeid(InputMessage));
        MessageSys::Resolve(typeid(SoundMessage));
    }

    // The frame's step, then the sound system serving the request.
    void frame(float dt = 0.1f) {
        LevelPlay::CrossMarkStep(shownFor, dt);
        for (auto& [trigger, entry] : ECS.getComponent<Sound>(cross).mSoundList) entry.mIsPlaying = false;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    Entity cross = NO_ENTITY;
    float shownFor = 0.0f;
};

TEST_F(CrossMark, UpForASecondAfterARefusalThenHidden) {
    frames(20);
    EXPECT_FALSE(shown(cross)) << "nothing shows it without a refusal";
    refuse();
    ASSERT_TRUE(shown(cross));
    frames(9);
    EXPECT_TRUE(shown(cross)) << "still up 0.9 s after the refusal";
    frame();
    EXPECT_FALSE(shown(cross)) << "hidden once the second has passed";
    frames(20);
    EXPECT_FALSE(shown(cross));

    // The next refusal gets its whole second again.
    refuse();
    frames(9);
    EXPECT_TRUE(shown(cross));
    frame();
    EXPECT_FALSE(shown(cross));
}

TEST_F(CrossMark, ARefusalWhileUpStartsTheSecondAgain) {
    refuse();
    frames(6);
    refuse();
    frames(9);
    EXPECT_TRUE(shown(cross)) << "1.5 s after the first refusal, 0.9 s after the second";
    frame();
    EXPECT_FALSE(shown(cross));
}

TEST_F(CrossMark, OneLongFrameHidesIt) {
    refuse();
    frame(0.1f);
    frame(2.0f);
    EXPECT_FALSE(shown(cross));
    EXPECT_EQ(shownFor, 0.0f);
}

}  // namespace
