// Stepping through a dialogue on Enter, the overlay's timeline, and finding
// (or refusing) the cast of a dialogue scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../render/serialization/entity_file_fixture.h"
#include "core/gsm/gsm_sys.h"
#include "dialogue_scene.h"
#include "menu_volume.h"
#include "render/dialogue/dialogue_sys.h"

namespace {

using assettest::stderrOf;

// A dialogue of three lines and a record of what advancing asked for.
class DialogueStepping : public entitytest::EntityFileTest {
protected:
    // Writes a three-line dialogue to d.json, starts DialogueSys on it, and begins progress on the
    // line DialogueSys shows first; each entry after the first is preceded by a comma.
    void SetUp() override {
        EntityFileTest::SetUp();
        std::string list;
        for (const char* line : {"first line", "second line", "third line"}) {
            if (!list.empty()) list += ",";
            list += std::string(R"({"name":"Pim","line":")") + line +
                    R"(","leftChar":"chef_talk","rightChar":"nana_quiet","background":"kitchen","speaking":"left"})";
        }
        dir.write("d.json", R"({"dialogueList":[)" + list + "]}");
        DialogueSys::Init("d.json");
        progress.currentLine = DialogueSys::getLine();
        // The effects only count or record what advancing asks for, so each test can check how
        // many picture changes, voice starts and voice stops a step caused.
        effects.setPictures = [this] { ++pictures; };
        effects.playVoice = [this](const std::string& line) { voices.push_back(line); };
        effects.stopVoice = [this] { ++stops; };
    }

    DialogueProgress progress;
    DialogueEffects effects;
    int pictures = 0;
    int stops = 0;
    std::vector<std::string> voices;
};

// The second argument false means the line is still being typed: the first Enter only completes
// it, and the second moves on and counts it.
TEST_F(DialogueStepping, EnterTwiceOnATypingLineShowsItWholeThenAdvances) {
    advanceDialogue(progress, false, effects);
    EXPECT_TRUE(progress.lineShown);
    EXPECT_EQ(DialogueSys::getLine(), "first line");
    EXPECT_EQ(stops, 1) << "cutting a line short silences its voice";
    EXPECT_EQ(progress.lineCount, 0);

    advanceDialogue(progress, false, effects);
    EXPECT_FALSE(progress.lineShown);
    EXPECT_EQ(DialogueSys::getLine(), "second line");
    EXPECT_EQ(progress.currentLine, "second line");
    EXPECT_EQ(progress.lineCount, 1);
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(voices.back(), "second line");
}

// With true, the line is already typed out, so each call moves on at once; two calls reach the
// third line with lineCount 2.
TEST_F(DialogueStepping, ATypedOutLineAdvancesAtOnceAndTheLastOneEnds) {
    advanceDialogue(progress, true, effects);
    advanceDialogue(progress, true, effects);
    EXPECT_EQ(DialogueSys::getLine(), "third line");
    EXPECT_EQ(progress.lineCount, 2);
    const std::size_t voicesBefore = voices.size();
    advanceDialogue(progress, true, effects);
    EXPECT_TRUE(DialogueSys::isEnd());
    EXPECT_EQ(progress.lineCount, 2) << "leaving the last line counts no line";
    EXPECT_EQ(pictures, 2);
    EXPECT_EQ(voices.size(), voicesBefore) << "no voice after the end";
    // Skipping a dialogue that has already ended leaves it at its end.
    skipDialogue();
    EXPECT_TRUE(DialogueSys::isEnd());
}

TEST_F(DialogueStepping, SkippingStepsThroughEveryRemainingLine) {
    skipDialogue();
    EXPECT_TRUE(DialogueSys::isEnd());
}

// Overlay lines run from 14 to 15; at dt 0.25, four steps make one second.
TEST_F(DialogueStepping, OverlayGrowsHoldsThenFadesAndKeepsFallingAfterItsLines) {
    Vector2D scale(3.0f, 3.0f);
    float alpha = 0.0f;
    const double dt = 0.25;
    progress.lineCount = 13;
    // lineCount 13 is before the first overlay line, so alpha stays at 0.
    stepOverlay(progress, 14, 15, dt, scale, alpha);
    EXPECT_EQ(alpha, 0.0f) << "nothing before the first overlay line";

    progress.lineCount = 14;
    for (int i = 0; i < 4; ++i) stepOverlay(progress, 14, 15, dt, scale, alpha);  // 1 s
    EXPECT_FLOAT_EQ(scale.x, 4.0f);
    EXPECT_FLOAT_EQ(alpha, 0.85f);
    progress.lineCount = 15;  // the timer runs on without a reset
    for (int i = 0; i < 4; ++i) stepOverlay(progress, 14, 15, dt, scale, alpha);  // 1 s to 2 s: held
    EXPECT_FLOAT_EQ(scale.x, 4.0f);
    EXPECT_FLOAT_EQ(alpha, 0.85f);
    // Past two seconds the fade begins: one 0.25 s step takes 0.25 × 0.85 off the held 0.85.
    stepOverlay(progress, 14, 15, dt, scale, alpha);
    EXPECT_FLOAT_EQ(alpha, 0.85f - 0.25f * 0.85f);

    // Once lineCount passes 15 the timer stops at 2.25 s (nine steps of 0.25), yet alpha keeps
    // falling.
    progress.lineCount = 16;
    for (int i = 0; i < 8; ++i) stepOverlay(progress, 14, 15, dt, scale, alpha);
    EXPECT_LT(alpha, 0.0f) << "after its lines the overlay keeps fading, below zero";
    EXPECT_FLOAT_EQ(progress.overlayTimer, 2.25f);
}

