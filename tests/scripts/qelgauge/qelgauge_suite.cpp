// The qel meter loaded as its real module.
#include "harness/plugin_scene.h"

namespace {

// Each test builds the meter's four owners with the max time it needs; the scripts read qelMeter
// and the grader's animation, which the tests set directly.
class Qelgauge : public PluginScene {
protected:
    // maxTime is pasted unquoted into the JSON, so callers pass a literal such as 120 or a quoted
    // string.
    void build(const std::string& maxTime = "120") {
        tuning(R"({"minigames":[{"fixing":{"qelMeterMaxTime":)" + maxTime + "}}]}");
        load("qelgauge");
        meter = entity(MINIGAME_MAINOBJ);
        animations(meter, {"0", "1", "2"});
        bar = entity(MINIGAME_SUBOBJS);
        ECS.addComponent(bar, Crop{});
        animations(bar, {"Blue", "Red"});
        overlay = entity(MINIGAME_TIMER);
        ECS.addComponent(overlay, Render{});
        grader = entity(QELMETER_GRADER, 8, 4.5f);
        animations(grader, {"Default", "Increase", "Decrease"});
        init();
    }

    // A grade lands after its 1.18 s flight.
    void grade(const char* kind) {
        ECS.getComponent<Animation>(grader).ChangeAnimation(kind);
        // Frames until the grader is back on Default; 71 frames is about 1.18 s at 60 frames a
        // second.
        const int frames = stepUntil([&] { return animationOf(grader) == "Default"; }, 200);
        EXPECT_NEAR(frames, 71, 1);
        EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, grader, std::string(kind) + "Sound"));
        // The grader ends at the x it was built at, 8.
        EXPECT_FLOAT_EQ(transform(grader).mPosition.x, 8.0f);
    }

    Entity meter{}, bar{}, overlay{}, grader{};
};

TEST_F(Qelgauge, RisesByItselfToAHundredInMaxTime) {
    build("120");
    step(60);
    // A rise of 100 over maxTime: 60 frames with 120 s gives 100/120, about 0.833.
    EXPECT_NEAR(qelMeter, 100.0f / 120.0f, 1e-3f);
    // The bar's crop follows the meter, scaled so a full meter gives 0.468.
    EXPECT_NEAR(ECS.getComponent<Crop>(bar).mCropValue, qelMeter / 100.0f * 0.468f, 1e-6f);
    const int frames = stepUntil([] { return qelMeter >= 100.0f; }, 60 * 200);
    // Counted after the 60 frames already stepped; reaching 100 at 100/120 a second takes 7200
    // frames in all.
    EXPECT_NEAR(frames + 60, 60 * 120, 2);
}

TEST_F(Qelgauge, NoMaxTimeOrZeroGivesNoSteadyRise) {
    for (const char* maxTime : {"0", "-5", "\"x\""}) {
        SCOPED_TRACE(maxTime);
        build(maxTime);
        step(120);
        EXPECT_FLOAT_EQ(qelMeter, 0.0f);
        // Unloaded each round so the next build loads the module with the next max time.
        unload();
    }
}

TEST_F(Qelgauge, ADecreaseGradePullsTheMeterDownAndAnIncreasePushesItUp) {
    build("1000");
    qelMeter = 50.0f;
    grade("Decrease");
    step(60);  // 15 over 15/17 s, on top of the slow rise
    // 50 less the 15 pulled, plus the rise of 100/1000 a second over the 1 s stepped and the
    // 71-frame flight.
    EXPECT_NEAR(qelMeter, 50.0f - 15.0f + 100.0f / 1000.0f * (1.0f + 71.0f / 60.0f), 0.3f);
    qelMeter = 10.0f;
    grade("Decrease");
    step(60);
    EXPECT_GE(qelMeter, 0.0f);
    EXPECT_LT(qelMeter, 1.0f);
    qelMeter = 20.0f;
    grade("Increase");
    step(60);
    // An increase lifts 20 to 25, plus the same slow rise.
    EXPECT_NEAR(qelMeter, 25.0f + 0.1f * (1.0f + 71.0f / 60.0f), 0.3f);
}

TEST_F(Qelgauge, ThresholdsChangeTheMusicTheBarAndTheScreen) {
    build("1000000");
    qelMeter = 50.0f;
    step();
    EXPECT_EQ(animationOf(meter), "1");
    qelMeter = 80.0f;
    step();
    EXPECT_EQ(animationOf(meter), "2");
    EXPECT_EQ(animationOf(bar), "Red");
    EXPECT_EQ(fake().music, (std::vector<std::string>{"bgm2"}));
    EXPECT_EQ(fake().shakes.back(), (std::pair<float, float>(0.5f, 0.5f)));
    EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, overlay, "audio_bgmTransitionHigh"));
    step();
    const float alpha = ECS.getComponent<Render>(overlay).mAlpha;
    EXPECT_GE(alpha, 0.5f);
    EXPECT_LE(alpha, 1.0f);
    qelMeter = 60.0f;
    step();
    EXPECT_EQ(animationOf(meter), "1");
    EXPECT_EQ(animationOf(bar), "Blue");
    EXPECT_EQ(fake().music.back(), "bgm");
    EXPECT_FLOAT_EQ(ECS.getComponent<Render>(overlay).mAlpha, 0.0f);
    qelMeter = 35.0f;
    step();
    EXPECT_EQ(animationOf(meter), "0");
}

TEST_F(Qelgauge, StandsStillWhileDancingOrWhileAMinigameRuns) {
    build("10");
    isDancing = true;
    step(60);
    EXPECT_FLOAT_EQ(qelMeter, 0.0f);
    isDancing = false;
    Minigame_Boiling = true;
    step(60);
    EXPECT_FLOAT_EQ(qelMeter, 0.0f);
    Minigame_Boiling = false;
    cheatMode = true;
    step(60);
    EXPECT_FLOAT_EQ(qelMeter, 0.0f);
    cheatMode = false;
    step(60);
    // With a max time of 10 s the meter rises 10 a second, so only the last 60 free frames move
    // it, to about 10.
    EXPECT_NEAR(qelMeter, 10.0f, 0.01f);
}

}  // namespace
