// The frying minigame loaded as its real module.
#include "harness/plugin_scene.h"

namespace {

class Sizzlepan : public PluginScene {
protected:
    void build() {
        // Each hit narrows the zone from minibar_originalWidth 0.3 to 0.2 and then 0.1;
        // SuccessTimerLimit 1 delays the exit after a win, unlike the boiling suite's 0.
        tuning(R"({"minigames":[{"frying":{"SliderIncrementSpd":0.6,"SliderDecrementSpd":0.3,)"
               R"("minibar_originalWidth":0.3,"minibar_Width2":0.2,"minibar_Width3":0.1,)"
               R"("timeTextX":0,"timeTextY":0,"TimeLimit":30,"SuccessTimerLimit":1}}]})");
        load("sizzlepan");
        track = entity(MINIGAME_BAROVERALL);
        transform(track).mScale.x = 648.0f / 620.0f;
        timer = entity(MINIGAME_TIMER);
        ECS.addComponent(timer, Crop{});
        zone = entity(MINIGAME_BARRANGE);
        main = entity(MINIGAME_MAINOBJ);
        animations(main, {"porkOff", "beefOff", "beef1", "beef2", "beef3", "beefUp"});
        for (Entity& l : lamps) {
            l = entity(MINIGAME_PROGRESS);
            animations(l, {"Off", "Run", "On"});
        }
        slider = entity(MINIGAME_SLIDER, kSliderStart);
        instructions = entity(MINIGAME_INSTRUCTIONS);
        passFail = entity(MINIGAME_PASSFAIL);
        animations(passFail, {"Off", "Success", "Failure"});
        // A beef parented to the player, with both subscribed to the walk and pick-up messages, is
        // what open is expected to show as "beefOff" instead of the starting "porkOff".
        const Entity player = plain(OBJECT_PLAYER);
        const Entity beef = plain(INGREDIENTS_BEEF);
        transform(beef).mIsAttached = true;
        transform(beef).mParent = player;
        MessageSys::Subscribers(MSG_PLAYER_WALK).insert(player);
        MessageSys::Subscribers(MSG_PICK_UP).insert(beef);
        init();
        EXPECT_EQ(animationOf(main), "porkOff");
    }

    void open() {
        Minigame_Frying = true;
        fake().fadeComplete = true;
        step();
        EXPECT_EQ(fake().count(MSG_SHOW_MINIGAME_FRY), 1);
        EXPECT_EQ(animationOf(main), "beefOff");
        InstructionShown = true;
        // The extra step after the instructions are marked shown starts play, so tests can press
        // at once.
        step();
    }

    float centre() { return (transform(zone).mPosition.x * 120.0f - kSliderStart) / 120.0f; }
    float width() { return transform(zone).mScale.x; }
    float marker() { return (transform(slider).mPosition.x * 120.0f - kSliderStart) / 120.0f; }

    // Inside needs the marker 0.01 within the zone's edge and outside 0.05 beyond it: with centre
    // 0.5 and width 0.3, inside is |m - 0.5| < 0.14 and outside is > 0.2, so no press is
    // borderline.
    void pressWhen(bool inside) {
        ASSERT_GT(stepUntil([&] {
            const bool in = std::fabs(marker() - centre()) < width() / 2 - 0.01f;
            const bool out = std::fabs(marker() - centre()) > width() / 2 + 0.05f;
            return inside ? in : out;
        }, 2000), 0);
        fake().keysTriggered.insert(kSpace);
        step();
    }