// A scene of the given entities: (x, flags) each.
class DialogueCastTest : public entitytest::EntityFileTest {
protected:
    // Each pair becomes one entity at (x, 0) with the given logic flags; entities are numbered in
    // list order, which is why the fourth one is 3u.
    void scene(const std::vector<std::pair<float, std::string>>& entities) {
        std::string text = "[";
        for (const auto& [x, flags] : entities) {
            if (text.size() > 1) text += ",";
            text += R"({"entity":[{"component":{"transform":{"mPosition":[)" + std::to_string(x) +
                    R"(,0],"mScale":[1,1]},"render":{},"logic":{"mTypeFlag":[)" + flags + "]}}}]}";
        }
        dir.write("scene.json", text + "]");
        SerializationECS::loadEntity("scene.json", true);
    }
    // Refusal cases leave the state machine on the dialogue state or pointing at the menu;
    // starting over at the main menu keeps that out of the next test.
    void TearDown() override {
        GSMSys::Init(GS_MAINMENU);
        EntityFileTest::TearDown();
    }
};

TEST_F(DialogueCastTest, SpeakersAreOrderedLeftToRight) {
    // The two MINIGAME_FIX entities are the speakers and are sorted by x, so 300 is left even
    // though 1500 comes first in the list.
    scene({{1500, R"("MINIGAME_FIX")"}, {300, R"("MINIGAME_FIX")"}, {960, R"("COOKING_FRIED")"},
           {960, R"("COOKING_BOILED")"}});
    DialogueCast cast;
    ASSERT_TRUE(findDialogueCast(MSG_SHOW_MINIGAME_FIX, COOKING_FRIED, COOKING_BOILED, "scene.json", cast));
    EXPECT_EQ(ECS.getComponent<Transform>(cast.left).mPosition.x, 300.0f);
    EXPECT_EQ(ECS.getComponent<Transform>(cast.right).mPosition.x, 1500.0f);
    // The background is the COOKING_FRIED entity and the overlay is the COOKING_BOILED entity,
    // matching the flags passed to findDialogueCast.
    EXPECT_EQ(cast.background, 2u);
    EXPECT_EQ(cast.overlay, 3u);
}

TEST_F(DialogueCastTest, ABrokenSceneIsRefusedWithOneLineAndTheMenuNext) {
    struct Case {
        std::vector<std::pair<float, std::string>> entities;
        const char* reason;
    };
    // Each case drops one required role, and its reason is the text the error line must contain.
    const Case cases[] = {
        {{{300, R"("MINIGAME_FIX")"}, {960, R"("COOKING_FRIED")"}, {960, R"("COOKING_BOILED")"}}, "two speakers"},
        {{{300, R"("MINIGAME_FIX")"}, {900, R"("MINIGAME_FIX")"}, {960, R"("COOKING_BOILED")"}}, "no background"},
        {{{300, R"("MINIGAME_FIX")"}, {900, R"("MINIGAME_FIX")"}, {960, R"("COOKING_FRIED")"}}, "no overlay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Each case starts on a cleared scene in the dialogue state, with tmpNextGS pointing back
        // at it, so the switch to the menu is visible.
        ECS.clearAllEntities();
        MessageSys::clear();
        GSMSys::Init(GS_DIALOGUEPART1A);
        GSMSys::tmpNextGS() = GS_DIALOGUEPART1A;
        scene(c.entities);
        DialogueCast cast;
        bool found = true;
        const std::string errors = stderrOf(
            [&] { found = findDialogueCast(MSG_SHOW_MINIGAME_FIX, COOKING_FRIED, COOKING_BOILED, "scene.json", cast); });
        EXPECT_FALSE(found);
        EXPECT_EQ(assettest::countLines(errors), 1) << errors;
        EXPECT_NE(errors.find("scene.json"), std::string::npos);
        EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
        EXPECT_EQ(GSMSys::Next(), GS_MAINMENU);
        EXPECT_EQ(GSMSys::tmpNextGS(), GS_MAINMENU) << "the menu's opening fade must not lead back here";
    }
}

class VolumeKnob : public entitytest::EntityFileTest {};

TEST_F(VolumeKnob, TheKnobShowsTheSavedVolume) {
    loadOne(R"({"default":{"isActive":false},"transform":{"mPosition":[960,560],"mScale":[1,1]},
                "logic":{"mTypeFlag":["OBJECT_UI","MINIGAME_FIX","MINIGAME_SLIDER"]}})");
    // The knob is the only entity loaded, so its id is 0.
    const Entity knob = 0;
    // The knob travels 240 either side of x 960: x = 720 + 480 × volume, so 0.25 gives 840, and a
    // volume of 3 stops at 1200, the same place as 1.
    for (const auto& [volume, x] : std::vector<std::pair<float, float>>{{0.25f, 840.0f}, {0.0f, 720.0f},
                                                                        {1.0f, 1200.0f}, {3.0f, 1200.0f}}) {
        placeVolumeSlider(volume);
        EXPECT_FLOAT_EQ(ECS.getComponent<Transform>(knob).mPosition.x, x) << volume;
    }
}

}  // namespace
