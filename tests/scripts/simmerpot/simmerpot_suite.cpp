// The boiling minigame loaded as its real module.
#include <algorithm>

#include "harness/plugin_scene.h"

namespace {

class Simmerpot : public PluginScene {
protected:
    // width and heatCount are spliced into the JSON as raw text, so a test can pass values the
    // reader refuses, such as "1e39" or "-4"; the other boiling keys are fixed, with the heat
    // display at 100, 200.
    void build(const std::string& width = "0.2", const std::string& heatCount = "3") {
        tuning(R"({"minigames":[{"boiling":{"SliderDecrementSpd":0.6,"SliderIncrementSpd":0.3,"minibar_width":)" +
               width +
               R"(,"timeTextX":0,"timeTextY":0,"HeatLvlTxtX":100,"HeatLvlTxtY":200,"TimeLimit":30,)"
               R"("SuccessTimerLimit":0,"numOfHeat":)" + heatCount + "}}]}");
        load("simmerpot");
        track = entity(MINIGAME_BAROVERALL);
        transform(track).mScale.x = 648.0f / 620.0f;  // a track factor of 1
        timer = entity(MINIGAME_TIMER);
        ECS.addComponent(timer, Crop{});
        // Three zones, three labels and three heat displays are made before the slider, and init
        // is called only once every entity exists.
        for (Entity& z : zones) z = entity(MINIGAME_BARRANGE, 0, 400);
        for (Entity& l : labels) {
            l = entity(MINIGAME_SUBOBJS, 0, 450);
            animations(l, {"1", "2", "3"});
        }
        for (Entity& p : heats) {
            p = entity(MINIGAME_PROGRESS);
            animations(p, {"0", "1", "2", "3"});
        }
        slider = entity(MINIGAME_SLIDER, kSliderStart, 400);
        main = entity(MINIGAME_MAINOBJ);
        instructions = entity(MINIGAME_INSTRUCTIONS);
        passFail = entity(MINIGAME_PASSFAIL);
        animations(passFail, {"Off", "Success", "Failure"});
        init();
    }

    void open() {
        Minigame_Boiling = true;
        // The fade is marked finished before the step, so one step opens the minigame;
        // InstructionShown then lets the next step start play.
        fake().fadeComplete = true;
        step();
        EXPECT_EQ(fake().count(MSG_SHOW_MINIGAME_BOIL), 1);
        EXPECT_EQ(fake().fades.back(), (std::pair<int, float>(4, 1.0f)));
        InstructionShown = true;
    }

    // Zone i along the track, from its entity: centre and width.
    float centre(int i) { return (transform(zones[i]).mPosition.x * 120.0f - kSliderStart) / 120.0f; }
    float width(int i) { return transform(zones[i]).mScale.x; }
    // marker uses the same mapping as centre, so the slider and the zones are compared as
    // fractions of the track.
    float marker() { return (transform(slider).mPosition.x * 120.0f - kSliderStart) / 120.0f; }

    // Every zone has width w, starts no nearer than w to the track's start, ends within the track,
    // and lies more than w from each other zone's centre, so no two overlap; with w 0.2 each
    // centre must lie between 0.3 and 0.9. The labels must carry 1, 2 and 3 once each.
    void expectZonesApartWithinTheTrack(float w) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(width(i), w, 1e-5f);
            EXPECT_GE(centre(i) - w / 2, w - 1e-4f);
            EXPECT_LE(centre(i) + w / 2, 1.0f + 1e-4f);
            for (int j = 0; j < i; ++j) EXPECT_GT(std::fabs(centre(i) - centre(j)), w);
        }
        std::vector<std::string> names;
        for (const Entity l : labels) names.push_back(animationOf(l));
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "3"}));
    }

    // Waits for the marker inside the zone labelled with the heat asked for
    // (shown by the first heat display), then presses Space.
    void hitTheAskedHeat() {
        // The first heat display shows the heat asked next; the loop finds which zone carries that
        // label.
        const std::string asked = animationOf(heats[0]);
        int zone = 0;
        while (zone < 3 && animationOf(labels[zone]) != asked) ++zone;
        ASSERT_LT(zone, 3);
        // Trimming 0.01 from each edge keeps a press right on a zone's border from deciding the
        // test.
        const float lo = centre(zone) - width(zone) / 2 + 0.01f;
        const float hi = centre(zone) + width(zone) / 2 - 0.01f;
        // A result above 0 means the marker came inside within 1000 frames; otherwise the
        // assertion stops the test.
        ASSERT_GT(stepUntil([&] { return marker() > lo && marker() < hi; }, 1000), 0);
        fake().keysTriggered.insert(kSpace);
        step();
    }

    Entity track{}, timer{}, slider{}, main{}, instructions{}, passFail{};
    Entity zones[3]{}, labels[3]{}, heats[3]{};
};

TEST_F(Simmerpot, ZonesAreScatteredApartOnTheTrackAndTheLabelsRideOnThem) {
    build();
    open();
    expectZonesApartWithinTheTrack(0.2f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(transform(labels[i]).mIsAttached);
        EXPECT_EQ(transform(labels[i]).mParent, zones[i]);
        EXPECT_FLOAT_EQ(transform(labels[i]).mAttachOffset.y, 50.0f);
    }
}