    Entity track{}, timer{}, zone{}, main{}, slider{}, instructions{}, passFail{};
    Entity lamps[3]{};
};

TEST_F(Sizzlepan, ThreeHitsNarrowTheZoneLightTheLampsAndWin) {
    build();
    open();
    const float widths[] = {0.3f, 0.2f, 0.1f};
    for (int hit = 0; hit < 3; ++hit) {
        SCOPED_TRACE(hit);
        EXPECT_NEAR(width(), widths[hit], 1e-5f);
        // The zone must stay on the track at every width, its edges between 0 and 1.
        EXPECT_GE(centre() - width() / 2, -1e-5f);
        EXPECT_LE(centre() + width() / 2, 1.0f + 1e-5f);
        pressWhen(true);
        EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, slider, "hit"));
        // Hit index n runs lamp n and shows "beef1" to "beef3" in turn.
        EXPECT_EQ(animationOf(lamps[hit]), "Run");
        EXPECT_EQ(animationOf(main), "beef" + std::to_string(hit + 1));
        if (hit < 2) step();  // the zone entity shows the new zone next frame
    }
    EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, passFail, "passsound"));
    EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, passFail, "audio_timer_ticking"));
    // A lamp showing frame 11 of its run turns on.
    ECS.getComponent<Animation>(lamps[0]).mFrameX = 11.0f;
    step();
    EXPECT_EQ(animationOf(lamps[0]), "On");
    ASSERT_GT(stepUntil([] { return fake().has(MSG_PLAY_SOUND, 9, "exitminigame"); }, 200), 0);
    fake().fadeComplete = true;
    step();
    ASSERT_EQ(fake().count(MSG_ITEM_COOKED), 1);
    EXPECT_EQ(fake().of(MSG_ITEM_COOKED)[0].input, COOKING_FRIED);
    // Leaving the minigame turns every lamp back to "Off".
    for (const Entity l : lamps) EXPECT_EQ(animationOf(l), "Off");
}

TEST_F(Sizzlepan, TheMarkerRisesAtTheIncrementKeyAndFallsAtTheDecrementKey) {
    build();
    open();
    // The increment key raises the marker at 0.6 and the decrement key lowers it at 0.3, the
    // tuning's own speeds, the reverse mapping of boiling.
    const auto [rising, falling] = bounceSpeeds([&] { return marker(); });
    EXPECT_NEAR(rising, 0.6f, 0.01f);
    EXPECT_NEAR(falling, -0.3f, 0.01f);
}

// The cooking picture after a hit: the first hit's picture goes back to
// "Off" at its frame 2, the second's to "Up" at its frame 4, not before.
TEST_F(Sizzlepan, TheHitPicturesGiveWayAtTheirFrames) {
    build();
    open();
    struct Stage {
        const char* shown;
        float lastFrameKept;
        float turnFrame;
        const char* next;
    };
    // Each stage keeps its picture at lastFrameKept and changes to next once the frame reaches
    // turnFrame.
    const Stage stages[] = {{"beef1", 1.0f, 2.0f, "beefOff"}, {"beef2", 3.0f, 4.0f, "beefUp"}};
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.shown);
        pressWhen(true);
        ASSERT_EQ(animationOf(main), s.shown);
        // Frames are set directly so the turn is tested at exact values rather than by waiting for
        // the animation.
        ECS.getComponent<Animation>(main).mFrameX = s.lastFrameKept;
        step();
        EXPECT_EQ(animationOf(main), s.shown);
        ECS.getComponent<Animation>(main).mFrameX = s.turnFrame;
        step();
        EXPECT_EQ(animationOf(main), s.next);
    }
}

TEST_F(Sizzlepan, AMissInTheTutorialChangesNothing) {
    fake().currentState = fake().nextState = GS_TUTORIAL;
    build();
    open();
    // A miss in the tutorial plays no fail sound, leaves the picture at "beefOff" and lights no
    // lamp, and a hit afterwards still counts.
    pressWhen(false);
    step(10);
    EXPECT_FALSE(fake().has(MSG_PLAY_SOUND, passFail, "failsound"));
    EXPECT_EQ(animationOf(main), "beefOff");
    EXPECT_NE(animationOf(lamps[0]), "Run") << "a miss lit a lamp";
    pressWhen(true);
    EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, slider, "hit"));
    EXPECT_EQ(animationOf(lamps[0]), "Run");
}

TEST_F(Sizzlepan, APressOutsideTheZoneLoses) {
    build();
    open();
    // Outside the zone the press loses: the item is trashed and the frying minigame hidden once
    // the exit fade completes.
    pressWhen(false);
    EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, passFail, "failsound"));
    stepUntil([] { return fake().has(MSG_PLAY_SOUND, 9, "exitminigame"); }, 200);
    fake().fadeComplete = true;
    step();
    ASSERT_EQ(fake().count(MSG_ITEM_TRASHED), 1);
    EXPECT_EQ(fake().count(MSG_HIDE_MINIGAME_FRY), 1);
}

}  // namespace
