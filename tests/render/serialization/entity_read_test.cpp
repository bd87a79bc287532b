/*
 * Tests for SerializationECS::loadEntity. The fixture's load writes the text as e.json in a
 * temporary directory and reads it, and loadOne returns the newest id. Each test then checks the
 * components in the entity store, the message subscriptions and the error lines captured by
 * stderrOf. Cases cover the count returned for the array and single forms, component defaults, how
 * bools and numbers are read, asset key lookup, logic flags and subscriptions, sound and animation
 * lists, values of the wrong kind, file failures, deep nesting and a full store. The tests expect
 * the first entity each one reads to take id 0.
 */
#include <cmath>
#include <string>

#include "entity_file_fixture.h"

namespace entitytest {
namespace {

using assettest::stderrOf;

// An array with no documents makes no entity, so the count is 0.
TEST_F(EntityFileTest, EmptyArrayCreatesNothing) {
    EXPECT_EQ(load("[]"), 0);
    EXPECT_TRUE(ECS.checkLivingSet().empty());
}

// The empty object {} still takes id 0, with an empty signature, so the named entity is id 1. The
// return is 1 because it counts documents, not entities.
TEST_F(EntityFileTest, EveryEntityObjectTakesAnIdEvenWithoutComponents) {
    EXPECT_EQ(load(R"([{"entity": [{}, {"component": {"default": {"mName": "second"}}}]}])"), 1);
    EXPECT_TRUE(ECS.checkEntityExist(0));
    EXPECT_TRUE(ECS.GetSignature(0).none());
    EXPECT_EQ(ECS.getComponent<Default>(1).mName, "second");
}

// Of the six elements, the first makes entity 0 and the last makes entities 1 and 2, so the count
// is 2 and three entities live. The empty array makes nothing and is not counted. The three lines
// fit one each for {"nothing": 1}, 7 and {"entity": {}}. The single form then makes ids 3 and 4
// and returns 4.
TEST_F(EntityFileTest, ArrayFormCountsTheDocumentsThatCreatedEntities) {
    const std::string text = R"([{"entity": [{}]}, {"entity": []}, {"nothing": 1}, 7, {"entity": {}},
                                  {"entity": [{}, {}]}])";
    std::string errors = stderrOf([&] { EXPECT_EQ(load(text), 2); });
    // Document one holds entity 0 and still counts.
    EXPECT_EQ(ECS.checkLivingSet().size(), 3u);
    EXPECT_EQ(assettest::countLines(errors), 3) << errors;
    EXPECT_NE(errors.find("Invalid JSON format: missing 'entity' array."), std::string::npos);

    // The single form returns the last id made.
    EXPECT_EQ(load(R"({"entity": [{}, {}]})", false), 4);
}

// Empty component objects give the component's own defaults. The entity is active and not a
// prefab, scale stays 0 rather than 1, the parent is NO_ENTITY, alpha is 1 and no mesh is set.
// Logic's owner is filled with the entity's id, and a sound entry without mVolume gets 1. Crop is
// not named, so it is never added.
TEST_F(EntityFileTest, ComponentsStartFromTheirDefaults) {
    const Entity e = loadOne(R"({"default": {}, "transform": {}, "render": {}, "motion": {}, "logic": {},
                                 "sound": {"mSoundList": [{"mTrigger": "t", "mName": "n"}]}})");
    const Default& d = ECS.getComponent<Default>(e);
    EXPECT_TRUE(d.isActive);
    EXPECT_FALSE(d.isPrefab || d.isMaster);
    const Transform& t = ECS.getComponent<Transform>(e);
    EXPECT_EQ(t.mScale.x, 0.0f);
    EXPECT_EQ(t.mScale.y, 0.0f);
    EXPECT_EQ(t.mParent, NO_ENTITY);
    const Render& r = ECS.getComponent<Render>(e);
    EXPECT_EQ(r.mAlpha, 1.0f);
    EXPECT_TRUE(r.mUseTexture);
    EXPECT_FALSE(r.mMesh);
    EXPECT_EQ(ECS.getComponent<Logic>(e).mOwner, e);
    EXPECT_EQ(ECS.getComponent<Sound>(e).mSoundList.at("t").mVolume, 1.0f);
    EXPECT_FALSE(ECS.checkCompExist<Crop>(e));
}

