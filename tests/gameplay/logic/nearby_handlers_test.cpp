// The cook and pick-up buttons, the highlight, the thought bubble and the
// fix button: what they choose near the player and which messages they post.
#include "logic_test_fixture.h"

namespace {

class Nearby : public LogicTest {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        player = make(OBJECT_PLAYER, {5, 5});
        cook = make(OBJECT_UI, {0, 0}, {{"MouseClickSoundUp", "HandleKeyClickAnimation"},
                                        {"MouseClickSoundDown", "HandleKeyUnClickAnimation"}});
        withBox(cook);
    }
    void click(const char* handler) {
        mouseOn(cook);
        dropQueued();
        eventHandlerMappingCall(handler, cook);
    }
    static void eventHandlerMappingCall(const char* handler, Entity e) {
        ECS.getComponent<Logic>(e).CallEvent(handler);
    }
    // Puts an item in the player's hands.
    Entity carry(std::uint64_t itemFlags) {
        const Entity item = make(OBJECT_INGREDIENTS | itemFlags, {5, 5});
        Transform& t = transformOf(item);
        t.mIsAttached = true;
        t.mParent = player;
        flags(player) |= OCCUPIED;
        return item;
    }
    Posted upSound() const { return animation(cook, "Pressed"); }    // "MouseClickSoundUp" stands in
    Posted downSound() const { return animation(cook, "notPressed"); }  // "MouseClickSoundDown"

    Entity player{}, cook{};
};

TEST_F(Nearby, CookButtonPicksTheLastCandidateInRange) {
    const Entity far = make(CRATE | INGREDIENTS_BEEF, {7, 5});       // distance 2
    const Entity first = make(CRATE | INGREDIENTS_PORK, {5.5f, 5.5f});  // 0.5: in range
    const Entity second = make(CRATE | INGREDIENTS_RICE, {4.5f, 5});    // 0.25: in range, visited last
    click("HandleCookButton");
    EXPECT_EQ(queued(), (std::vector<Posted>{sound(cook, "UnClick"), to(MSG_PICK_UP, player, second), upSound()}));
    (void)far;
    (void)first;

    // Hidden candidates are passed over; with nothing in range only the click.
    ECS.getComponent<Default>(second).isActive = false;
    ECS.getComponent<Default>(first).isActive = false;
    click("HandleCookButton");
    EXPECT_EQ(queued(), std::vector<Posted>{sound(cook, "UnClick")});
}

