// The chopping minigame loaded as its real module.
#include <algorithm>

#include "../../support/log_capture.h"
#include "harness/plugin_scene.h"

namespace {

class Knifework : public PluginScene {
protected:
    // The panel; the bar stands still at 0 (speeds 0), so the slider at rest
    // is on target.
    void build(const std::string& extra = R"("TimeLimit": 5, "ProgressIncrementSpd": 1.0)") {
        tuning(std::string(R"({"minigames":[{"chopping":{"BracketIncrementSpd":0,"BracketDecrementSpd":0,)"
                           R"("BarMoveTimeMin":1,"BarMoveTimeMax":2,"BarStopTimeMin":1,"BarStopTimeMax":2,)"
                           R"("SliderIncrementSpd":2.0,"SliderDecrementSpd":1.0,"timeTextX":0,"timeTextY":0,)"
                           R"("SuccessTimerLimit":1,"ProgressDecrementSpd":0.5,)") +
               extra + "}}]}");
        load("knifework");
        track = entity(MINIGAME_BAROVERALL, 960, 500);
        timer = entity(MINIGAME_TIMER);
        ECS.addComponent(timer, Crop{});
        bar = entity(MINIGAME_BARRANGE, 600, 500);
        slider = entity(MINIGAME_SLIDER);
        ECS.addComponent(slider, Crop{});
        main = entity(MINIGAME_MAINOBJ);
        animations(main, {"greenonion0", "greenonionPlay", "greenonion0"});
        progress = entity(MINIGAME_PROGRESS, 300, 100);
        passFail = entity(MINIGAME_PASSFAIL);
        animations(passFail, {"Off", "Success", "Failure"});
        // The player holding a green onion.
        player = plain(OBJECT_PLAYER);
        onion = plain(INGREDIENTS_GREENONION);
        transform(onion).mIsAttached = true;
        transform(onion).mParent = player;
        MessageSys::Subscribers(MSG_PLAYER_WALK).insert(player);
        MessageSys::Subscribers(MSG_PICK_UP).insert(onion);
        init();
    }

    // Opens the attempt the way a station does and dismisses the
    // instructions.
    void open() {
        Minigame_Chopping = true;
        fake().fadeComplete = true;
        step();
        EXPECT_EQ(fake().count(MSG_SHOW_MINIGAME_SLICE), 1);
        EXPECT_EQ(fake().fades.back(), (std::pair<int, float>(4, 0.25f)));
        EXPECT_EQ(animationOf(main), "greenonion0");
        InstructionShown = true;
    }

    float sliderValue() { return ECS.getComponent<Crop>(slider).mCropValue; }
    float progressX() { return transform(progress).mPosition.x; }

    Entity track{}, timer{}, bar{}, slider{}, main{}, progress{}, passFail{}, player{}, onion{};
};

TEST_F(Knifework, HoldingSpaceRaisesTheSliderAndReleasingLetsItFall) {
    build();
    open();
    fake().keysDown.insert(kSpace);
    step(30);
    EXPECT_NEAR(sliderValue(), 0.95f, 0.05f);
    // Off target: the sprite freezes and the cutting sound stops.
    EXPECT_TRUE(fake().has(MSG_STOP_SOUND, main, "audio_cutting_board"));
    step(10);
    EXPECT_FLOAT_EQ(sliderValue(), 1.0f);
    fake().keysDown.clear();
    step(30);
    EXPECT_NEAR(sliderValue(), 0.5f, 0.05f);
    step(40);
    EXPECT_FLOAT_EQ(sliderValue(), 0.0f);
}

TEST_F(Knifework, TimeOnTargetWinsAndTheDishIsCooked) {
    build();
    open();
    step();
    // On target: the cutting loop and its sound, progress moving right.
    EXPECT_EQ(animationOf(main), "greenonionPlay");
    EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, main, "chopping"));
    EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, slider, "audio_timer_ticking"));
    EXPECT_NEAR(progressX(), (300.0f + 395.0f / 60.0f) / 120.0f, 1e-4f);
    // A full bar in one second.
    const int frames = stepUntil([] { return fake().has(MSG_PLAY_SOUND, 6, "passsound"); }, 200);
    EXPECT_NEAR(frames, 59, 2);
    EXPECT_TRUE(fake().has(MSG_SET_ANIMATION, passFail, "Success"));
    // The main object, earlier in the frame order, stops its sounds from the
    // next frame on.
    step();
    EXPECT_TRUE(fake().has(MSG_STOP_SOUND, main, "audio_cutting_board"));
    EXPECT_TRUE(fake().has(MSG_STOP_SOUND, main, "audio_timer_ticking"));
    // The result shows for SuccessTimerLimit (1 s), then the exit fade.
    fake().fades.clear();
    EXPECT_GT(stepUntil([] { return fake().has(MSG_PLAY_SOUND, 6, "exitminigame"); }, 200), 50);
    EXPECT_EQ(fake().fades, (std::vector<std::pair<int, float>>{{3, 0.25f}}));
    step(5);
    EXPECT_EQ(fake().count(MSG_ITEM_COOKED), 0);
    // The exit fade finishes: the attempt ends.
    fake().fadeComplete = true;
    step();
    ASSERT_EQ(fake().count(MSG_ITEM_COOKED), 1);
    EXPECT_EQ(fake().of(MSG_ITEM_COOKED)[0].input, COOKING_SLICED);
    EXPECT_EQ(fake().count(MSG_HIDE_MINIGAME_SLICE), 1);
    EXPECT_EQ(fake().count(MSG_ITEM_TRASHED), 0);
    EXPECT_FALSE(InstructionShown);
    EXPECT_EQ(animationOf(passFail), "Off");
    // The next attempt starts from an empty bar.
    InstructionShown = true;
    step();
    EXPECT_NEAR(progressX(), (300.0f + 395.0f / 60.0f) / 120.0f, 1e-4f);
}