// Each case loads a new entity with the same value in three bool members. The number 1, the string
// "true" and null all read as false, just like false does.
TEST_F(EntityFileTest, BoolsAreTrueOnlyForTheLiteralTrue) {
    const struct {
        const char* value;
        bool expected;
    } cases[] = {{"true", true}, {"false", false}, {"1", false}, {"\"true\"", false}, {"null", false}};
    for (const auto& c : cases) {
        const Entity e = loadOne(std::string(R"({"default": {"isActive": )") + c.value + R"(, "isPrefab": )" +
                                 c.value + R"(}, "glow": {"mIsOn": )" + c.value + "}}");
        EXPECT_EQ(ECS.getComponent<Default>(e).isActive, c.expected) << c.value;
        EXPECT_EQ(ECS.getComponent<Default>(e).isPrefab, c.expected) << c.value;
        EXPECT_EQ(ECS.getComponent<Glow>(e).mIsOn, c.expected) << c.value;
    }
}

// The listed texture and mesh are found by key. The shared mesh pointer itself is stored, and
// r.mMesh is compared with quad by identity.
TEST_F(EntityFileTest, ReadsEveryComponentsMembers) {
    auto quad = std::make_shared<GraphicsMesh>();
    AssetManagerSys::TextureList()["floor"] = 12;
    AssetManagerSys::MeshList()["quad"] = quad;
    const Entity e = loadOne(R"({
        "default": {"mName": "pot\u0000tail", "mLayer": 3, "mLayerGroup": 2, "mMaster": "boss", "isMaster": true},
        "transform": {"mPosition": [10, -20.5], "mScale": [2, 3], "mRotation": 45, "mRotationRate": 1.5,
                      "mAddRotation": 0.25},
        "crop": {"mCropValue": 0.5, "mStartAngle": 10, "mEndAngle": 20, "isRadial": true},
        "render": {"mColor": [0.1, 0.2, 0.3], "mTexture": "floor", "mMesh": "quad", "mAlpha": 0.5},
        "collision": {"mCollisionWidth": 1, "mCollisionHeight": 2, "mCollisionCenterX": 3, "mCollisionCenterY": 4},
        "motion": {"mVelocity": [1, 2], "mMagnitude": 7, "mMass": 9},
        "glow": {"mColour": [1, 0.5, 0], "mSize": 0.2, "mIsOn": true}})");
    const Default& d = ECS.getComponent<Default>(e);
    EXPECT_EQ(d.mName, "pot");  // strings end at their first NUL
    EXPECT_EQ(d.mLayer, 3u);
    EXPECT_EQ(d.mLayerGroup, 2u);
    EXPECT_EQ(d.mMaster, "boss");
    EXPECT_TRUE(d.isMaster);
    const Transform& t = ECS.getComponent<Transform>(e);
    EXPECT_EQ(t.mPosition.y, -20.5f);
    EXPECT_EQ(t.mScale.y, 3.0f);
    EXPECT_EQ(t.mRotation, 45.0f);
    EXPECT_EQ(t.mRotationRate, 1.5f);
    EXPECT_EQ(t.mAddRotation, 0.25f);
    const Crop& c = ECS.getComponent<Crop>(e);
    EXPECT_EQ(c.mEndAngle, 20.0f);
    EXPECT_TRUE(c.isRadial);
    const Render& r = ECS.getComponent<Render>(e);
    EXPECT_EQ(r.mColor.b, 0.3f);
    EXPECT_EQ(r.mTexture, 12u);
    EXPECT_EQ(r.mMesh, quad);
    EXPECT_EQ(r.mAlpha, 0.5f);
    EXPECT_EQ(ECS.getComponent<Collision>(e).mCollisionCenterY, 4.0f);
    const Motion& m = ECS.getComponent<Motion>(e);
    EXPECT_EQ(m.mVelocity.y, 2.0f);
    // A single number for mMagnitude fills both x and y.
    EXPECT_EQ(m.mMagnitude.x, 7.0f);
    EXPECT_EQ(m.mMagnitude.y, 7.0f);
    EXPECT_EQ(m.mMass, 9.0f);
    const Glow& g = ECS.getComponent<Glow>(e);
    EXPECT_EQ(g.mColour.g, 0.5f);
    EXPECT_EQ(g.mSize, 0.2f);
}