TEST_F(Nearby, CookButtonWhileCarrying) {
    struct Case {
        const char* what;
        std::uint64_t item;
        std::uint64_t surface;
        std::vector<int> expect;  // 0 cross mark, 1 station, 2 put-down, 3 grader+sounds, 4 down event
    };
    const std::vector<Case> cases = {
        {"raw to chopping station", 0, COOKING_STATION | STATION_SLICE, {1}},
        {"sliced to station", COOKING_SLICED, COOKING_STATION | STATION_SLICE, {0}},
        {"trashed to table", COOKING_TRASH, OBJECT_TABLE, {0}},
        {"trashed to bin", COOKING_TRASH, TRASH_BIN, {2, 3}},
        {"raw to occupied table", 0, OBJECT_TABLE | OCCUPIED, {0}},
        {"raw to table", 0, OBJECT_TABLE, {2, 4}},
        {"dish to plating", COOKING_FRIED, PLATING_TABLE, {2}},
        {"crate in hands", CRATE, OBJECT_TABLE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Entity item = carry(c.item);
        const Entity target = make(c.surface, {5, 5.5f});
        click("HandleCookButton");
        std::vector<Posted> expected = {sound(cook, "UnClick")};
        for (const int step : c.expect) {
            if (step == 0) expected.push_back(panel(MSG_SHOW_XMARK));
            if (step == 1) expected.push_back(to(MSG_ENTER_STATION, item, target));
            if (step == 2) expected.push_back(to(MSG_PUT_DOWN, item, target));
            if (step == 3) {
                expected.push_back(panel(MSG_GRADER, 1));
                expected.push_back(sound(target, "audio_wrong_interaction"));
                expected.push_back(sound(target, "audio_wrong_interaction2"));
            }
            if (step == 4) expected.push_back(downSound());
        }
        EXPECT_EQ(queued(), expected);
        ECS.destroyEntity(item);
        ECS.destroyEntity(target);
        MessageSys::RemoveSubscriber(item);
        MessageSys::RemoveSubscriber(target);
    }
}

TEST_F(Nearby, CookButtonGuards) {
    make(CRATE, {5, 5});
    // Paused: nothing. Mouse away without Space: nothing.
    GamePause = true;
    click("HandleCookButton");
    EXPECT_TRUE(queued().empty());
    GamePause = false;
    mouseAway();
    ECS.getComponent<Logic>(cook).CallEvent("HandleCookButton");
    EXPECT_TRUE(queued().empty());
    // Space released counts as a press wherever the mouse is.
    frame({kVkSpace});
    frame({});
    ECS.getComponent<Logic>(cook).CallEvent("HandleCookButton");
    EXPECT_EQ(queued().size(), 3u);
    dropQueued();

    // During a minigame it only dismisses the instructions, unless the fix
    // animation plays.
    Minigame_Frying = true;
    click("HandleCookButton");
    EXPECT_EQ(queued(), std::vector<Posted>{panel(MSG_HIDE_INSTRUCTIONS)});
    FixingAnimOngoing = true;
    click("HandleCookButton");
    EXPECT_TRUE(queued().empty());
    FixingAnimOngoing = false;
    Minigame_Frying = false;

    // No player in the scene: only the click.
    MessageSys::RemoveSubscriber(player);
    click("HandleCookButton");
    EXPECT_EQ(queued(), std::vector<Posted>{sound(cook, "UnClick")});
}

TEST_F(Nearby, PickUpButtonUsesOnlyFreePlainTables) {
    const Entity loose = make(OBJECT_INGREDIENTS, {5, 5.5f});
    ECS.getComponent<Default>(loose).isActive = false;  // not tested for being active
    click("HandlePickUpButton");
    EXPECT_EQ(queued(), (std::vector<Posted>{sound(cook, "Click"), to(MSG_PICK_UP, player, loose), upSound()}));
    ECS.destroyEntity(loose);
    MessageSys::RemoveSubscriber(loose);

    const Entity item = carry(0);
    for (const std::uint64_t surface : {PLATING_TABLE, TRASH_BIN, COOKING_STATION, OBJECT_TABLE | OCCUPIED}) {
        make(surface, {5, 5.5f});
    }
    click("HandlePickUpButton");
    EXPECT_EQ(queued(), std::vector<Posted>{sound(cook, "Click")});
    const Entity table = make(OBJECT_TABLE, {4.5f, 5});
    click("HandlePickUpButton");
    EXPECT_EQ(queued(), (std::vector<Posted>{sound(cook, "Click"), to(MSG_PUT_DOWN, item, table), downSound()}));
    flags(item) |= COOKING_TRASH;
    click("HandlePickUpButton");
    EXPECT_EQ(queued(), std::vector<Posted>{sound(cook, "Click")});
}

TEST_F(Nearby, HighlightAndThoughtBubble) {
    const Entity crateA = make(CRATE | INGREDIENTS_SHRIMP, {5, 5.5f});
    const Entity crateB = make(CRATE | INGREDIENTS_GARLIC, {5.5f, 5});
    const Entity loose = make(OBJECT_INGREDIENTS, {5, 5});
    const Entity table = make(OBJECT_TABLE, {5, 4.5f});
    const Entity plating = make(PLATING_TABLE, {4.5f, 5});
    for (const Entity e : {crateA, crateB, loose, table, plating}) withGlow(e);
    ECS.getComponent<Glow>(table).mIsOn = true;

    InputMessage highlight(MSG_HIGHLIGHT);
    highlight.mReceiver = player;
    deliver(highlight);
    // Empty hands: the last crate in range glows, loose ingredients never.
    EXPECT_FALSE(ECS.getComponent<Glow>(crateA).mIsOn);
    EXPECT_TRUE(ECS.getComponent<Glow>(crateB).mIsOn);
    EXPECT_FALSE(ECS.getComponent<Glow>(loose).mIsOn);
    EXPECT_FALSE(ECS.getComponent<Glow>(table).mIsOn);

    // Carrying a raw item: surfaces but not the plating table.
    const Entity item = carry(0);
    deliver(highlight);
    EXPECT_FALSE(ECS.getComponent<Glow>(crateB).mIsOn);
    EXPECT_TRUE(ECS.getComponent<Glow>(table).mIsOn);
    EXPECT_FALSE(ECS.getComponent<Glow>(plating).mIsOn);
    // A cooked one: the plating table is a candidate (and comes later).
    flags(item) |= COOKING_BOILED;
    deliver(highlight);
    EXPECT_TRUE(ECS.getComponent<Glow>(plating).mIsOn);
    EXPECT_FALSE(ECS.getComponent<Glow>(table).mIsOn);

    // The thought bubble names the crate next to its character.
    const Entity bubble = make(OBJECT_THOUGHT);
    withAnimation(bubble, {"empty", "shrimp", "garlic"});
    const Entity character = make(OBJECT_NPC, {5, 6});
    InputMessage thought(MSG_THOUGHT_BUBBLE);
    thought.mSender = character;
    deliver(thought);
    EXPECT_EQ(anim(bubble), "shrimp");
    flags(character) |= OCCUPIED;
    deliver(thought);
    EXPECT_EQ(anim(bubble), "empty");
}

TEST_F(Nearby, FixClick) {
    const Entity fix = make(OBJECT_UI, {1, 1});
    withBox(fix);
    mouseOn(fix);
    ECS.getComponent<Logic>(fix).CallEvent("HandleFixClick");
    EXPECT_EQ(queued(), std::vector<Posted>{sound(fix, "UnClick")});
    EXPECT_FALSE(Minigame_Fixing);  // glitch level 0
    dropQueued();
    glitchLevel = 2;
    ECS.getComponent<Logic>(fix).CallEvent("HandleFixClick");
    EXPECT_TRUE(Minigame_Fixing);
    dropQueued();
    ECS.getComponent<Logic>(fix).CallEvent("HandleFixClick");
    EXPECT_TRUE(queued().empty());
    // F released counts as a click wherever the mouse is.
    Minigame_Fixing = false;
    mouseAway();
    frame({kVkF});
    frame({});
    ECS.getComponent<Logic>(fix).CallEvent("HandleFixClick");
    EXPECT_TRUE(Minigame_Fixing);
}

}  // namespace
