/*
 * Tests how the store clones an entity and what the engine hooks see while it does so. SetUp
 * installs hooks that record each layer push, layer erase, logic subscription and script creation
 * into the test's HookLog. makeSource builds an entity with all ten records. Each test then clones
 * or destroys entities and checks the copied records and the hook calls. The log is reached
 * through a global pointer that is only valid between SetUp and TearDown.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ecs_test_fixture.h"
#include "gameplay/scripting/base_script.h"

namespace {

// A minimal script whose lifecycle methods do nothing, so the only observable state is the owner
// id held by BaseScript.
class RecordingScript : public BaseScript {
public:
    explicit RecordingScript(unsigned owner) : BaseScript(owner) {}
    void Init() override {}
    void Update() override {}
    void Terminate() override {}
};

// What the hooks saw.
struct HookLog {
    // One pair per layer push: the entity and the layer group it was pushed with.
    std::vector<std::pair<Entity, unsigned>> pushedBack;
    std::vector<Entity> erased;
    std::vector<Entity> subscribed;
    std::vector<std::pair<std::string, Entity>> scriptsMade;
    // Owns every script the createScript hook makes, so the raw pointers handed to Logic stay
    // valid until the fixture is destroyed.
    std::vector<std::unique_ptr<RecordingScript>> scripts;
};
// The hook lambdas capture nothing, so they reach the running test's log through this pointer.
// SetUp sets it and TearDown clears it, so a hook firing outside a test would dereference null.
HookLog* gLog = nullptr;

class CloneEntityTest : public EcsTest {
protected:
    void SetUp() override {
        EcsTest::SetUp();
        // The pointer is set before any hook is installed, because every hook writes through it.
        gLog = &log;
        EcsHooks& hooks = ecsHooks();
        hooks.pushBackToLayer = [](Entity e, unsigned group) { gLog->pushedBack.emplace_back(e, group); };
        hooks.eraseFromLayer = [](Entity e) { gLog->erased.push_back(e); };
        hooks.subscribeLogic = [](Logic& logic) {
            gLog->subscribed.push_back(logic.mOwner);
            // Besides logging, the hook really subscribes the owner, so tests can check the
            // subscription through MessageSys itself.
            MessageSys::Subscribers(MSG_PLAY_SOUND).insert(logic.mOwner);
        };
        // Logs the module name and owner, then builds a script for that owner and returns a
        // non-owning pointer to it.
        hooks.createScript = [](const std::string& module, Entity owner) -> BaseScript* {
            gLog->scriptsMade.emplace_back(module, owner);
            gLog->scripts.push_back(std::make_unique<RecordingScript>(owner));
            return gLog->scripts.back().get();
        };
    }
    void TearDown() override {
        // The base TearDown runs first and resets the hooks and the store, so no hook can still
        // fire once the log pointer is cleared.
        EcsTest::TearDown();
        gLog = nullptr;
    }

    // An entity carrying all ten records with recognisable values.
    Entity makeSource(const std::string& scriptName) {
        // On a fresh store this is id 0, so the first clone gets id 1.
        const Entity e = ECS.createEntity();
        Default d;
        d.mName = "crate";
        // Layer group 2 is the value the clone's layer push is expected to carry.
        d.mLayerGroup = 2;
        ECS.addComponent(e, d);
        Transform t;
        t.mPosition = Vector2D(5.0f, 6.0f);
        ECS.addComponent(e, t);
        Motion m;
        m.mMass = 3.0f;
        ECS.addComponent(e, m);
        Render r;
        r.mColor = Vec3(0.2f, 0.4f, 0.6f);
        r.mTexture = 17;
        r.mUseTexture = false;
        r.mAlpha = 0.5f;
        // The shared mesh is kept by the fixture so tests can compare the clone's mesh pointer
        // with it.
        r.mMesh = mesh;
        ECS.addComponent(e, r);
        Collision c;
        c.mCollisionWidth = 2.0f;
        ECS.addComponent(e, c);
        Logic l;
        l.mOwner = e;
        l.mTypeFlag = 0x24;
        l.mScriptName = scriptName;
        // The source's script has owner 0, and the clone must never take this pointer over.
        l.mScript = sourceScript.get();
        l.mSpecificHandler["MouseClick"] = "PickUp";
        ECS.addComponent(e, l);
        Sound s;
        s.mSoundList["take"].mName = "audio_take";
        ECS.addComponent(e, s);
        Animation a;
        // The entries follow the order name, start x, end x, y, frames per second, and current
        // entry 1 selects "open".
        a.mAnimationList = {{"idle", 0, 3, 0, 10}, {"open", 4, 7, 1, 12}};
        a.mCurrentEntry = 1;
        ECS.addComponent(e, a);
        Glow g;
        g.mIsOn = true;
        ECS.addComponent(e, g);
        // Crop is included so the tests can show that the clone leaves it out.
        Crop crop;
        crop.mCropValue = 0.5f;
        ECS.addComponent(e, crop);
        return e;
    }

    HookLog log;
    std::shared_ptr<GraphicsMesh> mesh = std::make_shared<GraphicsMesh>();
    // Built with owner 0 and owned here, so it outlives every Logic that points at it.
    std::unique_ptr<RecordingScript> sourceScript = std::make_unique<RecordingScript>(0);
};

TEST_F(CloneEntityTest, CopiesEverythingButCropAndPaintsTheRenderRed) {
    const Entity src = makeSource("");
    const Entity clone = ECS.cloneEntity(src);
    // The source took id 0 on the fresh store, so the clone must be the next id, 1.
    ASSERT_EQ(clone, src + 1);

    EXPECT_FALSE(ECS.checkCompExist<Crop>(clone));
    EXPECT_TRUE(ECS.checkCompExist<Crop>(src));
    Signature expected = ECS.GetSignature(src);
    expected.reset(ECS.getComponentType<Crop>());
    // The clone's signature is the source's with only the Crop bit cleared.
    EXPECT_EQ(ECS.GetSignature(clone), expected);

    EXPECT_EQ(ECS.getComponent<Default>(clone).mName, "crate");
    EXPECT_EQ(ECS.getComponent<Transform>(clone).mPosition, Vector2D(5.0f, 6.0f));
    EXPECT_EQ(ECS.getComponent<Motion>(clone).mMass, 3.0f);
    EXPECT_EQ(ECS.getComponent<Collision>(clone).mCollisionWidth, 2.0f);
    EXPECT_EQ(ECS.getComponent<Sound>(clone).mSoundList.at("take").mName, "audio_take");
    EXPECT_TRUE(ECS.getComponent<Glow>(clone).mIsOn);

    const Render& render = ECS.getComponent<Render>(clone);
    // Colour is the one Render field that the clone overwrites, with red. Texture, flag, alpha and
    // mesh are copied unchanged, and the source keeps its own colour.
    EXPECT_EQ(render.mColor, Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(render.mTexture, 17u);
    EXPECT_FALSE(render.mUseTexture);
    EXPECT_EQ(render.mAlpha, 0.5f);
    EXPECT_EQ(render.mMesh, mesh);
    EXPECT_EQ(ECS.getComponent<Render>(src).mColor, Vec3(0.2f, 0.4f, 0.6f));

    const Animation& animation = ECS.getComponent<Animation>(clone);
    ASSERT_NE(animation.currentEntry(), nullptr);
    // The clone's current entry must point into its own list at index 1, not into the source's
    // list.
    EXPECT_EQ(animation.currentEntry(), &animation.mAnimationList[1]);
    EXPECT_EQ(animation.currentEntry()->mName, "open");

    // The layer hook fires exactly once, with the clone and the group 2 copied from its Default.
    EXPECT_EQ(log.pushedBack, (std::vector<std::pair<Entity, unsigned>>{{clone, 2u}}));
}

TEST_F(CloneEntityTest, LogicWithoutScriptNameGetsNoScriptButIsSubscribed) {
    const Entity src = makeSource("");
    const Entity clone = ECS.cloneEntity(src);
    const Logic& logic = ECS.getComponent<Logic>(clone);
    // With an empty script name the clone gets no script at all. Its owner is switched to the
    // clone, while flags and handlers are copied.
    EXPECT_EQ(logic.mScript, nullptr);
    EXPECT_EQ(logic.mOwner, clone);
    EXPECT_EQ(logic.mTypeFlag, 0x24u);
    EXPECT_EQ(logic.mSpecificHandler.at("MouseClick"), "PickUp");
    EXPECT_TRUE(log.scriptsMade.empty());
    // The subscribe hook still fires once for the clone, and it subscribes the clone to
    // MSG_PLAY_SOUND.
    EXPECT_EQ(log.subscribed, (std::vector<Entity>{clone}));
    EXPECT_EQ(MessageSys::Subscribers(MSG_PLAY_SOUND).count(clone), 1u);
}

TEST_F(CloneEntityTest, LogicWithScriptNameGetsAScriptOfItsOwn) {
    const Entity src = makeSource("knifework");
    const Entity clone = ECS.cloneEntity(src);
    const Logic& logic = ECS.getComponent<Logic>(clone);
    ASSERT_EQ(log.scriptsMade.size(), 1u);
    // The script name leads to exactly one createScript call, made for the clone's id.
    EXPECT_EQ(log.scriptsMade[0], std::make_pair(std::string("knifework"), clone));
    EXPECT_EQ(logic.mScript, log.scripts[0].get());
    EXPECT_EQ(logic.mScript->getOwner(), clone);
    // The source keeps its own script, so the two entities never share one.
    EXPECT_EQ(ECS.getComponent<Logic>(src).mScript, sourceScript.get());
}

TEST_F(CloneEntityTest, ScriptNameWithNothingToMakeItLeavesNoScript) {
    // A script name alone is not enough: with no createScript hook, the clone's Logic ends up with
    // a null script.
    ecsHooks().createScript = nullptr;
    const Entity clone = ECS.cloneEntity(makeSource("knifework"));
    EXPECT_EQ(ECS.getComponent<Logic>(clone).mScript, nullptr);
}

TEST_F(CloneEntityTest, CloneOfAnEntityWithoutComponentsIsBare) {
    const Entity src = ECS.createEntity();
    const Entity clone = ECS.cloneEntity(src);
    EXPECT_TRUE(ECS.checkEntityExist(clone));
    // An entity without components clones to a living entity with an empty signature, and neither
    // the layer hook nor the subscribe hook fires.
    EXPECT_TRUE(ECS.GetSignature(clone).none());
    EXPECT_TRUE(log.pushedBack.empty());
    EXPECT_TRUE(log.subscribed.empty());
}

TEST_F(CloneEntityTest, FullStoreStopsTheCloneWithoutTouchingAnything) {
    const Entity src = makeSource("knifework");
    // The source holds id 0 and this fills every other id, so the clone cannot get an id.
    createMany(MAX_ENTITIES - 1);
    // Capturing stderr only keeps the refusal's error line out of the test output.
    testing::internal::CaptureStderr();
    const Entity clone = ECS.cloneEntity(src);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(clone, NO_ENTITY);
    // No hook fired, so no record handling starts before the id is obtained.
    EXPECT_TRUE(log.pushedBack.empty());
    EXPECT_TRUE(log.scriptsMade.empty());
    EXPECT_TRUE(log.subscribed.empty());
}

TEST_F(CloneEntityTest, DestroyErasesFromTheLayerOnlyWithDefaultAndKeepsSubscriptions) {
    const Entity withDefault = makeSource("");
    const Entity bare = ECS.createEntity();
    ECS.addComponent(bare, Logic{});
    // The subscription is added by hand so the test can show that destroying the entity does not
    // remove it.
    MessageSys::Subscribers(MSG_PLAY_SOUND).insert(withDefault);
    ECS.destroyEntity(bare);
    ECS.destroyEntity(withDefault);
    // Only the entity with a Default is erased from its layer. The bare entity, which has only a
    // Logic, never reaches the erase hook.
    EXPECT_EQ(log.erased, (std::vector<Entity>{withDefault}));
    EXPECT_EQ(MessageSys::Subscribers(MSG_PLAY_SOUND).count(withDefault), 1u);
    // Subscriptions have to be removed explicitly, and this call removes them.
    MessageSys::RemoveSubscriber(withDefault);
    EXPECT_EQ(MessageSys::Subscribers(MSG_PLAY_SOUND).count(withDefault), 0u);
}

}  // namespace