// A failed lookup leaves the texture at 0 and the mesh empty. Both asset lists stay empty, so the
// lookup does not insert the key the way map operator[] would.
TEST_F(EntityFileTest, UnknownTextureAndMeshKeysGiveNothingAndAddNoEntry) {
    const Entity e = loadOne(R"({"render": {"mTexture": "nope", "mMesh": "nope"}})");
    EXPECT_EQ(ECS.getComponent<Render>(e).mTexture, 0u);
    EXPECT_FALSE(ECS.getComponent<Render>(e).mMesh);
    EXPECT_TRUE(AssetManagerSys::TextureList().empty());
    EXPECT_TRUE(AssetManagerSys::MeshList().empty());
}

// Flag names are ORed together, and the unknown name and the number 5 add nothing. In the handler
// object, the repeated "MouseClick" key keeps its later value and the non-string "Bad" is dropped,
// which leaves two handlers. The script comes from the fixture's createChef hook, called with the
// entity as owner.
TEST_F(EntityFileTest, LogicFlagsHandlersScriptAndSubscriptions) {
    const Entity player = loadOne(R"({"logic": {"mTypeFlag": ["OBJECT_PLAYER", "NOT_A_FLAG", 5, "FLAG_COLLIDABLE"],
        "mSpecificHandler": {"MouseClick": "first", "SpacePress": "press", "MouseClick": "second", "Bad": 3},
        "mScriptName": "chef"}})");
    const Logic& logic = ECS.getComponent<Logic>(player);
    EXPECT_EQ(logic.mTypeFlag, OBJECT_PLAYER | FLAG_COLLIDABLE);
    EXPECT_EQ(logic.mSpecificHandler.size(), 2u);
    EXPECT_EQ(logic.mSpecificHandler.at("MouseClick"), "second");
    ASSERT_NE(logic.mScript, nullptr);
    EXPECT_EQ(logic.mScript->getOwner(), player);
    // The script is made before the entity subscribes.
    EXPECT_FALSE(scripts.back()->ownerWasSubscribed);
    // The player is subscribed to these ten types. MSG_MOUSE_INPUT is not among them.
    for (const MESSAGE_TYPE type : {MSG_PLAYER_WALK, MSG_PLAYER_SCALE, MSG_PLAYER_ADD_ROTATION, MSG_HIGHLIGHT,
                                    MSG_COLLISION_QUERY, MSG_COLLISION_RESOLVE, MSG_SET_ANIMATION, MSG_PLAY_SOUND,
                                    MSG_STOP_SOUND, MSG_CALL_EVENT}) {
        EXPECT_EQ(MessageSys::Subscribers(type).count(player), 1u) << type;
    }
    EXPECT_EQ(MessageSys::Subscribers(MSG_MOUSE_INPUT).count(player), 0u);

    // No script name, or a module that makes none: no script, still subscribed.
    for (const char* name : {"", "absent"}) {
        // An empty name and a module the hook refuses both leave mScript null. The entity is still
        // subscribed to MSG_PLAY_SOUND.
        const Entity e = loadOne(std::string(R"({"logic": {"mScriptName": ")") + name + R"("}})");
        EXPECT_EQ(ECS.getComponent<Logic>(e).mScript, nullptr) << name;
        EXPECT_EQ(MessageSys::Subscribers(MSG_PLAY_SOUND).count(e), 1u) << name;
    }
}

