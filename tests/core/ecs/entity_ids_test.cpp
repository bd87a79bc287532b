/*
 * Tests how the coordinator hands out, recycles and refuses entity ids, and what destroying an
 * entity clears. Free ids come out in queue order: new ids ascend, and a destroyed id waits behind
 * every id already free. clearAllEntities restarts the order at 0. A full store returns NO_ENTITY
 * and prints one error line. The last test checks that a destroyed id cannot take components, so
 * the next entity given that id does not land in systems it lacks records for.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ecs_test_fixture.h"
#include "render/graphics/graphics_system.h"

namespace {

using EntityIdsTest = EcsTest;

TEST_F(EntityIdsTest, FreshStoreHandsOutAscendingIds) {
    for (Entity expected = 0; expected < 5; ++expected) {
        EXPECT_EQ(ECS.createEntity(), expected);
        EXPECT_TRUE(ECS.checkEntityExist(expected));
    }
    EXPECT_EQ(ECS.checkLivingSet().size(), 5u);
}

// Id 5 goes to the back of the free queue, so all the never-used ids from 10 up come out before
// it.
TEST_F(EntityIdsTest, FreedIdComesBackOnlyAfterEveryEarlierFreeId) {
    createMany(10);
    ECS.destroyEntity(5);
    EXPECT_FALSE(ECS.checkEntityExist(5));
    for (Entity expected = 10; expected < MAX_ENTITIES; ++expected) {
        ASSERT_EQ(ECS.createEntity(), expected);
    }
    EXPECT_EQ(ECS.createEntity(), 5u);
}

// Whatever order the entities were destroyed in, clearing restores the plain order 0, 1, 2. init
// resets the store for each case.
TEST_F(EntityIdsTest, ClearAllEntitiesRestartsAtZeroWhateverTheDestructionOrder) {
    const std::vector<std::vector<Entity>> destroyedFirst = {{}, {3}, {7, 0, 4}, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}};
    for (const auto& order : destroyedFirst) {
        ECS.init();
        createMany(10);
        for (const Entity e : order) ECS.destroyEntity(e);
        ECS.clearAllEntities();
        EXPECT_TRUE(ECS.checkLivingSet().empty());
        for (Entity expected = 0; expected < 3; ++expected) EXPECT_EQ(ECS.createEntity(), expected);
    }
}

TEST_F(EntityIdsTest, FullStoreReturnsNoEntityWithOneErrorLine) {
    createMany(MAX_ENTITIES);
    testing::internal::CaptureStderr();
    const Entity refused = ECS.createEntity();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(refused, NO_ENTITY);
    // The refusal prints exactly one line, and that line contains 300, while the living set keeps
    // its full size.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_NE(err.find("300"), std::string::npos);
    EXPECT_EQ(ECS.checkLivingSet().size(), MAX_ENTITIES);

    // The store still works once an id is free again.
    ECS.destroyEntity(42);
    EXPECT_EQ(ECS.createEntity(), 42u);
}

// Destroying 0 twice and destroying 250, which was never created, must not queue any id twice. Id
// 1 stays living, so the remaining MAX_ENTITIES - 1 creations must all be distinct, and the store
// is full after them.
TEST_F(EntityIdsTest, DestroyingAnIdTwiceNeverHandsItOutTwice) {
    createMany(2);
    ECS.destroyEntity(0);
    ECS.destroyEntity(0);
    ECS.destroyEntity(250);  // never created
    std::set<Entity> handedOut = {1};
    for (unsigned i = 0; i < MAX_ENTITIES - 1; ++i) {
        const Entity e = ECS.createEntity();
        ASSERT_NE(e, NO_ENTITY);
        EXPECT_TRUE(handedOut.insert(e).second) << "id " << e << " handed out twice";
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(ECS.createEntity(), NO_ENTITY);
    testing::internal::GetCapturedStderr();
}

TEST_F(EntityIdsTest, DestroyedEntityHasNoSignatureAndNoComponents) {
    const Entity e = ECS.createEntity();
    ECS.addComponent(e, Default{});
    ECS.addComponent(e, Transform{});
    ECS.addComponent(e, Logic{});
    ECS.addComponent(e, Crop{});
    EXPECT_EQ(ECS.GetSignature(e).count(), 4u);

    ECS.destroyEntity(e);
    // Destroying the entity clears its signature and all ten of its records.
    EXPECT_TRUE(ECS.GetSignature(e).none());
#define EXPECT_GONE(T) EXPECT_FALSE(ECS.checkCompExist<T>(e)) << #T;
    OMBRELUNE_FOR_EACH_COMPONENT(EXPECT_GONE)
#undef EXPECT_GONE

    // The reused id starts clean.
    createMany(MAX_ENTITIES - 1);
    EXPECT_EQ(ECS.createEntity(), e);
    EXPECT_TRUE(ECS.GetSignature(e).none());
    EXPECT_FALSE(ECS.checkCompExist<Transform>(e));
}

TEST_F(EntityIdsTest, SignatureOfIdsOutsideTheStoreIsEmpty) {
    // Ids outside the store report an empty signature, are not living, and have no records,
    // instead of throwing.
    EXPECT_TRUE(ECS.GetSignature(NO_ENTITY).none());
    EXPECT_TRUE(ECS.GetSignature(MAX_ENTITIES).none());
    EXPECT_FALSE(ECS.checkEntityExist(NO_ENTITY));
    EXPECT_FALSE(ECS.checkCompExist<Default>(NO_ENTITY));
}

// A dead id must neither take components nor keep a signature: otherwise the
// next entity given that id joins systems whose components it lacks, and the
// system's next update throws out of the game loop.
TEST_F(EntityIdsTest, DeadIdTakesNoComponentAndLeavesNoSignatureForItsSuccessor) {
    // Registers the engine's own systems, including GraphicsSystem, so their entity sets can be
    // checked.
    registerSystems();
    ASSERT_EQ(ECS.createEntity(), 0u);
    ECS.destroyEntity(0);
    try {
        ECS.addComponent<Transform>(0, Transform{});
        ADD_FAILURE() << "a dead id took a Transform";
    } catch (const ComponentError& error) {
        EXPECT_NE(std::string(error.what()).find("addComponent<Transform>: entity 0 is not living"),
                  std::string::npos)
            << error.what();
    }
    // A second destroy and a clear must not bring the dead id back with stale state.
    ECS.destroyEntity(0);
    ECS.clearAllEntities();
    ASSERT_EQ(ECS.createEntity(), 0u);
    ECS.addComponent<Render>(0, Render{});

    EXPECT_FALSE(ECS.checkCompExist<Transform>(0));
    EXPECT_EQ(ECS.GetSignature(0).count(), 1u);
    const GraphicsSystem& graphics = GraphicsSystem::getInstance();
    // Entity 0 has only a Render, so the graphics set must not hold it.
    EXPECT_FALSE(graphics.mEntitySet.contains(0));
    // What the graphics update reads for every entity it holds.
    EXPECT_NO_THROW(for (const Entity e : graphics.mEntitySet) {
        ECS.getComponent<Transform>(e);
        ECS.getComponent<Render>(e);
    });
}

}  // namespace
