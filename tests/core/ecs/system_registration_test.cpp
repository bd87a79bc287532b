/*
 * Tests how systems gain and lose entities as records are added and removed, and the EntitySet
 * that holds them. The fixture registers eight empty systems with the component signatures named
 * in SetUp. Each add or remove of a record brings every registered system's set in line with the
 * entity's signature. The sets iterate in ascending id order and keep working when ids are erased
 * or inserted ahead of a walk in progress. Registering a system type again is ignored.
 */
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "core/ecs/system.h"
#include "ecs_test_fixture.h"

namespace {

// Stand-ins with the signatures of the engine's eight systems.
struct LayerLike : System {};
struct GraphicsLike : System {};
struct PhysicsLike : System {};
struct CollisionLike : System {};
struct TransformLike : System {};
struct SoundLike : System {};
struct AnimationLike : System {};
struct ScriptingLike : System {};

// Sets one signature bit per listed type. The types must already be registered, or
// getComponentType throws.
template <typename... T>
Signature bits() {
    Signature s;
    (s.set(ECS.getComponentType<T>()), ...);
    return s;
}

// Copies the set in its own iteration order, so the checks also cover ordering.
std::vector<Entity> walk(const System& system) {
    return std::vector<Entity>(system.mEntitySet.begin(), system.mEntitySet.end());
}

class SystemRegistrationTest : public EcsTest {
protected:
    void SetUp() override {
        // The base setup registers the records first, and bits needs those ids.
        EcsTest::SetUp();
        add(layer, bits<Default>());
        add(graphics, bits<Transform, Render>());
        add(physics, bits<Transform, Motion>());
        add(collision, bits<Transform, Collision>());
        add(transform, bits<Transform>());
        add(sound, bits<Sound>());
        add(animation, bits<Render, Animation>());
        add(scripting, bits<Logic>());
    }

    template <typename T>
    void add(T& system, Signature signature) {
        ECS.registerSystem<T>(system);
        ECS.setSystemSignature<T>(signature);
    }

    // Names of the systems holding the entity.
    std::vector<std::string> membership(Entity e) const {
        const std::vector<std::pair<const char*, const System*>> all = {
            {"layer", &layer},         {"graphics", &graphics}, {"physics", &physics},
            {"collision", &collision}, {"transform", &transform}, {"sound", &sound},
            {"animation", &animation}, {"scripting", &scripting}};
        std::vector<std::string> names;
        for (const auto& [name, system] : all) {
            if (system->mEntitySet.contains(e)) names.emplace_back(name);
        }
        return names;
    }