TEST_F(Simmerpot, AWidthWithNoRoomForThreeZonesIsNarrowedAndPlacementEnds) {
    // Each width here is expected to come out as 0.24; unload and the cleared flags let the next
    // round build and open from scratch.
    for (const char* w : {"0.25", "0.6", "2"}) {
        SCOPED_TRACE(w);
        build(w);
        open();
        expectZonesApartWithinTheTrack(0.24f);
        unload();
        Minigame_Boiling = InstructionShown = false;
    }
}

TEST_F(Simmerpot, HittingEveryHeatInOrderWins) {
    build();
    open();
    step();
    // The heats left, drawn while playing.
    ASSERT_EQ(fake().texts.size(), 1u);
    EXPECT_EQ(fake().texts[0].text, "3");
    EXPECT_EQ(fake().texts[0].x, 100);
    EXPECT_EQ(fake().texts[0].y, 200);
    EXPECT_EQ(fake().texts[0].size, 50);
    EXPECT_EQ(fake().texts[0].alignment, 3u);
    EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, main, "boil"));
    for (int hit = 1; hit <= 3; ++hit) {
        SCOPED_TRACE(hit);
        hitTheAskedHeat();
        EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, slider, "hit"));
        if (hit < 3) {
            // After hit n the text shows 3 - n heats left and the display at index 3 - n is
            // cleared to "0", so displays empty from the last one: the first hit clears heats[2].
            EXPECT_EQ(fake().texts.back().text, std::to_string(3 - hit));
            EXPECT_EQ(animationOf(heats[3 - hit]), "0");
            expectZonesApartWithinTheTrack(0.2f);
        }
    }
    EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, passFail, "passsound"));
    // SuccessTimerLimit 0: the exit fade starts at once.
    EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, passFail, "exitminigame"));
    fake().fadeComplete = true;
    step();
    ASSERT_EQ(fake().count(MSG_ITEM_COOKED), 1);
    EXPECT_EQ(fake().of(MSG_ITEM_COOKED)[0].input, COOKING_BOILED);
    EXPECT_EQ(fake().count(MSG_HIDE_MINIGAME_BOIL), 1);
}

// The reverse of frying: up at the decrement key, down at the increment key.
TEST_F(Simmerpot, TheMarkerRisesAtTheDecrementKeyAndFallsAtTheIncrementKey) {
    build();
    open();
    step();
    // Here the tuning sets SliderDecrementSpd 0.6 and SliderIncrementSpd 0.3, so the faster rise
    // belongs to the decrement key.
    const auto [rising, falling] = bounceSpeeds([&] { return marker(); });
    EXPECT_NEAR(rising, 0.6f, 0.01f);
    EXPECT_NEAR(falling, -0.3f, 0.01f);
}

TEST_F(Simmerpot, SpaceOutsideTheAskedZoneLoses) {
    build();
    open();
    const std::string asked = animationOf(heats[0]);
    int zone = 0;
    while (animationOf(labels[zone]) != asked) ++zone;
    // Wait for the marker well away from the asked zone.
    stepUntil([&] { return std::fabs(marker() - centre(zone)) > 0.3f; }, 1000);
    // By now the marker is more than 0.3 from the asked zone's centre; with width 0.2 that is at
    // least 0.2 past its edge.
    fake().keysTriggered.insert(kSpace);
    step();
    EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, passFail, "failsound"));
    fake().fadeComplete = true;
    step();
    EXPECT_EQ(fake().count(MSG_ITEM_TRASHED), 1);
}

TEST_F(Simmerpot, AMissInTheTutorialChangesNothing) {
    fake().currentState = fake().nextState = GS_TUTORIAL;
    build();
    open();
    step(2);
    fake().keysTriggered.insert(kSpace);  // the marker is at the track's start
    step();
    // Ten more frames give a fail sound time to appear if the miss counted.
    step(10);
    EXPECT_FALSE(fake().has(MSG_PLAY_SOUND, passFail, "failsound"));
}


TEST_F(Simmerpot, AHeatCountBeyondAFewDozenIsRefusedWithALine) {
    // A hundred million heats froze the window while the sequence was built.
    for (const char* count : {"100000000", "0", "-4", "31"}) {
        SCOPED_TRACE(count);
        testing::internal::CaptureStderr();
        build("0.2", count);
        const std::string err = testing::internal::GetCapturedStderr();
        // The refusal is printed while build reads the tuning, naming the key and the refused
        // text; every refused count falls back to the three heats shown below.
        EXPECT_NE(err.find(std::string("boiling.numOfHeat\" = ") + count), std::string::npos) << err;
        open();
        step();
        ASSERT_EQ(fake().texts.size(), 1u);
        EXPECT_EQ(fake().texts[0].text, "3");
        unload();
        Minigame_Boiling = InstructionShown = false;
    }
    build("0.2", "30");  // the longest sequence served
    open();
    step();
    ASSERT_EQ(fake().texts.size(), 1u);
    EXPECT_EQ(fake().texts[0].text, "30");
}

}  // namespace
