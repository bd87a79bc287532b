// The task list loaded as its real module.
#include <algorithm>

#include "harness/plugin_scene.h"

namespace {

// The expected task masks, each an ingredient flag OR'd with a cooking flag, in the order the
// default section pairs its six names.
const std::vector<unsigned long long> kTasks{INGREDIENTS_BEEF | COOKING_FRIED, INGREDIENTS_RICE | COOKING_BOILED,
                                             INGREDIENTS_VEG | COOKING_SLICED};

class Dutyboard : public PluginScene {
protected:
    // The default section lists six names that the module reads as three tasks; the tests pass
    // other sections to cover empty or missing lists.
    void build(const std::string& section = R"("tasks":["INGREDIENTS_BEEF","COOKING_FRIED","INGREDIENTS_RICE",)"
                                            R"("COOKING_BOILED","INGREDIENTS_VEG","COOKING_SLICED"])") {
        tuning(R"({"minigames":[{)" + section + "}]}");
        load("dutyboard");
        // Each animation list is ordered to match its flags (beef, rice, veg and fry, boil,
        // slice), so animationOf names the task on display.
        list = entity(UI_TASKLISTS);
        cooking = entity(UI_TASKLISTSOBJ, 300, 0);
        ingredient = entity(UI_TASKLISTSOBJ, 200, 0);
        animations(cooking, {"fry", "boil", "slice"});
        animations(ingredient, {"beef", "rice", "veg"});
        next = entity(UI_TASKLISTSBUTTON, 0, 100);
        previous = entity(UI_TASKLISTSBUTTON, 0, 200);
        init();
    }

    // A click lasts one step. Only the hover is cleared afterwards, so later steps no longer see
    // the pointer over the button.
    void click(Entity button) {
        fake().mouseReleased = true;
        fake().mouseOver = {button};
        step();
        fake().mouseOver.clear();
    }

    std::string shown() { return animationOf(ingredient) + "/" + animationOf(cooking); }
    // Empty when no text was written this step, for example while paused.
    std::string count() { return fake().texts.empty() ? "" : fake().texts[0].text; }

    Entity list{}, cooking{}, ingredient{}, next{}, previous{};
};

// Paging wraps both ways. Previous from the first task shows the last one (veg/slice), and next
// from the last goes back to the first.
TEST_F(Dutyboard, TheTutorialListKeepsTheFileOrderAndPagesRoundBothWays) {
    fake().currentState = fake().nextState = GS_TUTORIAL;
    build();
    EXPECT_EQ(tasks, kTasks);
    step();
    EXPECT_EQ(shown(), "beef/fry");
    ASSERT_EQ(fake().texts.size(), 2u);
    EXPECT_EQ(count(), "3/3");
    EXPECT_EQ(fake().texts[0].x, 285);
    EXPECT_EQ(fake().texts[0].size, 45);
    EXPECT_EQ(fake().texts[1].text, "TASKS LEFT");
    EXPECT_EQ(fake().texts[1].alignment, 1u);
    click(previous);
    EXPECT_EQ(shown(), "veg/slice");
    EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, previous, "audio_task_list_feedback"));
    click(next);
    EXPECT_EQ(shown(), "beef/fry");
    click(next);
    EXPECT_EQ(shown(), "rice/boil");
    EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, next, "audio_task_list_feedback"));
}

// Outside the tutorial the order is shuffled, so only the sorted masks are compared with kTasks.
TEST_F(Dutyboard, ServingRemovesTasksUntilTheListIsEmpty) {
    build();
    // A level shuffles the same tasks.
    std::vector<unsigned long long> sorted = tasks;
    std::sort(sorted.begin(), sorted.end());
    std::vector<unsigned long long> expected = kTasks;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
    step();
    click(next);
    // The plating handler serves the task on display.
    for (unsigned served = 1; served <= 3; ++served) {
        // The test acts as the plating handler: it drops the front task and raises
        // successDishCount. The count then reads remaining over total, so after one serving it
        // shows "2/3".
        tasks.erase(tasks.begin());
        successDishCount = served;
        step();
        EXPECT_EQ(count(), std::to_string(3 - served) + "/3");
        if (!tasks.empty()) {
            // The expected names are decoded from the flag bits of the new front task.
            EXPECT_EQ(shown(), std::string(tasks[0] & INGREDIENTS_BEEF ? "beef" : tasks[0] & INGREDIENTS_RICE ? "rice" : "veg") +
                                   "/" + (tasks[0] & COOKING_FRIED ? "fry" : tasks[0] & COOKING_BOILED ? "boil" : "slice"));
        }
    }
    // The empty list stays empty (that is what ends the level) and paging
    // has nothing to show.
    const std::string last = shown();
    // With the list empty, paging and further steps leave the last display unchanged.
    click(next);
    click(previous);
    step(10);
    EXPECT_TRUE(tasks.empty());
    EXPECT_EQ(shown(), last);
    EXPECT_EQ(count(), "0/3");
}

TEST_F(Dutyboard, AnEmptyOrMissingTaskSectionReadsNothingAndCrashesNothing) {
    // The three sections are an empty list, one name with no partner, and no tasks key at all.
    // Each must give no tasks and a "0/0" count. Unloading the scene before the next build starts
    // each case fresh.
    for (const char* section : {R"("tasks":[])", R"("tasks":["INGREDIENTS_BEEF"])", R"("fixing":{})"}) {
        SCOPED_TRACE(section);
        build(section);
        EXPECT_TRUE(tasks.empty());
        step();
        click(next);
        click(previous);
        EXPECT_EQ(count(), "0/0");
        unload();
    }
}

// The count is written on the list's own card, which shows only while the
// count is written: never a blank card.
TEST_F(Dutyboard, NoTextWhileTheGlitchMinigameRunsOrWhilePausedAndNoCardThen) {
    build();
    // The last case repeats the first, to check that the text and the card come back after being
    // hidden.
    const struct {
        bool fixing, paused, written;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, false},
                 {false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fixing) + " fixing, " + std::to_string(c.paused) + " paused");
        Minigame_Fixing = c.fixing;
        GamePause = c.paused;
        step();
        EXPECT_EQ(fake().texts.size(), c.written ? 2u : 0u);
        EXPECT_EQ(ECS.getComponent<Default>(list).isActive, c.written);
    }
}

}  // namespace
