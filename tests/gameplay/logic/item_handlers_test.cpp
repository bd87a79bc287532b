// Carrying items: crates, tables, the trash bin, serving and stations, driven
// the way the cook button drives them (pick-up, put-down and station
// messages from the player's hands).
#include "logic_test_fixture.h"

namespace {

class Items : public LogicTest {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        player = make(OBJECT_PLAYER, {1, 1});
        master = make(MASTER_INGREDIENT | INGREDIENTS_MISO | OBJECT_MAPOBJECT, {8, 8});
        withAnimation(master, {"Slot_Raw", "Raw", "Slot_Cooked", "Cooked", "Trash"});
        crate = make(CRATE | INGREDIENTS_MISO, {1, 2});
        table = make(OBJECT_TABLE, {2, 1});
        bin = make(TRASH_BIN, {0, 1});
        plating = make(PLATING_TABLE, {1, 0});
        judgeRight = make(OBJECT_JUDGETABLE, {3, 5});
        judgeLeft = make(OBJECT_JUDGETABLE, {1, 5});
        station = make(COOKING_STATION | STATION_SLICE, {2, 2});
    }

    static void send(MESSAGE_TYPE type, Entity sender, Entity receiver) {
        InputMessage m(type);
        m.mSender = sender;
        m.mReceiver = receiver;
        post(m);
        settle();
    }
    // Takes a new ingredient from the crate into the player's hands.
    Entity take() {
        const std::set<Entity> before(ECS.checkLivingSet().begin(), ECS.checkLivingSet().end());
        send(MSG_PICK_UP, player, crate);
        for (const Entity e : ECS.checkLivingSet()) {
            if (!before.count(e)) return e;
        }
        return NO_ENTITY;
    }
    static void cooked(std::uint32_t bit) {
        InputMessage m(MSG_ITEM_COOKED);
        m.mInput = bit;
        post(m);
        settle();
    }
    bool inHands(Entity item) const {
        const Transform& t = transformOf(item);
        return t.mIsAttached && t.mParent == player && t.mAttachOffset.y == 0.8f;
    }

    Entity player{}, master{}, crate{}, table{}, bin{}, plating{}, judgeRight{}, judgeLeft{}, station{};
};

TEST_F(Items, CrateTakeCarryPutDownAndPickUpAgain) {
    const Entity item = take();
    ASSERT_NE(item, NO_ENTITY);
    EXPECT_EQ(flags(item), INGREDIENTS_MISO | OBJECT_INGREDIENTS);
    EXPECT_TRUE(flags(player) & OCCUPIED);
    EXPECT_FALSE(flags(item) & OCCUPIED);
    EXPECT_TRUE(inHands(item));
    EXPECT_TRUE(shown(item));
    EXPECT_EQ(anim(item), "Slot_Raw");  // the master's animation, carried name
    // Subscribed to exactly its five types.
    for (const auto& [type, set] : MessageSystem::getInstance().subscriberSets) {
        const bool wanted = type == MSG_SET_ANIMATION || type == MSG_PLAY_SOUND || type == MSG_PICK_UP ||
                            type == MSG_ITEM_COOKED || type == MSG_ITEM_TRASHED;
        EXPECT_EQ(set.count(item), wanted ? 1u : 0u) << type;
    }

    send(MSG_PUT_DOWN, item, table);
    EXPECT_EQ(anim(item), "Raw");
    EXPECT_FALSE(flags(player) & OCCUPIED);
    EXPECT_TRUE(flags(table) & OCCUPIED);
    EXPECT_EQ(transformOf(item).mParent, table);
    EXPECT_FLOAT_EQ(transformOf(item).mAttachOffset.y, 0.2f);

    send(MSG_PICK_UP, player, item);
    EXPECT_FALSE(flags(table) & OCCUPIED);
    EXPECT_TRUE(flags(player) & OCCUPIED);
    EXPECT_TRUE(inHands(item));
    EXPECT_EQ(anim(item), "Slot_Raw");
}