// Logic::Subscribe is called directly, with no file. Each flag in the table leads to a
// subscription to its message type, and the table checks one type per flag.
TEST_F(EntityFileTest, SubscriptionsFollowEveryFlagOfTheTable) {
    const struct {
        unsigned long long flag;
        MESSAGE_TYPE type;
    } cases[] = {{OBJECT_UI, MSG_HOVER},          {PAUSE_UI, MSG_PAUSE},
                 {OBJECT_THOUGHT, MSG_THOUGHT_BUBBLE}, {QUIT_UI, MSG_HIDE_QUIT_UI},
                 {MM_UI, MSG_SHOW_MM_UI},          {OBJECT_INGREDIENTS, MSG_ITEM_TRASHED},
                 {OBJECT_TABLE, MSG_PUT_DOWN},     {MINIGAME_INSTRUCTIONS, MSG_HIDE_INSTRUCTIONS},
                 {CRATE, MSG_CRATE_TAKE},          {TRASH_BIN, MSG_PUT_DOWN},
                 {MASTER_INGREDIENT, MSG_MASTER_INGREDIENT}, {GLITCH, MSG_GLITCH_LEVEL_SOUND},
                 {HOW_TO_PLAY_UI, MSG_SHOW_HOW_TO_PLAY}, {PLATING_TABLE, MSG_PUT_DOWN},
                 {COOKING_STATION, MSG_ENTER_STATION}, {MINIGAME_SLICE, MSG_HIDE_MINIGAME_SLICE},
                 {MINIGAME_FRY, MSG_SHOW_MINIGAME_FRY}, {MINIGAME_BOIL, MSG_HIDE_MINIGAME_BOIL},
                 {UI_XMARK, MSG_SHOW_XMARK},       {MINIGAME_FIX, MSG_CLOSE_MINIGAME_FIX},
                 {OBJECT_JUDGETABLE, MSG_JUDGE_TABLE}, {QELMETER_GRADER, MSG_GRADER}};
    for (const auto& c : cases) {
        // The subscriptions are cleared each round, so the sizes below count only this flag's
        // subscriptions.
        MessageSys::clear();
        Logic logic;
        logic.mOwner = 42;
        logic.mTypeFlag = c.flag;
        logic.Subscribe();
        // Calling Subscribe twice must still leave one subscriber. A second call adds no
        // duplicate.
        logic.Subscribe();
        EXPECT_EQ(MessageSys::Subscribers(c.type).size(), 1u) << c.flag;
        // None of these flags gives a player-walk subscription, so the table's types come from the
        // flag and not from every Logic.
        EXPECT_EQ(MessageSys::Subscribers(MSG_PLAYER_WALK).size(), 0u) << c.flag;
    }
}

// Entries are keyed by mTrigger. The second "boil" entry replaces the first as a whole, so mVolume
// falls back to 1 rather than keeping 0.3. Four elements are reported: the one without a trigger,
// the one without a name, the one with a numeric trigger and the plain string. None of them makes
// an entry.
TEST_F(EntityFileTest, SoundEntriesByTriggerTheLaterOneWins) {
    std::string errors;
    Entity e = 0;
    errors = stderrOf([&] {
        e = loadOne(R"({"sound": {"mSoundList": [
            {"mTrigger": "boil", "mName": "first", "mVolume": 0.3},
            {"mTrigger": "boil", "mName": "second", "mIsLooping": true, "mPlayOnce": true, "mLoopTime": 2},
            {"mName": "no trigger"}, {"mTrigger": "no name"}, {"mTrigger": 1, "mName": "x"}, "entry"]}})");
    });
    EXPECT_EQ(assettest::countLines(errors), 4) << errors;
    const auto& list = ECS.getComponent<Sound>(e).mSoundList;
    ASSERT_EQ(list.size(), 1u);
    const SoundEntry& boil = list.at("boil");
    EXPECT_EQ(boil.mName, "second");
    EXPECT_TRUE(boil.mIsLooping && boil.mPlayOnce);
    EXPECT_EQ(boil.mLoopTime, 2.0f);
    EXPECT_EQ(boil.mVolume, 1.0f);
    // mIsPlaying is never true after a read.
    EXPECT_FALSE(boil.mIsPlaying);
}

