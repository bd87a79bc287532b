/*
 * Tests the packed per-type component array and the coordinator's component calls built on it.
 * ComponentArray keeps its records in slots 0 to size() - 1, with maps between entities and slots.
 * Removing a record fills its slot with the last one. The coordinator gives each registered type
 * an id and keeps each entity's signature bits in step with its records. Misuse raises
 * ComponentError, while a type id past the signature raises std::out_of_range. Both must leave the
 * records and the signatures as they were.
 */
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/ecs/component_array.h"
#include "ecs_test_fixture.h"

namespace {

// Not one of the ten registered records, so it serves both for the raw arrays and for the
// unregistered-type cases. The value -1 marks a record built by default.
struct Tag {
    int value = -1;
    std::string text;
};

// Ids in slot order 0 .. size() - 1.
std::vector<Entity> slotOwners(const ComponentArray<Tag>& array) {
    // entityAt maps a slot back to its owner, so this lists owners in slot order.
    std::vector<Entity> owners;
    for (std::size_t i = 0; i < array.size(); ++i) owners.push_back(array.entityAt(i));
    return owners;
}

struct RemovalCase {
    const char* name;
    std::vector<Entity> added;
    Entity removed;
    std::vector<Entity> slotsAfter;
};

class PackingTest : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(PackingTest, RemovalKeepsElementsPackedAndFindable) {
    const RemovalCase& c = GetParam();
    ComponentArray<Tag> array;
    // Each record stores its own id in both fields, so a record that went to the wrong entity
    // shows up in the later checks.
    for (const Entity e : c.added) array.insertData(e, Tag{static_cast<int>(e), "entity " + std::to_string(e)});

    array.removeData(c.removed);

