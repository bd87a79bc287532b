/*
 * Tests for SerializationECS writing. WriteEntity builds a JSON value in a given allocator,
 * saveEntity writes every entity or one entity to a file in the fixture's temporary directory, and
 * saveEntityAssets writes an asset list of what the entities use. The output is checked as text,
 * after parsing with rapidjson, and by reading it back through loadEntity or AssetList::read.
 * richEntity builds the entity used for the round trip, and memberNames turns an object's member
 * order into a string so that order and count are checked in one comparison.
 */
#include <rapidjson/document.h>

#include <string>

#include "../sound/openal/audio_test_support.h"
#include "entity_file_fixture.h"
#include "render/assets/asset_list.h"
#include "render/assets/asset_manager_system.h"
#include "render/sound/sound_system.h"
#include "support/wav_writer.h"

namespace entitytest {
namespace {

using assettest::stderrOf;

// Parse errors become a test failure, but the document is still returned so the caller can go on.
rapidjson::Document parsed(const std::string& text) {
    rapidjson::Document d;
    d.Parse(text.c_str());
    EXPECT_FALSE(d.HasParseError()) << text;
    return d;
}

// Names come in document order, each followed by one space. "a b " therefore means exactly two
// members in that order.
std::string memberNames(const rapidjson::Value& object) {
    std::string names;
    for (const auto& m : object.GetObject()) names += std::string(m.name.GetString()) + " ";
    return names;
}

// An entity with every component and values that show when one is lost.
Entity richEntity(const std::shared_ptr<GraphicsMesh>& mesh) {
    // In a store the fixture has just cleared this is id 0, which the round-trip test asserts. The
    // values differ from the defaults so a lost member shows. isActive is false and isPrefab true,
    // the handlers and sounds have two entries each, and the animation's default is its second
    // entry.
    const Entity e = ECS.createEntity();
    ECS.addComponent(e, Default{"stove", 4, 2, false, true, false, "master"});
    Transform t;
    t.mPosition = Vector2D(120.5f, -40.0f);
    t.mScale = Vector2D(2.0f, 3.0f);
    t.mRotation = 0.1f;
    t.mRotationRate = 15.0f;
    t.mAddRotation = -1.0f;
    ECS.addComponent(e, t);
    ECS.addComponent(e, Crop{0.75f, 30.0f, 300.0f, true});
    Render r;
    r.mColor = Vec3(0.2f, 0.4f, 0.6f);
    r.mTexture = 21;
    r.mMesh = mesh;
    r.mAlpha = 0.8f;
    ECS.addComponent(e, r);
    ECS.addComponent(e, Collision{0.5f, -0.5f, 1.25f, 2.5f});
    Motion m;
    m.mVelocity = Vector2D(3.0f, 4.0f);
    m.mMagnitude = Vector2D(6.0f, 6.0f);
    m.mMass = 2.0f;
    ECS.addComponent(e, m);
    Logic l;
    l.mOwner = e;
    l.mTypeFlag = COOKING_STATION | STATION_BOIL | FLAG_COLLIDABLE;
    l.mSpecificHandler = {{"MouseClick", "HandleClick"}, {"Collided", "HandleBump"}};
    l.mScriptName = "chef";
    ECS.addComponent(e, l);
    Animation a;
    a.mMaxX = 4;
    a.mMaxY = 2;
    a.mDefaultName = "boil";
    a.mAnimationList = {{"idle", 0, 3, 0, 6}, {"boil", 1, 3, 1, 12}};
    ECS.addComponent(e, a);
    Sound s;
    SoundEntry bubble;
    bubble.mName = "bubbles";
    // mIsPlaying and mLoopTimer are set here, but the written sound entry has no member for
    // either. Reading back therefore gives false and 0.
    bubble.mIsPlaying = true;
    bubble.mIsLooping = true;
    bubble.mLoopTime = 1.5f;
    bubble.mLoopTimer = 0.7f;
    bubble.mVolume = 0.4f;
    s.mSoundList["boil"] = bubble;
    SoundEntry hiss;
    hiss.mName = "hiss";
    hiss.mPlayOnce = true;
    hiss.mVolume = 1.0f;
    s.mSoundList["steam"] = hiss;
    ECS.addComponent(e, s);
    ECS.addComponent(e, Glow{Vec3(1.0f, 0.9f, 0.1f), 0.15f, true});
    return e;
}

// A Default built with its defaults still writes all seven members, in this fixed order. No other
// component member appears.
TEST_F(EntityFileTest, AnEntityWithOnlyADefaultWritesSevenMembers) {
    const Entity e = ECS.createEntity();
    ECS.addComponent(e, Default{});
    rapidjson::Document doc;
    const rapidjson::Value written = SerializationECS::WriteEntity(e, doc.GetAllocator());
    const rapidjson::Value& components = written["entity"][0]["component"];
    EXPECT_EQ(memberNames(components), "default ");
    EXPECT_EQ(memberNames(components["default"]), "mName mLayer mLayerGroup isActive isPrefab isMaster mMaster ");
}

// The texture list holds 21 under two keys, and the written key is "pot". 0.1f widened to double
// prints as 0.10000000149011612 and reads back equal to 0.1f.
TEST_F(EntityFileTest, WritingThenReadingGivesTheSameEntity) {
    auto mesh = std::make_shared<GraphicsMesh>();
    AssetManagerSys::MeshList()["quad"] = mesh;
    AssetManagerSys::TextureList() = {{"a_other", 5}, {"pot", 21}, {"pot_copy", 21}};
    const Entity source = richEntity(mesh);
    SerializationECS::saveEntity("all.json");
    const std::string text = testsupport::readFile(dir.path() / "all.json");
    // Floats are written widened to double; four blanks a level; components
    // in their fixed order; the first key holding the texture.
    EXPECT_NE(text.find("\"mRotation\": 0.10000000149011612"), std::string::npos);
    // rfind with a start of 0 only matches at the beginning, which makes it a prefix test.
    EXPECT_EQ(text.rfind("[\n    {\n        \"entity\": [", 0), 0u) << text.substr(0, 60);
    EXPECT_NE(text.find("\"mTexture\": \"pot\""), std::string::npos);
    // The file ends with the closing bracket and no newline.
    EXPECT_NE(text.back(), '\n');
    const rapidjson::Document doc = parsed(text);
    EXPECT_EQ(memberNames(doc[0]["entity"][0]["component"]),
              "default transform crop render collision motion logic animation sound glow ");
    EXPECT_EQ(memberNames(doc[0]["entity"][0]["component"]["sound"]["mSoundList"][0]),
              "mTrigger mName mIsLooping mPlayOnce mLoopTime mVolume ");

    // Clearing the entities and subscriptions first makes id 0 free again and ensures the
    // MSG_ENTER_STATION subscription checked below comes from the read.
    ECS.clearAllEntities();
    MessageSys::clear();
    ASSERT_EQ(SerializationECS::loadEntity("all.json", true), 1);
    const Entity e = 0;
    ASSERT_EQ(e, source);
    const Default& d = ECS.getComponent<Default>(e);
    EXPECT_EQ(d.mName, "stove");
    EXPECT_EQ(d.mLayer, 4u);
    EXPECT_EQ(d.mLayerGroup, 2u);
    EXPECT_FALSE(d.isActive);
    EXPECT_TRUE(d.isPrefab);
    EXPECT_EQ(d.mMaster, "master");
    const Transform& t = ECS.getComponent<Transform>(e);
    EXPECT_EQ(t.mPosition.x, 120.5f);
    EXPECT_EQ(t.mScale.y, 3.0f);
    EXPECT_EQ(t.mRotation, 0.1f);
    EXPECT_EQ(t.mAddRotation, -1.0f);
    const Crop& c = ECS.getComponent<Crop>(e);
    EXPECT_EQ(c.mCropValue, 0.75f);
    EXPECT_TRUE(c.isRadial);
    const Render& r = ECS.getComponent<Render>(e);
    EXPECT_EQ(r.mColor.g, 0.4f);
    EXPECT_EQ(r.mTexture, 21u);
    EXPECT_EQ(r.mMesh, mesh);
    EXPECT_EQ(r.mAlpha, 0.8f);
    const Collision& box = ECS.getComponent<Collision>(e);
    EXPECT_EQ(box.mCollisionCenterX, 0.5f);
    EXPECT_EQ(box.mCollisionHeight, 2.5f);
    const Motion& m = ECS.getComponent<Motion>(e);
    EXPECT_EQ(m.mVelocity.y, 4.0f);
    EXPECT_EQ(m.mMagnitude.y, 6.0f);
    EXPECT_EQ(m.mMass, 2.0f);
    const Logic& l = ECS.getComponent<Logic>(e);
    EXPECT_EQ(l.mTypeFlag, COOKING_STATION | STATION_BOIL | FLAG_COLLIDABLE);
    EXPECT_EQ(l.mSpecificHandler, (std::unordered_map<std::string, std::string>{{"MouseClick", "HandleClick"},
                                                                                {"Collided", "HandleBump"}}));
    EXPECT_EQ(l.mScriptName, "chef");
    EXPECT_NE(l.mScript, nullptr);
    EXPECT_EQ(MessageSys::Subscribers(MSG_ENTER_STATION).count(e), 1u);
    const Animation& a = ECS.getComponent<Animation>(e);
    ASSERT_EQ(a.mAnimationList.size(), 2u);
    EXPECT_EQ(a.mAnimationList[1].mName, "boil");
    EXPECT_EQ(a.mAnimationList[1].mFramesPerSecond, 12.0f);
    // mCurrentEntry is not written. It is 1 because the read starts on the entry named by the
    // default "boil".
    EXPECT_EQ(a.mCurrentEntry, 1u);
    EXPECT_EQ(a.mDefaultName, "boil");
    const auto& sounds = ECS.getComponent<Sound>(e).mSoundList;
    ASSERT_EQ(sounds.size(), 2u);
    const SoundEntry& bubble = sounds.at("boil");
    EXPECT_EQ(bubble.mName, "bubbles");
    EXPECT_TRUE(bubble.mIsLooping);
    EXPECT_FALSE(bubble.mIsPlaying);
    EXPECT_EQ(bubble.mLoopTimer, 0.0f);
    EXPECT_EQ(bubble.mLoopTime, 1.5f);
    EXPECT_EQ(bubble.mVolume, 0.4f);
    EXPECT_TRUE(sounds.at("steam").mPlayOnce);
    const Glow& g = ECS.getComponent<Glow>(e);
    EXPECT_EQ(g.mColour.b, 0.1f);
    EXPECT_TRUE(g.mIsOn);

    // Writing the entity read back gives the same text.
    SerializationECS::saveEntity("again.json");
    // Byte-equal output shows that reading keeps everything writing emits, including key order and
    // number formatting.
    EXPECT_EQ(testsupport::readFile(dir.path() / "again.json"), text);
}

// Texture 99 has no key, and the mesh is a different pointer from the listed one. The match goes
// by pointer identity, not by content, so both members are left out.
TEST_F(EntityFileTest, ATextureOrMeshNoKeyHoldsIsLeftOut) {
    AssetManagerSys::TextureList()["floor"] = 3;
    AssetManagerSys::MeshList()["quad"] = std::make_shared<GraphicsMesh>();
    Entity e = ECS.createEntity();
    Render r;
    r.mTexture = 99;
    r.mMesh = std::make_shared<GraphicsMesh>();  // not the listed one
    ECS.addComponent(e, r);
    // Passing an entity writes the single form, which is why it is read back with isArray false.
    SerializationECS::saveEntity("one.json", e);
    const std::string text = testsupport::readFile(dir.path() / "one.json");
    EXPECT_EQ(memberNames(parsed(text)["entity"][0]["component"]["render"]), "mColor mAlpha ");

    ECS.clearAllEntities();
    EXPECT_EQ(SerializationECS::loadEntity("one.json", false), 0);  // the single entity is id 0
    EXPECT_EQ(ECS.getComponent<Render>(0).mTexture, 0u);
    EXPECT_FALSE(ECS.getComponent<Render>(0).mMesh);
}

// An unopenable path is reported by name. An id with no entity is reported with that id, and no
// file is created.
TEST_F(EntityFileTest, SaveFailuresWriteNothing) {
    Entity e = ECS.createEntity();
    std::string errors = stderrOf([&] { SerializationECS::saveEntity("no/such/dir/x.json", e); });
    EXPECT_NE(errors.find("Failed to open the file for saving: no/such/dir/x.json"), std::string::npos);
    unsigned int ghost = 77;
    errors = stderrOf([&] { SerializationECS::saveEntity("ghost.json", ghost); });
    EXPECT_NE(errors.find("77"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "ghost.json"));
}

// The entity uses texture 21 and the sounds "bubbles" and "hiss". The written list keeps only the
// texture path for "pot" and the one sound with a path. Shader, font, mesh and script tables come
// back exactly as set. "bubbles" is loaded with the loop mode, so its list entry carries "loop":
// true.
TEST_F(EntityFileTest, TheSavedAssetListNamesWhatTheEntitiesUse) {
    (void)audiotest::kNullDriver;
    AssetManager& assets = AssetManager::getInstance();
    assets.mPaths = AssetPaths{};
    assets.mPaths.texture = {{"floor", "art/floor.png"}, {"pot", "art/pot.png"}, {"unused", "art/unused.png"}};
    assets.mPaths.shader = {{"shadervert", "resources/shaders/shader.vert"}};
    assets.mPaths.font = {{"VT323", "resources/fonts/VT323.ttf"}};
    assets.mPaths.sound = {{"bubbles", "sfx/bubbles.wav"}, {"unused", "sfx/unused.wav"}};
    assets.mPaths.mesh = {{"quad", "data/quad.json"}};
    assets.mPaths.script = {{"chef.so", "resources/scripts/chef.so"}};
    AssetManagerSys::TextureList() = {{"floor", 4}, {"pot", 21}, {"unused", 30}};
    auto quad = std::make_shared<GraphicsMesh>();
    AssetManagerSys::MeshList()["quad"] = quad;
    testsupport::writeToneWav(dir.path() / "bubbles.wav", 0.05);
    BaseSoundSystem& sound = BaseSoundSystem::getInstance();
    sound.loadSound("bubbles", (dir.path() / "bubbles.wav").string(), Audio::ModeSample | Audio::ModeLoopNormal);

    richEntity(quad);  // texture 21, mesh quad, sounds bubbles and hiss (hiss has no path)
    SerializationECS::saveEntityAssets("assets.json");
    // The sound is removed from the system after the write, so the loop flag read back can only
    // come from the file.
    sound.mSounds.erase("bubbles");
    const std::string text = testsupport::readFile(dir.path() / "assets.json");
    const rapidjson::Document doc = parsed(text);
    EXPECT_EQ(memberNames(doc), "texture shader font sound mesh script ");
    EXPECT_NE(text.find("\"loop\": true"), std::string::npos);

    AssetPaths back;
    ASSERT_TRUE(AssetList::read("assets.json", back));
    EXPECT_EQ(back.texture, (AssetPathTable{{"pot", "art/pot.png"}}));
    EXPECT_EQ(back.shader, assets.mPaths.shader);
    EXPECT_EQ(back.font, assets.mPaths.font);
    EXPECT_EQ(back.sound, (AssetPathTable{{"bubbles", "sfx/bubbles.wav"}}));
    EXPECT_EQ(back.soundLoop, (AssetFlagTable{{"bubbles", true}}));
    EXPECT_EQ(back.mesh, assets.mPaths.mesh);
    EXPECT_EQ(back.script, assets.mPaths.script);
    // The asset manager is a single instance that outlives this test, so its paths are reset for
    // later tests.
    assets.mPaths = AssetPaths{};
}

}  // namespace
}  // namespace entitytest