// Three start cases. With no "default", entry 0 ("idle") is used and the frame is its mStartX 1
// and mY 0. With "boil", entry 1 gives frame (2, 1). An unknown name gives kNoEntry and frame (0,
// 0). The object {"mStartX": 9} is kept with an empty name, and the number 4 is dropped, so three
// entries remain.
TEST_F(EntityFileTest, AnimationStartsOnItsDefaultOrTheFirstEntry) {
    const std::string list = R"("mAnimationList": [
        {"mName": "idle", "mStartX": 1, "mEndX": 3, "mY": 0, "mFramesPerSecond": 8},
        {"mName": "boil", "mStartX": 2, "mEndX": 5, "mY": 1, "mFramesPerSecond": 12},
        {"mStartX": 9}, 4])";
    const struct {
        const char* start;
        std::size_t entry;
        float frameX;
        float frameY;
    } cases[] = {{"", 0, 1, 0}, {R"("default": "boil", )", 1, 2, 1}, {R"("default": "nothing", )", Animation::kNoEntry, 0, 0}};
    for (const auto& c : cases) {
        Entity e = 0;
        // stderrOf only keeps the reports from this load out of the test output. They are not
        // checked here.
        stderrOf([&] { e = loadOne(std::string(R"({"animation": {"mMaxX": 4, "mMaxY": 2, )") + c.start + list + "}}"); });
        const Animation& a = ECS.getComponent<Animation>(e);
        ASSERT_EQ(a.mAnimationList.size(), 3u);  // the element that is not an object is left out
        EXPECT_EQ(a.mAnimationList[2].mName, "");
        EXPECT_EQ(a.mCurrentEntry, c.entry) << c.start;
        EXPECT_EQ(a.mFrameX, c.frameX) << c.start;
        EXPECT_EQ(a.mFrameY, c.frameY) << c.start;
        EXPECT_EQ(a.mMaxX, 4.0f);
    }
    // An animation with no list starts on no entry.
    const Entity empty = loadOne(R"({"animation": {}})");
    EXPECT_EQ(ECS.getComponent<Animation>(empty).mCurrentEntry, Animation::kNoEntry);
}

