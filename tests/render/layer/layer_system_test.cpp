/*
 * Checks the layer system's per-group ordered entity lists. They hold each entity's mLayer and
 * mLayerGroup equal to its index and group, and the system keeps them that way through inserts,
 * erases, moves, group shifts, entity destruction, cloning, Update and SortByY. Each test starts
 * from a freshly registered store with groups 0 to 3, and TearDown checks the index rule on
 * whatever state the test left behind.
 */
#include "render/layer/layer_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/ecs/coordinator.h"
#include "core/ecs/ecs_hooks.h"
#include "core/flags/type_flags.h"
#include "core/startup/ecs_registration.h"
#include "render/layer/layer_sys.h"

namespace {

using List = std::vector<unsigned>;

// A fresh store with the layer system registered and groups 0 to 3.
class LayerTest : public ::testing::Test {
protected:
    // Order matters here: hooks are cleared and components registered before the system is
    // registered with its Default signature, and hooks are installed before Init builds the
    // groups.
    void SetUp() override {
        ecsHooks() = EcsHooks{};
        registerComponents();
        LayerSystem& layers = LayerSystem::getInstance();
        layers.Reset();
        layers.mEntitySet.clear();
        Signature sig;
        sig.set(ECS.getComponentType<Default>());
        ECS.registerSystem<LayerSystem>(layers);
        ECS.setSystemSignature<LayerSystem>(sig);
        layers.InstallHooks();
        LayerSys::Init();
    }
    void TearDown() override {
        // This runs before ECS.init wipes the store, so every test's final lists are checked
        // against their Default components.
        checkIndices();
        ECS.init();
        ecsHooks() = EcsHooks{};
        LayerSystem::getInstance().Reset();
        LayerSystem::getInstance().mEntitySet.clear();
    }

    // An entity with a Default in the group at the given mLayer, not placed.
    static Entity make(unsigned group, unsigned layer = 0) {
        // The entity is in no list yet. Its mLayer is only a stored value, and LevelInit sorts by
        // it.
        const Entity e = ECS.createEntity();
        Default d;
        d.mLayerGroup = group;
        d.mLayer = layer;
        ECS.addComponent(e, d);
        return e;
    }
    static Entity placed(unsigned group) {
        const Entity e = make(group);
        LayerSys::Push_Back(e, group);
        return e;
    }
    static const List& group(unsigned g) { return LayerSys::getList()[g]; }
    static Default& def(Entity e) { return ECS.getComponent<Default>(e); }

    // Every listed entity's mLayer and mLayerGroup match its place.
    static void checkIndices() {
        // Entries whose Default is gone are skipped rather than failing.
        for (const auto& [g, list] : LayerSys::getList()) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (!ECS.checkCompExist<Default>(list[i])) continue;
                EXPECT_EQ(def(list[i]).mLayer, i) << "group " << g << " entity " << list[i];
                EXPECT_EQ(def(list[i]).mLayerGroup, g) << "entity " << list[i];
            }
        }
    }
};

// LevelInit orders each group by the stored mLayer and renumbers it: b (2) comes before a (5), and
// they become 0 and 1. Group 5 is created for d, and every group, known or new, is made active.
TEST_F(LayerTest, LevelInitSortsByLayerAndActivatesEveryGroup) {
    const Entity a = make(0, 5);
    const Entity b = make(0, 2);
    const Entity c = make(3, 0);
    const Entity d = make(5, 9);  // a group beyond the four is added
    LayerSys::LevelInit();
    EXPECT_EQ(group(0), (List{b, a}));
    EXPECT_EQ(def(b).mLayer, 0u);
    EXPECT_EQ(def(a).mLayer, 1u);
    EXPECT_EQ(group(3), (List{c}));
    EXPECT_EQ(group(5), (List{d}));
    for (unsigned g : {0u, 1u, 2u, 3u, 5u}) EXPECT_TRUE(LayerSys::isGroupActive(g)) << g;
    EXPECT_TRUE(LayerSystem::getInstance().isPlaced(a));
}