TEST_F(Knifework, TheTimeLimitLosesAndTheDishIsTrashed) {
    build(R"("TimeLimit": 2, "ProgressIncrementSpd": 0)");
    open();
    step(50);
    EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, slider, "audio_timer_ticking"));
    step(40);
    EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, slider, "audio_timer_ringing"));
    EXPECT_GT(ECS.getComponent<Crop>(timer).mCropValue, 0.0f);
    const int frames = stepUntil([] { return fake().has(MSG_PLAY_SOUND, 6, "failsound"); }, 100);
    EXPECT_NEAR(frames + 91, 121, 2);
    EXPECT_FLOAT_EQ(ECS.getComponent<Crop>(timer).mCropValue, 0.0f);
    EXPECT_TRUE(fake().has(MSG_SET_ANIMATION, passFail, "Failure"));
    EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, passFail, "audio_timer_ticking"));
    step();
    EXPECT_TRUE(fake().has(MSG_STOP_SOUND, main, "chopping"));
    stepUntil([] { return fake().has(MSG_PLAY_SOUND, 6, "exitminigame"); }, 200);
    fake().fadeComplete = true;
    step();
    ASSERT_EQ(fake().count(MSG_ITEM_TRASHED), 1);
    EXPECT_EQ(fake().of(MSG_ITEM_TRASHED)[0].input, COOKING_SLICED);
}

// The cooking frame in cheat mode: the attempt is won in the first frame after
// the instructions are dismissed, off target and with no progress.
TEST_F(Knifework, CheatModeWinsAsSoonAsTheInstructionsAreDismissed) {
    build(R"("TimeLimit": 5, "ProgressIncrementSpd": 0)");
    cheatMode = true;
    open();
    step();
    EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, passFail, "passsound"));
    EXPECT_TRUE(fake().has(MSG_SET_ANIMATION, passFail, "Success"));
    ASSERT_GT(stepUntil([] { return fake().has(MSG_PLAY_SOUND, 6, "exitminigame"); }, 200), 0);
    fake().fadeComplete = true;
    step();
    EXPECT_EQ(fake().count(MSG_ITEM_COOKED), 1);
}

// The cooking frame in the tutorial: the clock runs out without a loss and
// the timer never rings.
TEST_F(Knifework, TheTutorialNeverTimesOutOrRings) {
    fake().currentState = fake().nextState = GS_TUTORIAL;
    build(R"("TimeLimit": 2, "ProgressIncrementSpd": 0)");
    open();
    const int frames = stepUntil(
        [&] {
            return fake().has(MSG_PLAY_SOUND, slider, "audio_timer_ringing") ||
                   fake().has(MSG_PLAY_SOUND, passFail, "failsound");
        },
        60 * 4);
    EXPECT_EQ(frames, -1) << "the tutorial's clock rang or lost";
}

TEST_F(Knifework, AZeroTimeLimitIsTakenAsTheDefault) {
    build(R"("TimeLimit": 0, "ProgressIncrementSpd": 0)");
    open();
    step(60 * 5);
    EXPECT_FALSE(fake().has(MSG_PLAY_SOUND, passFail, "failsound"));
    const int frames = stepUntil([] { return fake().has(MSG_PLAY_SOUND, 6, "failsound"); }, 60 * 30);
    EXPECT_NEAR(frames + 300, 60 * 20, 2);
}

TEST_F(Knifework, NothingRunsWhilePausedOrClosed) {
    build();
    step(10);
    EXPECT_TRUE(fake().posted.empty());
    open();
    GamePause = true;
    step(10);
    EXPECT_TRUE(fake().posted.empty());
    EXPECT_FLOAT_EQ(progressX(), 300.0f);
}

TEST_F(Knifework, UnloadingResetsTheAttemptValues) {
    build(R"("TimeLimit": 5, "ProgressIncrementSpd": 0.5)");
    open();
    step(60);
    EXPECT_GT(progressX(), 300.0f / 120.0f + 1.0f);
    unload();
    EXPECT_FALSE(mapped("knifework"));
    InstructionShown = false;
    Minigame_Chopping = false;
    build(R"("TimeLimit": 5, "ProgressIncrementSpd": 0.5)");
    open();
    step();
    // Progress and the clock start again from zero.
    EXPECT_NEAR(progressX(), (300.0f + 0.5f * 395.0f / 60.0f) / 120.0f, 1e-4f);
    EXPECT_NEAR(ECS.getComponent<Crop>(timer).mCropValue, 1.0f - (1.0f / 60.0f) / 5.0f, 1e-5f);
}

TEST_F(Knifework, AnOwnerWithoutItsComponentIdlesWithOneErrorLine) {
    tuning(R"({"minigames":[{"chopping":{}}]})");
    load("knifework");
    LogCapture log;
    const Entity s = entity(MINIGAME_SLIDER);  // no Crop
    init();
    Minigame_Chopping = true;
    InstructionShown = true;
    fake().keysDown = {kSpace};
    step(5);
    const std::string lines = log.text();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    EXPECT_NE(lines.find("knifework"), std::string::npos) << lines;
    EXPECT_NE(lines.find("Crop"), std::string::npos) << lines;
    EXPECT_NE(lines.find(std::to_string(s)), std::string::npos) << lines;
    step(5);
    EXPECT_EQ(log.text(), lines) << "reported once, not every frame";
    EXPECT_EQ(fake().count(MSG_ITEM_COOKED), 0);
}

}  // namespace