// Each case has one entry "a". The sheet and the entry are checked after fitting, and so is the
// exact report line, or the absence of any output. In "past the sheet", mEndX 40 is cut to mMaxX 4
// and mY 5 to mMaxY - 1 = 1, and the report names the mEndX of 40. The second case shows mEndX
// equal to mMaxX is accepted unreported. A value 7.9 is cut to 7, a start after its end is pulled
// to the end (3 to 1), and negative columns and rates go to 0. A sheet of 0 or -1 becomes 1.
TEST_F(EntityFileTest, AnAnimationIsFittedToItsSheetWithOneLinePerValue) {
    struct Case {
        const char* label;
        const char* sheet;  // "mMaxX" and "mMaxY"
        const char* entry;  // the one entry's columns, row and rate
        float maxX, maxY, startX, endX, y, fps;
        const char* said;  // the member named, nullptr: nothing said
    };
    // In the last case 1e39 is reported as mMaxX = 0, so a value beyond float range is read as 0
    // and then fitted to 1. The rate of 1e39 likewise ends at 0.
    const Case cases[] = {
        {"fits", R"("mMaxX": 8, "mMaxY": 2)", R"("mStartX": 0, "mEndX": 7, "mY": 1, "mFramesPerSecond": 10)",
         8, 2, 0, 7, 1, 10, nullptr},
        {"one past the end marks a chained end", R"("mMaxX": 8, "mMaxY": 15)",
         R"("mStartX": 0, "mEndX": 8, "mY": 10, "mFramesPerSecond": 10)", 8, 15, 0, 8, 10, 10, nullptr},
        {"grey stripes", R"("mMaxX": 0, "mMaxY": -1)", R"("mStartX": 0, "mEndX": 0, "mY": 0, "mFramesPerSecond": 10)",
         1, 1, 0, 0, 0, 10, "\"mMaxX\" = 0"},
        {"a column that is never reached", R"("mMaxX": 8, "mMaxY": 1)",
         R"("mStartX": 0, "mEndX": 7.9, "mY": 0, "mFramesPerSecond": 10)", 8, 1, 0, 7, 0, 10, "\"mEndX\" of \"a\" = 7.9"},
        {"past the sheet", R"("mMaxX": 4, "mMaxY": 2)", R"("mStartX": 2, "mEndX": 40, "mY": 5, "mFramesPerSecond": 10)",
         4, 2, 2, 4, 1, 10, "\"mEndX\" of \"a\" = 40"},
        {"start after end", R"("mMaxX": 4, "mMaxY": 1)", R"("mStartX": 3, "mEndX": 1, "mY": 0, "mFramesPerSecond": 10)",
         4, 1, 1, 1, 0, 10, "\"mStartX\" of \"a\" = 3"},
        {"negative column and rate", R"("mMaxX": 4, "mMaxY": 1)",
         R"("mStartX": -2, "mEndX": 2, "mY": 0, "mFramesPerSecond": -5)", 4, 1, 0, 2, 0, 0, "\"mStartX\" of \"a\" = -2"},
        {"a sheet beyond float range", R"("mMaxX": 1e39, "mMaxY": 1)",
         R"("mStartX": 0, "mEndX": 0, "mY": 0, "mFramesPerSecond": 1e39)", 1, 1, 0, 0, 0, 0, "\"mMaxX\" = 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Entity e = 0;
        const std::string errors = stderrOf([&] {
            e = loadOne(std::string(R"({"animation": {)") + c.sheet + R"(, "mAnimationList": [{"mName": "a", )" +
                        c.entry + "}]}}");
        });
        const Animation& a = ECS.getComponent<Animation>(e);
        EXPECT_EQ(a.mMaxX, c.maxX);
        EXPECT_EQ(a.mMaxY, c.maxY);
        const AnimationEntry& entry = a.mAnimationList.at(0);
        EXPECT_EQ(entry.mStartX, c.startX);
        EXPECT_EQ(entry.mEndX, c.endX);
        EXPECT_EQ(entry.mY, c.y);
        EXPECT_EQ(entry.mFramesPerSecond, c.fps);
        EXPECT_EQ(a.mFrameX, c.startX);  // started on the fitted entry
        if (c.said) {
            EXPECT_NE(errors.find(std::string("e.json: entity ") + std::to_string(e) + ": \"animation\" member " + c.said),
                      std::string::npos) << errors;
        } else {
            EXPECT_EQ(errors, "");
        }
    }
}

// Each member of the wrong kind keeps its default and adds one line. "crop": [] is not an object,
// so no Crop is added at all. mLayerGroup 1.5 is refused rather than truncated. mMass 5000000000
// is within float range, so it is read. mTypeFlag given as a string instead of an array leaves 0.
// A list given as an object leaves the animation and sound lists empty.
TEST_F(EntityFileTest, ValuesOfTheWrongKindAreReportedAndKeepTheirDefaults) {
    Entity e = 0;
    const std::string errors = stderrOf([&] {
        e = loadOne(R"({
            "default": {"mName": 5, "mLayer": -1, "mLayerGroup": 1.5, "mMaster": ["x"]},
            "transform": {"mPosition": [1], "mScale": [1, 2, 3], "mRotation": "9", "mRotationRate": 1e300},
            "crop": [],
            "render": {"mColor": [1, 2], "mTexture": 12, "mAlpha": null},
            "motion": {"mVelocity": ["a", "b"], "mMagnitude": "fast", "mMass": 5000000000},
            "logic": {"mTypeFlag": "OBJECT_PLAYER", "mSpecificHandler": [], "mScriptName": 1},
            "animation": {"mAnimationList": {}, "default": 3},
            "sound": {"mSoundList": {}},
            "glow": {"mColour": "red"}})");
    });
    // 20 members, and the animation's sheet of 0 x 0 frames (two lines).
    EXPECT_EQ(assettest::countLines(errors), 22) << errors;
    const Default& d = ECS.getComponent<Default>(e);
    EXPECT_EQ(d.mName, "");
    EXPECT_EQ(d.mLayer, 0xFFFFFFFFu);  // a negative integer wraps as a 32-bit value
    EXPECT_EQ(d.mLayerGroup, 0u);
    const Transform& t = ECS.getComponent<Transform>(e);
    EXPECT_EQ(t.mPosition.x, 0.0f);
    EXPECT_EQ(t.mScale.x, 0.0f);
    EXPECT_EQ(t.mRotationRate, 0.0f);  // 1e300 is no float: refused, not an infinity
    EXPECT_FALSE(ECS.checkCompExist<Crop>(e));
    EXPECT_EQ(ECS.getComponent<Render>(e).mAlpha, 1.0f);
    EXPECT_EQ(ECS.getComponent<Motion>(e).mMass, 5000000000.0f);
    EXPECT_EQ(ECS.getComponent<Logic>(e).mTypeFlag, 0u);
    EXPECT_TRUE(ECS.getComponent<Animation>(e).mAnimationList.empty());
    EXPECT_TRUE(ECS.getComponent<Sound>(e).mSoundList.empty());
}