TEST_F(LayerTest, GroupsStartInactiveAndUnknownGroupsReadFalse) {
    // Init creates four groups, all inactive. Asking about group 7 adds no group, so the size
    // stays 4.
    EXPECT_EQ(LayerSys::getList().size(), 4u);
    EXPECT_FALSE(LayerSys::isGroupActive(0));
    EXPECT_FALSE(LayerSys::isGroupActive(7));
    LayerSys::setGroupActive(2);
    EXPECT_TRUE(LayerSys::isGroupActive(2));
    LayerSys::setGroupActiveness(2, false);
    EXPECT_FALSE(LayerSys::isGroupActive(2));
    // Default::checkActive goes through the layer system.
    const Entity e = make(1);
    LayerSys::setGroupInactive(1);
    EXPECT_FALSE(def(e).checkActive());
    LayerSys::setGroupActive(1);
    EXPECT_TRUE(def(e).checkActive());
}

TEST_F(LayerTest, InsertAppendsOrShifts) {
    const Entity a = placed(0);
    const Entity b = placed(0);
    const Entity c = placed(0);
    const Entity e = make(2);
    // Index 9 is past the end of a three-entry list, so e is appended at 3. The entity's own
    // mLayerGroup of 2 does not decide the list.
    LayerSys::Insert(e, 0, 9);
    EXPECT_EQ(group(0), (List{a, b, c, e}));
    EXPECT_EQ(def(e).mLayer, 3u);
    const Entity f = make(2);
    // Inserting at 1 shifts b and c up: c goes from 2 to 3.
    LayerSys::Insert(f, 0, 1);
    EXPECT_EQ(group(0), (List{a, f, b, c, e}));
    EXPECT_EQ(def(c).mLayer, 3u);
    const Entity g = make(1);
    LayerSys::Push_Front(g, 0);
    EXPECT_EQ(group(0).front(), g);
    EXPECT_EQ(def(e).mLayer, 5u);
}

TEST_F(LayerTest, EraseRenumbersAndForgetsThePlacement) {
    const Entity a = placed(1);
    const Entity b = placed(1);
    const Entity c = placed(1);
    const Entity d = placed(1);
    // Erasing renumbers the remaining entries. A second erase of an entity in no list leaves
    // everything as it was.
    LayerSys::Erase(b);
    EXPECT_EQ(group(1), (List{a, c, d}));
    EXPECT_FALSE(LayerSystem::getInstance().isPlaced(b));
    LayerSys::Erase(b);  // in no list: nothing changes
    EXPECT_EQ(group(1).size(), 3u);
}

TEST_F(LayerTest, EraseOnlySearchesExistingGroups) {
    const Entity far = make(0);
    // The list is keyed by group number, so this huge group adds a single entry and the size
    // becomes 5.
    LayerSys::Insert(far, 4000000000u, 0);
    EXPECT_EQ(LayerSys::getList().size(), 5u);
    const Entity loose = make(4000000000u);
    // loose names an existing group but sits in no list, so erasing it creates nothing and changes
    // nothing.
    LayerSys::Erase(loose);
    EXPECT_EQ(LayerSys::getList().size(), 5u);
    LayerSys::Erase(far);
    EXPECT_TRUE(group(4000000000u).empty());
}

TEST_F(LayerTest, DestroyingAnEntityTakesItOutOfItsGroup) {
    const Entity a = placed(2);
    const Entity b = placed(2);
    // Destroying a renumbers b to 0. The clone is appended to the end of b's group.
    ECS.destroyEntity(a);
    EXPECT_EQ(group(2), (List{b}));
    EXPECT_EQ(def(b).mLayer, 0u);
    const Entity clone = ECS.cloneEntity(b);
    EXPECT_EQ(group(2), (List{b, clone}));
}

TEST_F(LayerTest, LayerStepsStayInsideTheList) {
    const Entity a = placed(0);
    const Entity b = placed(0);
    const Entity c = placed(0);
    // Moves at either end of the list or past it are ignored, so the order stays a, b, c.
    LayerSys::IncrementLayer(0, 2);  // last place
    LayerSys::DecrementLayer(0, 0);  // first place
    LayerSys::DecrementLayer(0, 7);  // beyond
    EXPECT_EQ(group(0), (List{a, b, c}));
    LayerSys::IncrementLayer(a);
    EXPECT_EQ(group(0), (List{b, a, c}));
    LayerSys::DecrementLayer(c);
    EXPECT_EQ(group(0), (List{b, c, a}));
    // a goes to index 0 of group 1, and MoveEntityToGroup then appends b behind it.
    LayerSys::MoveEntityToPosition(a, 1, 0);
    LayerSys::MoveEntityToGroup(b, 1);
    EXPECT_EQ(group(0), (List{c}));
    EXPECT_EQ(group(1), (List{a, b}));
}