    EXPECT_EQ(slotOwners(array), c.slotsAfter);
    EXPECT_FALSE(array.hasData(c.removed));
    EXPECT_EQ(array.indexOf(c.removed), ComponentArray<Tag>::kNoIndex);
    // Reading the slot just past the packed end gives NO_ENTITY.
    EXPECT_EQ(array.entityAt(c.slotsAfter.size()), NO_ENTITY);
    for (std::size_t i = 0; i < c.slotsAfter.size(); ++i) {
        const Entity e = c.slotsAfter[i];
        EXPECT_EQ(array.indexOf(e), i);
        EXPECT_EQ(array.getData(e).value, static_cast<int>(e));
        EXPECT_EQ(array.getData(e).text, "entity " + std::to_string(e));
    }
}

// Removal moves the last record into the freed slot. For example, removing 9 from slots {4, 9, 2,
// 30} moves 30 into slot 1, which gives {4, 30, 2}. Removing the last slot moves nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackingTest,
    ::testing::Values(RemovalCase{"OnlyElement", {7}, 7, {}},
                      RemovalCase{"LastSlotMovesNothing", {4, 9, 2}, 2, {4, 9}},
                      RemovalCase{"MiddleTakesTheLast", {4, 9, 2, 30}, 9, {4, 30, 2}},
                      RemovalCase{"FirstTakesTheLast", {4, 9, 2}, 4, {2, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

// Ten later inserts leave the first record at the same address and in slot 0, so references taken
// earlier stay valid as the array grows.
TEST(ComponentArrayTest, AddingNeverMovesExistingElements) {
    ComponentArray<Tag> array;
    array.insertData(5, Tag{5, "a"});
    const Tag* first = &array.getData(5);
    for (Entity e = 10; e < 20; ++e) array.insertData(e, Tag{});
    EXPECT_EQ(&array.getData(5), first);
    EXPECT_EQ(array.indexOf(5), 0u);
}

TEST(ComponentArrayTest, MisuseThrowsAndLeavesThePackingIntact) {
    ComponentArray<Tag> array;
    array.insertData(1, Tag{1, "one"});
    array.insertData(2, Tag{2, "two"});

    // Each misuse throws: reading or removing an absent entity, inserting a second record,
    // inserting an id out of range, and reading NO_ENTITY.
    EXPECT_THROW(array.getData(3), ComponentError);
    EXPECT_THROW(array.removeData(3), ComponentError);
    EXPECT_THROW(array.insertData(1, Tag{99, "again"}), ComponentError);
    EXPECT_THROW(array.insertData(MAX_ENTITIES, Tag{}), ComponentError);
    EXPECT_THROW(array.getData(NO_ENTITY), ComponentError);
    // onEntityRemoved quietly ignores entities without a record, including NO_ENTITY.
    EXPECT_NO_THROW(array.onEntityRemoved(3));
    EXPECT_NO_THROW(array.onEntityRemoved(NO_ENTITY));

    // After all those failures the two records keep their slots, and the rejected second insert
    // did not overwrite "one".
    EXPECT_EQ(slotOwners(array), (std::vector<Entity>{1, 2}));
    EXPECT_EQ(array.getData(1).value, 1);
    EXPECT_EQ(array.getData(1).text, "one");
}

using ComponentStoreTest = EcsTest;

// The registration macro visits the ten records in id order, so the ids come out as 0 to 9.
TEST_F(ComponentStoreTest, TenRecordsGetTypeIdsZeroToNine) {
    std::vector<int> ids;
#define PUSH_ID(T) ids.push_back(ECS.getComponentType<T>());
    OMBRELUNE_FOR_EACH_COMPONENT(PUSH_ID)
#undef PUSH_ID
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Registering Default again returns its old id 0 but still uses up id 10, so Tag is given 11.
TEST_F(ComponentStoreTest, RegisteringAgainKeepsTheIdButUsesUpOne) {
    ECS.registerComponent<Default>();
    ECS.registerComponent<Tag>();
    EXPECT_EQ(ECS.getComponentType<Default>(), 0);
    EXPECT_EQ(ECS.getComponentType<Tag>(), 11);
}

// addComponent stores a copy, so later changes to the original are not seen. getComponent returns
// the stored record itself, so writes through it persist.
TEST_F(ComponentStoreTest, AddStoresACopyAndGetReturnsTheStoredRecord) {
    const Entity e = ECS.createEntity();
    Transform original;
    original.mPosition = Vector2D(3.0f, 4.0f);
    ECS.addComponent(e, original);
    original.mPosition = Vector2D(9.0f, 9.0f);
    EXPECT_EQ(ECS.getComponent<Transform>(e).mPosition, Vector2D(3.0f, 4.0f));

    ECS.getComponent<Transform>(e).mRotation = 45.0f;
    EXPECT_EQ(ECS.getComponent<Transform>(e).mRotation, 45.0f);
    EXPECT_TRUE(ECS.GetSignature(e).test(ECS.getComponentType<Transform>()));

    ECS.removeComponent<Transform>(e);
    EXPECT_FALSE(ECS.checkCompExist<Transform>(e));
    // Removing the only record clears the entity's last signature bit.
    EXPECT_TRUE(ECS.GetSignature(e).none());
}

// Ids a, b and c are 0, 1 and 2. Removing a moves c's record into slot 0, but lookup by entity
// still finds c's name and its layer 2 * 10 = 20.
TEST_F(ComponentStoreTest, MovedElementIsStillFoundThroughTheStore) {
    const Entity a = ECS.createEntity();
    const Entity b = ECS.createEntity();
    const Entity c = ECS.createEntity();
    for (const Entity e : {a, b, c}) {
        Default d;
        d.mName = "entity" + std::to_string(e);
        d.mLayer = e * 10;
        ECS.addComponent(e, d);
    }
    ECS.removeComponent<Default>(a);
    EXPECT_EQ(ECS.getComponent<Default>(c).mName, "entity2");
    EXPECT_EQ(ECS.getComponent<Default>(c).mLayer, 20u);
    EXPECT_EQ(ECS.getComponent<Default>(b).mName, "entity1");
}

// Each case is a misuse done to entity 6 and a piece of text the resulting error message must
// contain.
struct MisuseCase {
    const char* name;
    void (*action)(Entity);
    const char* expectedText;
};

class ComponentMisuseTest : public EcsTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(ComponentMisuseTest, ThrowsNamingTheTypeAndTheEntity) {
    // Creates ids 0 to 6, so entity 6 is living.
    createMany(7);
    const Entity e = 6;
    ECS.addComponent(e, Motion{});
    const Signature before = ECS.GetSignature(e);
    try {
        GetParam().action(e);
        FAIL() << "no exception";
    } catch (const ComponentError& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find(GetParam().expectedText), std::string::npos) << what;
        EXPECT_NE(what.find("entity 6"), std::string::npos) << what;
    }
    // A failed call must leave the signature and the existing Motion untouched.
    EXPECT_EQ(ECS.GetSignature(e), before);
    EXPECT_TRUE(ECS.checkCompExist<Motion>(e));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComponentMisuseTest,
    ::testing::Values(
        MisuseCase{"GetMissing", [](Entity e) { ECS.getComponent<Transform>(e); }, "getComponent<Transform>"},
        MisuseCase{"RemoveMissing", [](Entity e) { ECS.removeComponent<Glow>(e); }, "removeComponent<Glow>"},
        MisuseCase{"AddTwice", [](Entity e) { ECS.addComponent(e, Motion{}); }, "addComponent<Motion>"},
        MisuseCase{"Unregistered", [](Entity e) { ECS.getComponent<Tag>(e); }, "Tag is not registered"}),
    [](const auto& info) { return std::string(info.param.name); });

// An unregistered type reports absent instead of throwing, but adding it or asking for its id
// throws.
TEST_F(ComponentStoreTest, UnregisteredTypeIsNeverPresent) {
    const Entity e = ECS.createEntity();
    EXPECT_FALSE(ECS.checkCompExist<Tag>(e));
    EXPECT_THROW(ECS.addComponent(e, Tag{}), ComponentError);
    EXPECT_THROW(ECS.getComponentType<Tag>(), ComponentError);
}

// Each N is a distinct empty type, used only to use up type ids.
template <int N>
struct Filler {};

// The fold registers the fillers in order of N, so Filler<N> gets id 10 + N.
template <int... N>
void registerFillers(std::integer_sequence<int, N...>) {
    (ECS.registerComponent<Filler<N>>(), ...);
}

// Id 31 still fits a signature bit, but id 32 does not. Adding that record throws
// std::out_of_range rather than ComponentError, and it must not be stored or set any bit.
TEST_F(ComponentStoreTest, TypeIdBeyondTheSignatureRaisesOutOfRangeAndChangesNothing) {
    registerFillers(std::make_integer_sequence<int, 23>{});  // ids 10 .. 32
    ASSERT_EQ(ECS.getComponentType<Filler<21>>(), 31);
    ASSERT_EQ(ECS.getComponentType<Filler<22>>(), 32);
    const Entity e = ECS.createEntity();
    ECS.addComponent(e, Filler<21>{});
    EXPECT_TRUE(ECS.GetSignature(e).test(31));

    EXPECT_THROW(ECS.addComponent(e, Filler<22>{}), std::out_of_range);
    EXPECT_FALSE(ECS.checkCompExist<Filler<22>>(e));
    EXPECT_EQ(ECS.GetSignature(e).count(), 1u);
}

TEST_F(ComponentStoreTest, ReinitialisedStoreForgetsTypesAndEntities) {
    const Entity e = ECS.createEntity();
    ECS.addComponent(e, Glow{});
    // init drops every registered type and every entity, so the old entity and its Glow are both
    // gone and reading the Glow throws.
    ECS.init();
    EXPECT_FALSE(ECS.checkCompExist<Glow>(e));
    EXPECT_THROW(ECS.getComponent<Glow>(e), ComponentError);
    EXPECT_FALSE(ECS.checkEntityExist(e));
    registerComponents();
    // After registering again, ids start from 0, and the reused id 0 does not bring back the old
    // Glow.
    EXPECT_EQ(ECS.createEntity(), 0u);
    EXPECT_FALSE(ECS.checkCompExist<Glow>(0));
}

}  // namespace