TEST_F(Items, CookTrashAndServe) {
    const Entity item = take();
    const Entity other = make(OBJECT_INGREDIENTS, {6, 6});
    tasks = {INGREDIENTS_MISO | COOKING_SLICED, INGREDIENTS_MISO | COOKING_SLICED, INGREDIENTS_BEEF | COOKING_FRIED};

    // A station that can make a wanted dish starts its minigame.
    send(MSG_ENTER_STATION, item, station);
    EXPECT_TRUE(Minigame_Chopping);
    EXPECT_TRUE(GraphicsSys::isFading(3));
    // While a minigame runs the station ignores further requests.
    dropQueued();
    send(MSG_ENTER_STATION, item, station);
    EXPECT_TRUE(queued().empty());

    // Only the carried item is marked cooked; every ingredient ends the
    // minigame.
    cooked(COOKING_SLICED);
    EXPECT_FALSE(Minigame_Chopping);
    EXPECT_EQ(flags(item), INGREDIENTS_MISO | OBJECT_INGREDIENTS | COOKING_SLICED);
    EXPECT_EQ(flags(other), OBJECT_INGREDIENTS);
    EXPECT_EQ(anim(item), "Slot_Cooked");

    // Serving: the dish goes to the leftmost free judge table.
    send(MSG_PUT_DOWN, item, plating);
    EXPECT_EQ(successDishCount, 1u);
    EXPECT_EQ(tasks, (std::vector<unsigned long long>{INGREDIENTS_MISO | COOKING_SLICED,
                                                       INGREDIENTS_BEEF | COOKING_FRIED}));
    EXPECT_EQ(transformOf(item).mParent, judgeLeft);
    EXPECT_TRUE(flags(judgeLeft) & OCCUPIED);
    EXPECT_FALSE(flags(player) & OCCUPIED);
    EXPECT_EQ(anim(item), "Cooked");
    for (const auto& [type, set] : MessageSystem::getInstance().subscriberSets) EXPECT_EQ(set.count(item), 0u);

    // A second dish: the other judge table; trashing a third.
    const Entity second = take();
    cooked(COOKING_SLICED);
    send(MSG_PUT_DOWN, second, plating);
    EXPECT_EQ(transformOf(second).mParent, judgeRight);
    EXPECT_EQ(successDishCount, 2u);

    const Entity third = take();
    InputMessage trashed(MSG_ITEM_TRASHED);
    post(trashed);
    settle();
    EXPECT_TRUE(flags(third) & COOKING_TRASH);
    EXPECT_EQ(anim(third), "Trash");
    send(MSG_PUT_DOWN, third, bin);
    EXPECT_FALSE(shown(third));
    EXPECT_FALSE(flags(player) & OCCUPIED);
    EXPECT_EQ(transformOf(third).mParent, player);  // still attached, hidden and deaf
    for (const auto& [type, set] : MessageSystem::getInstance().subscriberSets) EXPECT_EQ(set.count(third), 0u);
}

// What the player hears and the qel meter shows: a served dish pulls the
// meter down (grader message 0) with the plating sounds, a trashed item
// pushes it up (grader message 1) with the wrong-interaction sounds, and a
// station that opens its minigame plays "enter".
TEST_F(Items, ServeTrashAndStationTellTheGraderAndPlayTheirSounds) {
    const Entity grader = make(QELMETER_GRADER, {9, 9});
    withAnimation(grader, {"Idle", "Increase", "Decrease"});
    withSound(plating, {"plating", "cheering"});
    withSound(bin, {"audio_wrong_interaction", "audio_wrong_interaction2"});
    withSound(station, {"enter"});
    tasks = {INGREDIENTS_MISO | COOKING_SLICED};

    const Entity item = take();
    send(MSG_ENTER_STATION, item, station);
    EXPECT_TRUE(playing(station, "enter"));
    cooked(COOKING_SLICED);

    send(MSG_PUT_DOWN, item, plating);
    EXPECT_EQ(anim(grader), "Decrease");
    EXPECT_TRUE(playing(plating, "plating"));
    EXPECT_TRUE(playing(plating, "cheering"));
    EXPECT_FALSE(playing(bin, "audio_wrong_interaction"));

    const Entity rubbish = take();
    send(MSG_PUT_DOWN, rubbish, bin);
    EXPECT_EQ(anim(grader), "Increase");
    EXPECT_TRUE(playing(bin, "audio_wrong_interaction"));
    EXPECT_TRUE(playing(bin, "audio_wrong_interaction2"));
}

// The three minigame flags need nothing from the message: a cooked message
// of another class still ends every minigame.
TEST_F(Items, ACookedMessageOfAnotherClassStillEndsTheMinigames) {
    const Entity item = take();
    Minigame_Chopping = Minigame_Boiling = Minigame_Frying = true;
    Message bare(MSG_ITEM_COOKED);
    post(bare);
    settle();
    EXPECT_FALSE(Minigame_Chopping || Minigame_Boiling || Minigame_Frying);
    EXPECT_EQ(anim(item), "Slot_Raw") << "without a payload nothing is cooked";
}