TEST_F(LayerTest, GroupSwapsAndMoves) {
    const Entity e0 = placed(0);
    const Entity e1 = placed(1);
    const Entity e2 = placed(2);
    const Entity e3 = placed(3);
    LayerSys::setGroupActive(0);
    // Only groups 0 to 3 exist, so moving the top group up or the bottom one down changes nothing.
    LayerSys::IncrementLayerGroup(3);
    LayerSys::DecrementLayerGroup(0);
    EXPECT_EQ(group(3), (List{e3}));
    EXPECT_EQ(group(0), (List{e0}));

    // Group 0's list goes to 2, and the lists of 1 and 2 each shift down one number.
    LayerSys::MoveLayerGroup(0, 2);
    EXPECT_EQ(group(0), (List{e1}));
    EXPECT_EQ(group(1), (List{e2}));
    EXPECT_EQ(group(2), (List{e0}));
    EXPECT_TRUE(LayerSys::isGroupActive(0));  // activeness stays with the number
    LayerSys::MoveLayerGroup(2, 0);
    EXPECT_EQ(group(0), (List{e0}));
    EXPECT_EQ(group(2), (List{e2}));
}

// Update appends entities not yet placed when both the entity and its group are active. Running it
// twice does not add hidden a second time.
TEST_F(LayerTest, UpdatePlacesNewlyActiveEntitiesOfActiveGroups) {
    LayerSys::LevelInit();
    const Entity shown = make(1);
    const Entity hidden = make(1);
    def(hidden).isActive = false;
    const Entity elsewhere = make(2);
    LayerSys::setGroupInactive(2);
    LayerSys::Update();
    EXPECT_EQ(group(1), (List{shown}));
    EXPECT_TRUE(group(2).empty());
    def(hidden).isActive = true;
    LayerSys::Update();
    LayerSys::Update();
    EXPECT_EQ(group(1), (List{shown, hidden}));
    (void)elsewhere;
}

class SortByYTest : public LayerTest {
protected:
    // A Logic component is added only for non-zero flags, so flagless objects have no type.
    Entity object(unsigned g, float y, unsigned long long flags = 0) {
        const Entity e = placed(g);
        Transform t;
        t.mPosition = Vector2D(0, y);
        ECS.addComponent(e, t);
        if (flags) {
            Logic logic;
            logic.mTypeFlag = flags;
            ECS.addComponent(e, logic);
        }
        return e;
    }
};

TEST_F(SortByYTest, ObjectsGoBehindOrInFrontOfThePlayer) {
    const Entity table = object(1, 200);
    const Entity player = object(1, 300, OBJECT_PLAYER);
    const Entity crate = object(2, 400);
    const Entity level = object(2, 300);  // equal height stays
    // Compared with the player's y of 300: table (200) goes to group 2, crate (400) joins group 1
    // after the player, and level (300, equal) stays where it was.
    LayerSys::SortByY();
    EXPECT_EQ(group(1), (List{player, crate}));
    EXPECT_EQ(group(2), (List{level, table}));
}

TEST_F(SortByYTest, CarriedGlowingAndIngredientsGoLast) {
    const Entity player = object(1, 300, OBJECT_PLAYER);
    const Entity shelf = object(1, 900);
    const Entity pan = object(1, 800);
    ECS.addComponent(pan, Glow{Vec3(1, 1, 1), 0.1f, true});
    const Entity onion = object(1, 700, OBJECT_INGREDIENTS);
    const Entity stool = object(1, 950);
    const Entity carried = object(2, 500);
    ECS.getComponent<Transform>(carried).mIsAttached = true;
    ECS.getComponent<Transform>(carried).mParent = player;
    // carried sits in group 2, but because it is attached to the player it moves to just after the
    // player. The glowing pan and then the ingredient are put at the end of group 1.
    LayerSys::SortByY();
    // The carried object lands right after the player; the glowing pan and
    // the ingredient at the end of group 1 (the ingredient last).
    EXPECT_EQ(group(1), (List{player, carried, shelf, stool, pan, onion}));
    EXPECT_TRUE(group(2).empty());
}

TEST_F(SortByYTest, NoPlayerChangesNothing) {
    const Entity a = object(1, 10);
    const Entity b = object(2, 900);
    // Without an entity flagged as the player, SortByY moves nothing.
    LayerSys::SortByY();
    EXPECT_EQ(group(1), (List{a}));
    EXPECT_EQ(group(2), (List{b}));
}

}  // namespace