// Each failure returns 0, leaves the store empty and prints its own message. The five cases are
// text cut off before the closing bracket, an object where an array is asked for, an array where
// one document is asked for, a bare string, and trailing text after a valid array.
TEST_F(EntityFileTest, FileFailuresReturnZeroWithOneReport) {
    const struct {
        const char* text;
        bool isArray;
        const char* message;
    } cases[] = {
        {R"([{"entity": [{"component": {}}]})", true, "Failed to parse the JSON content from: e.json"},
        {R"({"entity": [{}]})", true, "Invalid JSON format: expected an array of entities."},
        {R"([{"entity": [{}]}])", false, "Invalid JSON format: missing 'entity' array."},
        {"\"entity\"", false, "Invalid JSON format: missing 'entity' array."},
        {"[1, 2] x", true, "Failed to parse"},
    };
    for (const auto& c : cases) {
        const std::string errors = stderrOf([&] { EXPECT_EQ(load(c.text, c.isArray), 0) << c.text; });
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.text << "\n" << errors;
        EXPECT_TRUE(ECS.checkLivingSet().empty()) << c.text;
    }
    // A file that does not exist is reported by name and also returns 0.
    const std::string errors = stderrOf([] { EXPECT_EQ(SerializationECS::loadEntity("missing.json", true), 0); });
    EXPECT_NE(errors.find("Failed to open the file for loading: missing.json"), std::string::npos);
}

// 200000 nested arrays must make load return 0 with nothing created, and the test process must
// stay alive.
TEST_F(EntityFileTest, DeeplyNestedInputIsRejectedWithoutRecursion) {
    const std::string text = std::string(200000, '[') + std::string(200000, ']');
    stderrOf([&] { EXPECT_EQ(load(text), 0); });
    EXPECT_TRUE(ECS.checkLivingSet().empty());
}

// The first document holds 305 empty entities, more than the store takes, and a second document
// follows. The read stops once no id is free. The first document still counts, the second is never
// read, and the store ends exactly full.
TEST_F(EntityFileTest, AFullStoreStopsTheReadWithOneReport) {
    std::string entities = "{}";
    for (int i = 1; i < 305; ++i) entities += ", {}";
    const std::string errors =
        stderrOf([&] { EXPECT_EQ(load(R"([{"entity": [)" + entities + "]}, {\"entity\": [{}]}]"), 1); });
    // The store's own line and one naming the file.
    EXPECT_LE(assettest::countLines(errors), 2) << errors;
    EXPECT_NE(errors.find("Entity file e.json: no free entity id is left"), std::string::npos) << errors;
    EXPECT_EQ(ECS.checkLivingSet().size(), static_cast<std::size_t>(MAX_ENTITIES));
}

}  // namespace
}  // namespace entitytest
