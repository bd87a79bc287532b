/*
 * Tests how the engine's records behave on their own: their default values, Default's active
 * check, and the copy rules of Animation, Render, Logic and BaseScript. It also checks that
 * records placed in the store keep those rules when they are stored and moved. Animation keeps an
 * index into its own entry list, and its copies must rebuild their entry pointer from that index.
 * Render copies share their mesh, and Logic copies share their script without ever owning it.
 */
#include <memory>
#include <string>

#include "ecs_test_fixture.h"
#include "gameplay/scripting/base_script.h"

namespace {

// Pins the value each record has when constructed, which is also what a record added as T{} starts
// from.
TEST(ComponentRecordsTest, ConstructionValues) {
    const Default d;
    EXPECT_TRUE(d.mName.empty());
    EXPECT_EQ(d.mLayer, 0u);
    EXPECT_EQ(d.mLayerGroup, 0u);
    EXPECT_TRUE(d.isActive);
    EXPECT_FALSE(d.isPrefab);
    EXPECT_FALSE(d.isMaster);

    const Transform t;
    EXPECT_EQ(t.mParent, NO_ENTITY);
    // Besides starting as NO_ENTITY, this pins that constant's value at 301.
    EXPECT_EQ(t.mParent, 301u);
    // The model matrix starts all zeros, not as an identity matrix, and the scale starts at zero.
    for (const float element : t.mModelMatrix.m) EXPECT_EQ(element, 0.0f);
    EXPECT_EQ(t.mScale, Vector2D(0.0f, 0.0f));
    EXPECT_FALSE(t.mIsAttached);

    const Render r;
    EXPECT_EQ(r.mColor, Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(r.mTexture, 0u);
    EXPECT_EQ(r.mMesh, nullptr);
    // A new Render samples its texture and is fully opaque.
    EXPECT_TRUE(r.mUseTexture);
    EXPECT_EQ(r.mAlpha, 1.0f);

    const Logic l;
    EXPECT_EQ(l.mTypeFlag, 0u);
    EXPECT_EQ(l.mScript, nullptr);
    EXPECT_EQ(l.mOwner, 0u);

    const SoundEntry s;
    EXPECT_FALSE(s.mIsPlaying);
    EXPECT_EQ(s.mVolume, 0.0f);

    const Animation a;
    EXPECT_EQ(a.currentEntry(), nullptr);
    EXPECT_TRUE(a.mAnimationList.empty());

    EXPECT_FALSE(Glow{}.mIsOn);
    EXPECT_FALSE(Crop{}.isRadial);
}

using ComponentRecordsStoreTest = EcsTest;

// Default-constructed records keep their constructor values once stored, for example NO_ENTITY as
// Transform's parent and 1 as Render's alpha.
TEST_F(ComponentRecordsStoreTest, ArraysHoldConstructedRecordsInEverySlot) {
    const Entity e = ECS.createEntity();
    ECS.addComponent(e, Transform{});
    EXPECT_EQ(ECS.getComponent<Transform>(e).mParent, NO_ENTITY);
    ECS.addComponent(e, Render{});
    EXPECT_EQ(ECS.getComponent<Render>(e).mAlpha, 1.0f);
}

// Read by the capture-free isLayerGroupActive hook, and only index 3 is set by the tests.
bool gGroupActive[4] = {};

struct ActiveCase {
    const char* name;
    bool hookInstalled;
    bool groupActive;
    bool isActive;
    bool expected;
};

class CheckActiveTest : public EcsTest, public ::testing::WithParamInterface<ActiveCase> {};

// checkActive is true only when a layer-group hook exists, that hook reports group 3 as active,
// and the entity's own flag is set. Without a hook it is false even when both of the others are
// true.
TEST_P(CheckActiveTest, NeedsBothTheGroupAndTheFlag) {
    const ActiveCase& c = GetParam();
    gGroupActive[3] = c.groupActive;
    if (c.hookInstalled) {
        // The bounds check keeps groups 4 and above false instead of reading past the array.
        ecsHooks().isLayerGroupActive = [](unsigned group) { return group < 4 && gGroupActive[group]; };
    }
    Default d;
    d.mLayerGroup = 3;
    d.isActive = c.isActive;
    EXPECT_EQ(d.checkActive(), c.expected);
}

// Each case's name becomes the suffix of its generated test name.
INSTANTIATE_TEST_SUITE_P(Cases, CheckActiveTest,
                         ::testing::Values(ActiveCase{"NoLayerSystem", false, true, true, false},
                                           ActiveCase{"GroupInactive", true, false, true, false},
                                           ActiveCase{"EntityHidden", true, true, false, false},
                                           ActiveCase{"BothActive", true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds three entries and selects one by index. Animation::kNoEntry selects none.
Animation threeEntries(std::size_t current) {
    Animation a;
    a.mAnimationList = {{"idle", 0, 3, 0, 10}, {"walk", 4, 9, 1, 12}, {"dance", 0, 5, 2, 8}};
    a.mCurrentEntry = current;
    return a;
}

// Both copy construction and copy assignment must point the copy at its own entry 1, which is
// "walk" with start 4, end 9, y 1 and 12 frames per second.
TEST(AnimationCopyTest, CopyPointsIntoItsOwnListAtTheSamePosition) {
    const auto source = std::make_unique<Animation>(threeEntries(1));
    Animation copied(*source);
    Animation assigned;
    assigned = *source;
    source->mAnimationList.clear();  // the copies must not depend on the source

    // Both copies are checked the same way.
    for (const Animation* copy : {&copied, &assigned}) {
        const AnimationEntry* entry = copy->currentEntry();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry, &copy->mAnimationList[1]);
        EXPECT_EQ(entry->mName, "walk");
        EXPECT_EQ(entry->mStartX, 4.0f);
        EXPECT_EQ(entry->mEndX, 9.0f);
        EXPECT_EQ(entry->mY, 1.0f);
        EXPECT_EQ(entry->mFramesPerSecond, 12.0f);
    }
}

TEST(AnimationCopyTest, NoCurrentEntryStaysNoneAndSelfAssignmentIsHarmless) {
    // A copy of an animation with no current entry also has none.
    const Animation none = threeEntries(Animation::kNoEntry);
    EXPECT_EQ(Animation(none).currentEntry(), nullptr);

    Animation a = threeEntries(2);
    Animation& alias = a;
    // Self-assignment through an alias must keep all three entries and the current entry "dance".
    a = alias;
    ASSERT_NE(a.currentEntry(), nullptr);
    EXPECT_EQ(a.currentEntry()->mName, "dance");
    EXPECT_EQ(a.mAnimationList.size(), 3u);
}

// The store moves records around as it packs, and a moved Animation must still point at its own
// entry 2.
TEST_F(ComponentRecordsStoreTest, AnimationSurvivesPackingMoves) {
    const Entity a = ECS.createEntity();
    const Entity b = ECS.createEntity();
    ECS.addComponent(a, threeEntries(0));
    ECS.addComponent(b, threeEntries(2));
    ECS.removeComponent<Animation>(a);  // b moves into slot 0
    const Animation& moved = ECS.getComponent<Animation>(b);
    ASSERT_NE(moved.currentEntry(), nullptr);
    EXPECT_EQ(moved.currentEntry(), &moved.mAnimationList[2]);
    EXPECT_EQ(moved.currentEntry()->mName, "dance");
}

// A Render copy shares the same mesh object, and that shared ownership keeps the mesh alive after
// the source is destroyed.
TEST(RenderCopyTest, CopySharesTheMeshAndKeepsItAlive) {
    std::weak_ptr<GraphicsMesh> watch;
    Render copy;
    {
        auto source = std::make_unique<Render>();
        source->mMesh = std::make_shared<GraphicsMesh>();
        source->mMesh->mVertices.resize(6);
        watch = source->mMesh;
        copy = *source;
        EXPECT_EQ(copy.mMesh.get(), source->mMesh.get());
    }
    // The weak pointer shows that the mesh outlived the source, and the copy still sees its six
    // vertices.
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(copy.mMesh->mVertices.size(), 6u);
}

// Counts its own destructions through a caller-owned counter, so a test can tell whether anything
// deleted it.
class CountedScript : public BaseScript {
public:
    CountedScript(unsigned owner, int* destroyed) : BaseScript(owner), mDestroyed(destroyed) {}
    ~CountedScript() override { ++*mDestroyed; }
    void Init() override {}
    void Update() override {}
    void Terminate() override {}

private:
    int* mDestroyed;
};

// Neither copying nor assigning a Logic, nor destroying either copy, destroys the script. Only
// resetting the unique_ptr does, and exactly once.
TEST(LogicCopyTest, CopiesShareTheScriptAndNeverDeleteIt) {
    int destroyed = 0;
    auto script = std::make_unique<CountedScript>(4, &destroyed);
    Logic copy;
    {
        Logic source;
        source.mScript = script.get();
        copy = source;
        const Logic second(source);
        EXPECT_EQ(second.mScript, script.get());
    }
    EXPECT_EQ(copy.mScript, script.get());
    EXPECT_EQ(destroyed, 0);
    script.reset();
    EXPECT_EQ(destroyed, 1);
}

// The (owner, source) constructor copies the flags, the script name and the handlers, but not the
// script pointer.
TEST(LogicCopyTest, CloneConstructorTakesFlagsNameAndEventsButNotTheScript) {
    // A plain test has no setup, so the hooks are reset here to make sure no createScript hook
    // exists.
    ecsHooks() = EcsHooks{};
    int destroyed = 0;
    CountedScript sourceScript(1, &destroyed);
    Logic source;
    source.mOwner = 1;
    source.mTypeFlag = 0x8;
    source.mScriptName = "dutyboard";
    source.mScript = &sourceScript;
    source.mSpecificHandler["SpacePress"] = "Interact";

    const Logic clone(9, source);
    EXPECT_EQ(clone.mOwner, 9u);
    EXPECT_EQ(clone.mTypeFlag, 0x8u);
    EXPECT_EQ(clone.mScriptName, "dutyboard");
    EXPECT_EQ(clone.mSpecificHandler.at("SpacePress"), "Interact");
    EXPECT_EQ(clone.mScript, nullptr);  // no scripting host installed
    // The source keeps its script name, so the constructor copies the name rather than moving it.
    EXPECT_EQ(source.mScriptName, "dutyboard");
}

// Copy-assigning through the base class copies the owner id, so b goes from owner 8 to owner 3.
TEST(BaseScriptTest, CopyKeepsTheOwner) {
    int destroyed = 0;
    CountedScript a(3, &destroyed);
    CountedScript b(8, &destroyed);
    EXPECT_EQ(a.getOwner(), 3u);
    static_cast<BaseScript&>(b) = a;
    EXPECT_EQ(b.getOwner(), 3u);
}

}  // namespace