TEST_F(Items, RefusedServesAndStations) {
    const Entity xmark = make(UI_XMARK);
    ECS.getComponent<Default>(xmark).isActive = false;
    const Entity item = take();
    tasks = {INGREDIENTS_BEEF | COOKING_FRIED};

    // No task met at the station: the cross mark, no minigame.
    send(MSG_ENTER_STATION, item, station);
    EXPECT_FALSE(Minigame_Chopping);
    EXPECT_TRUE(shown(xmark));
    ECS.getComponent<Default>(xmark).isActive = false;

    // Serving an uncooked item changes nothing; a cooked one nobody wants
    // shows the cross mark and stays in the hands.
    send(MSG_PUT_DOWN, item, plating);
    EXPECT_TRUE(inHands(item));
    EXPECT_FALSE(shown(xmark));
    flags(item) |= COOKING_SLICED;
    send(MSG_PUT_DOWN, item, plating);
    EXPECT_TRUE(inHands(item));
    EXPECT_TRUE(shown(xmark));
    ECS.getComponent<Default>(xmark).isActive = false;

    // Wanted, but every judge table is taken: the dish stays in the hands
    // and its task stays open.
    tasks = {INGREDIENTS_MISO | COOKING_SLICED};
    flags(judgeLeft) |= OCCUPIED;
    flags(judgeRight) |= OCCUPIED;
    send(MSG_PUT_DOWN, item, plating);
    EXPECT_TRUE(inHands(item));
    EXPECT_EQ(successDishCount, 0u);
    EXPECT_EQ(tasks.size(), 1u);
    EXPECT_TRUE(flags(player) & OCCUPIED);
    EXPECT_TRUE(shown(xmark));
}

TEST_F(Items, FailedCrateTakesCreateNothing) {
    const Entity xmark = make(UI_XMARK);
    ECS.getComponent<Default>(xmark).isActive = false;
    const std::size_t living = ECS.checkLivingSet().size();

    // A crate of a kind with no master.
    const Entity beefCrate = make(CRATE | INGREDIENTS_BEEF, {1, 2});
    send(MSG_PICK_UP, player, beefCrate);
    EXPECT_EQ(ECS.checkLivingSet().size(), living + 1);
    EXPECT_FALSE(flags(player) & OCCUPIED);
    EXPECT_TRUE(shown(xmark));
    ECS.getComponent<Default>(xmark).isActive = false;

    // A crate with no kind at all.
    const Entity emptyCrate = make(CRATE, {1, 2});
    send(MSG_PICK_UP, player, emptyCrate);
    EXPECT_EQ(ECS.checkLivingSet().size(), living + 2);
    EXPECT_TRUE(shown(xmark));
    ECS.getComponent<Default>(xmark).isActive = false;

    // A full store: no clone can be made.
    while (ECS.createEntity() != NO_ENTITY) {
    }
    send(MSG_PICK_UP, player, crate);
    EXPECT_FALSE(flags(player) & OCCUPIED);
    EXPECT_TRUE(shown(xmark));

    // A take from no holder does nothing.
    InputMessage take(MSG_CRATE_TAKE);
    take.mReceiver = crate;
    deliver(take);
    EXPECT_FALSE(flags(player) & OCCUPIED);
}

TEST_F(Items, PutDownStripsOnlyNamesLongEnough) {
    const Entity item = make(OBJECT_INGREDIENTS, {1, 1});
    withAnimation(item, {"Pie", "ie", ""});
    send(MSG_PICK_UP, player, item);
    EXPECT_EQ(anim(item), "Pie");  // no "Slot_Pie" entry: the current one restarts
    send(MSG_PUT_DOWN, item, table);
    EXPECT_EQ(anim(item), "Pie");
    EXPECT_EQ(transformOf(item).mParent, table);

    // An item without an Animation or a Transform is handled safely.
    const Entity bare = ECS.createEntity();
    Logic logic;
    logic.mOwner = bare;
    logic.mTypeFlag = OBJECT_INGREDIENTS;
    ECS.addComponent(bare, logic);
    ECS.getComponent<Logic>(bare).Subscribe();
    send(MSG_PICK_UP, player, bare);
    send(MSG_PUT_DOWN, bare, bin);
    send(MSG_ENTER_STATION, bare, station);
    EXPECT_FALSE(flags(bin) & OCCUPIED);
}

}  // namespace