    LayerLike layer;
    GraphicsLike graphics;
    PhysicsLike physics;
    CollisionLike collision;
    TransformLike transform;
    SoundLike sound;
    AnimationLike animation;
    ScriptingLike scripting;
};

struct MembershipCase {
    const char* name;
    void (*give)(Entity);
    std::vector<std::string> systems;
};

class SystemMembershipTest : public SystemRegistrationTest,
                             public ::testing::WithParamInterface<MembershipCase> {};

TEST_P(SystemMembershipTest, EntityIsInExactlyTheSystemsItsComponentsCover) {
    const Entity e = ECS.createEntity();
    GetParam().give(e);
    EXPECT_EQ(membership(e), GetParam().systems);
}

// An entity is in a system only when it has every record in that system's signature. Render with
// Animation joins only animation, because graphics also needs Transform. Glow and Crop are in no
// signature at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemMembershipTest,
    ::testing::Values(
        MembershipCase{"TransformOnly", [](Entity e) { ECS.addComponent(e, Transform{}); }, {"transform"}},
        MembershipCase{"TransformRender",
                       [](Entity e) {
                           ECS.addComponent(e, Transform{});
                           ECS.addComponent(e, Render{});
                       },
                       {"graphics", "transform"}},
        MembershipCase{"TransformRenderMotion",
                       [](Entity e) {
                           ECS.addComponent(e, Transform{});
                           ECS.addComponent(e, Render{});
                           ECS.addComponent(e, Motion{});
                       },
                       {"graphics", "physics", "transform"}},
        MembershipCase{"RenderAnimationNoTransform",
                       [](Entity e) {
                           ECS.addComponent(e, Render{});
                           ECS.addComponent(e, Animation{});
                       },
                       {"animation"}},
        MembershipCase{"DefaultLogicSound",
                       [](Entity e) {
                           ECS.addComponent(e, Default{});
                           ECS.addComponent(e, Logic{});
                           ECS.addComponent(e, Sound{});
                       },
                       {"layer", "sound", "scripting"}},
        MembershipCase{"GlowAndCropOnly",
                       [](Entity e) {
                           ECS.addComponent(e, Glow{});
                           ECS.addComponent(e, Crop{});
                       },
                       {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The entity joins graphics on the add that completes Transform plus Render. An extra Motion keeps
// it there. Removing Render takes it out of graphics only.
TEST_F(SystemRegistrationTest, EntityJoinsAtTheCompletingAddAndLeavesAtTheBreakingRemoval) {
    const Entity e = ECS.createEntity();
    ECS.addComponent(e, Transform{});
    EXPECT_FALSE(graphics.mEntitySet.contains(e));
    ECS.addComponent(e, Render{});
    EXPECT_TRUE(graphics.mEntitySet.contains(e));
    ECS.addComponent(e, Motion{});
    EXPECT_TRUE(graphics.mEntitySet.contains(e));
    ECS.removeComponent<Render>(e);
    EXPECT_FALSE(graphics.mEntitySet.contains(e));
    EXPECT_TRUE(physics.mEntitySet.contains(e));
    EXPECT_TRUE(transform.mEntitySet.contains(e));
}

// The ids join in scattered order and straddle 63, 64 and 128, but the walk still comes out
// ascending.
TEST_F(SystemRegistrationTest, SystemsWalkAscendingIdsWhateverTheJoinOrder) {
    createMany(260);
    for (const Entity e : {250u, 7u, 3u, 64u, 0u, 42u, 63u, 128u}) ECS.addComponent(e, Transform{});
    EXPECT_EQ(walk(transform), (std::vector<Entity>{0, 3, 7, 42, 63, 64, 128, 250}));
}

TEST_F(SystemRegistrationTest, DestroyAndClearEmptyTheEntitySets) {
    const Entity a = ECS.createEntity();
    const Entity b = ECS.createEntity();
    for (const Entity e : {a, b}) {
        ECS.addComponent(e, Default{});
        ECS.addComponent(e, Transform{});
    }
    // Destroying an entity removes it from every system, and clearing empties them all.
    ECS.destroyEntity(a);
    EXPECT_EQ(walk(transform), (std::vector<Entity>{b}));
    EXPECT_EQ(walk(layer), (std::vector<Entity>{b}));
    ECS.clearAllEntities();
    EXPECT_TRUE(transform.mEntitySet.empty());
    EXPECT_TRUE(layer.mEntitySet.empty());
}

// The second registration is ignored: getSystem returns the first object, and the Transform
// signature still decides membership, not Glow.
TEST_F(SystemRegistrationTest, SecondRegistrationKeepsTheFirstObjectAndSignature) {
    TransformLike impostor;
    add(impostor, bits<Glow>());
    EXPECT_EQ(ECS.getSystem<TransformLike>(), &transform);
    const Entity e = ECS.createEntity();
    ECS.addComponent(e, Transform{});
    EXPECT_TRUE(transform.mEntitySet.contains(e));
    EXPECT_TRUE(impostor.mEntitySet.empty());
}

TEST_F(SystemRegistrationTest, RegisteringWithAReinitialisedStoreStartsFromAnEmptySet) {
    const Entity e = ECS.createEntity();
    ECS.addComponent(e, Transform{});
    ASSERT_FALSE(transform.mEntitySet.empty());
    // After registerComponents, registering the same object again leaves its set empty, even
    // though the entity still holds a Transform.
    registerComponents();
    add(transform, bits<Transform>());
    EXPECT_TRUE(transform.mEntitySet.empty());
}

TEST_F(SystemRegistrationTest, EntitySetToleratesErasingWhileWalking) {
    createMany(10);
    for (Entity e = 0; e < 10; ++e) ECS.addComponent(e, Transform{});
    std::vector<Entity> visited;
    for (const Entity e : transform.mEntitySet) {
        visited.push_back(e);
        // At 0, 3 and 6 the next id is erased ahead of the walk, so 1, 4 and 7 are skipped. At 9
        // the bound stops the erase.
        if (e % 3 == 0 && e + 1 < 10) ECS.removeComponent<Transform>(e + 1);
    }
    EXPECT_EQ(visited, (std::vector<Entity>{0, 2, 3, 5, 6, 8, 9}));
}

TEST_F(SystemRegistrationTest, SystemsAddedAfterChangesCatchUpOnTheNextChangeOfAnyComponent) {
    struct LateLike : System {};
    struct UnsignedLike : System {};
    LateLike late;
    UnsignedLike unsignedSystem;
    const Entity e = ECS.createEntity();
    ECS.addComponent(e, Transform{});
    // A system added after the Transform was added does not pick up the entity on its own.
    add(late, bits<Transform>());
    // This system gets no signature, so once it is updated it matches any entity.
    ECS.registerSystem<UnsignedLike>(unsignedSystem);
    EXPECT_FALSE(late.mEntitySet.contains(e));
    // Glow is in neither signature, yet the change brings both sets up to
    // date with the entity's components.
    ECS.addComponent(e, Glow{});
    EXPECT_TRUE(late.mEntitySet.contains(e));
    EXPECT_TRUE(unsignedSystem.mEntitySet.contains(e));
    // Removing Transform takes the entity out of late, and out of all eight fixture systems.
    ECS.removeComponent<Transform>(e);
    EXPECT_FALSE(late.mEntitySet.contains(e));
    EXPECT_EQ(membership(e), std::vector<std::string>{});
}

TEST(EntitySetTest, AWalkSeesChangesAheadOfItInAndAcrossWords) {
    EntitySet set;
    for (const Entity e : {1u, 5u, 62u, 63u, 64u, 200u}) set.insert(e);
    std::vector<Entity> visited;
    for (const Entity e : set) {
        visited.push_back(e);
        // At 1: 5 is erased and 3 inserted ahead, so 3 is visited and 5 is not. 0 is inserted
        // behind the walk and is never seen. 64 is erased and 130 inserted ahead.
        if (e == 1) {
            set.erase(5);
            set.insert(3);
            set.insert(0);  // behind the walk
            set.erase(64);
            set.insert(130);
        }
        // Erasing the id the walk stands on still lets the walk go on to 63.
        if (e == 62) set.erase(62);  // the id the walk stands on
        if (e == 63) set.insert(299);
    }
    // The walk sees everything changed ahead of it, whether it lies in the same 64-bit word or a
    // later one.
    EXPECT_EQ(visited, (std::vector<Entity>{1, 3, 62, 63, 130, 200, 299}));
}

TEST(EntitySetTest, BehavesAsAnOrderedSetOfIds) {
    EntitySet set;
    EXPECT_TRUE(set.empty());
    // insert reports whether the id was new, so a second insert of 64 returns false.
    EXPECT_TRUE(set.insert(299));
    EXPECT_TRUE(set.insert(64));
    EXPECT_TRUE(set.insert(63));
    EXPECT_FALSE(set.insert(64));
    EXPECT_EQ(set.size(), 3u);
    EXPECT_EQ(std::vector<Entity>(set.begin(), set.end()), (std::vector<Entity>{63, 64, 299}));
    // erase returns how many ids were removed, which is 0 for an absent id or for NO_ENTITY.
    EXPECT_EQ(set.erase(64), 1u);
    EXPECT_EQ(set.erase(64), 0u);
    EXPECT_EQ(set.erase(NO_ENTITY), 0u);
    EXPECT_FALSE(set.contains(NO_ENTITY));
    EXPECT_EQ(set.count(299), 1u);
    EXPECT_EQ(*set.find(299), 299u);
    EXPECT_EQ(set.find(5), set.end());
    // An id equal to MAX_ENTITIES is out of range, and inserting it throws.
    EXPECT_THROW(set.insert(MAX_ENTITIES), std::out_of_range);
    set.clear();
    EXPECT_EQ(set.begin(), set.end());
}

TEST_F(EcsTest, RegisterSystemsOnAFreshStoreLeavesItUsable) {
    // Registering the engine systems on a fresh store must not break adding records afterwards.
    registerSystems();
    const Entity e = ECS.createEntity();
    ECS.addComponent(e, Transform{});
    EXPECT_TRUE(ECS.checkCompExist<Transform>(e));
}

}  // namespace
