// The committed scenes of the main menu and the three dialogue parts, read
// through the engine's own readers: what the game states and the event
// handlers rely on is in them.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../render/serialization/entity_file_fixture.h"
#include "core/gsm/gsm_sys.h"
#include "dialogue_scene.h"
#include "render/assets/asset_list.h"
#include "render/assets/scene_list.h"
#include "render/dialogue/dialogue_sys.h"
#include "render/text/font_system.h"

namespace {

using assettest::stderrOf;

// Every handler name the engine's event table holds.
const std::set<std::string> kHandlers = {
    "HandleCollideSound", "HandleCollideGlow", "HandleCollideGlowOff", "HandleExitButton", "HandleNewGameButton",
    "HandleKeyClickAnimation", "HandleKeyUnClickAnimation", "HandleVolumeSlider", "HandleMainMenuButton",
    "HandleResumeButton", "HandlePickUpButton", "HandleCookButton", "HandleMainMenuButtonSound",
    "HandlePickUpButtonSound", "HandlePutDownButtonSound", "HandleNewGameButtonSound", "HandleHowToPlayButton",
    "HandleOffHowToPlay", "HandleExitYes", "HandleExitNo", "HandleDPadAnimation", "HandleTutorialNo",
    "HandleTutorialYes", "HandleMMYes", "HandleMMNo", "HandleCreditsButton", "HandleVolumeBack",
    "HandleVolumeButton"};
// The event keys the engine raises.
const std::set<std::string> kEventKeys = {"MouseTriggered", "MouseClickSoundPress", "MouseClick", "MouseHeld",
                                          "SpacePress", "FPress", "FPressSound", "MouseClickSound"};

// What open() returns: the state's id, the asset paths read from its list, and the entity and
// dialogue file paths exactly as the scene table gives them; the entities themselves go into the
// global ECS store, not into this struct.
struct Scene {
    unsigned char id;
    AssetPaths assets;
    std::string entities;
    std::string dialogue;
};

// Runs each test from OMBRELUNE_SOURCE_DIR, so the relative paths in the scene list and in the
// asset lists resolve against the source tree.
class StoryScenes : public entitytest::EntityFileTest {
protected:
    void SetUp() override {
        EntityFileTest::SetUp();
        // Kept so TearDown can put the working directory back and later tests are not left in the
        // source tree.
        mPrevious = std::filesystem::current_path();
        std::filesystem::current_path(OMBRELUNE_SOURCE_DIR);
        // mScenes maps a state id to its file paths under the keys "Entities", "Assets" and
        // "Dialogue"; a failed read ends the test here.
        ASSERT_TRUE(SceneList::read(SceneList::kPath, mScenes));
    }
    void TearDown() override {
        std::filesystem::current_path(mPrevious);
        EntityFileTest::TearDown();
    }

    // Reads the state's asset list and entity file without an error line.
    // Each texture key of the list stands for a texture of its own and each
    // mesh key for a mesh, as if loaded, so the entities pick up only keys
    // that the list holds.
    Scene open(unsigned char id) {
        // The entity and dialogue paths are copied in first; the asset paths are filled in by the
        // read inside the lambda.
        Scene scene{id, {}, mScenes[id]["Entities"], mScenes[id]["Dialogue"]};
        // Anything written to the error stream while the list and the entities are read ends up in
        // `errors`, so a single warning line fails the check below even when both reads report
        // success.
        const std::string errors = stderrOf([&] {
            EXPECT_TRUE(AssetList::read(mScenes[id]["Assets"], scene.assets));
            assettest::useStandInAssets(scene.assets);
            EXPECT_GT(SerializationECS::loadEntity(scene.entities, true), 0);
        });
        EXPECT_EQ(errors, "");
        return scene;
    }

    // Entity names with a Logic carrying the flag.
    static std::vector<Entity> withFlag(unsigned long long flag) {
        std::vector<Entity> found;
        for (const Entity e : ECS.checkLivingSet()) {
            if (ECS.checkCompExist<Logic>(e) && (ECS.getComponent<Logic>(e).mTypeFlag & flag) != 0) {
                found.push_back(e);
            }
        }
        return found;
    }

    // Duplicate animation names collapse into one entry, so callers can test only whether a name
    // is present, not how many times it occurs.
    static std::set<std::string> animationsOf(Entity e) {
        std::set<std::string> names;
        for (const AnimationEntry& a : ECS.getComponent<Animation>(e).mAnimationList) names.insert(a.mName);
        return names;
    }

    ScenePathTable mScenes;
    std::filesystem::path mPrevious;
};

// What every scene of these four states must hold.
void checkCommon(const Scene& scene) {
    // Every failure inside carries the entity file's path, so it is clear which of the four scenes
    // broke.
    SCOPED_TRACE(scene.entities);
    for (const char* font : {"AsepriteFont", "E1234", "VT323"}) {
        // ASSERT rather than EXPECT, so that a missing font stops before `at()` looks up a key
        // that is not there.
        ASSERT_TRUE(scene.assets.font.count(font)) << font;
        EXPECT_TRUE(std::filesystem::exists(scene.assets.font.at(font))) << font;
    }
    ASSERT_TRUE(scene.assets.sound.count("bgm"));
    // The background music must be listed, have "_bgm" in its path, and be marked as looping in
    // the soundLoop table.
    EXPECT_NE(scene.assets.sound.at("bgm").find("_bgm"), std::string::npos);
    EXPECT_TRUE(scene.assets.soundLoop.count("bgm") && scene.assets.soundLoop.at("bgm"));
    EXPECT_FALSE(scene.assets.sound.count("pause")) << "a sound named pause would be taken for the voice's rest";
    EXPECT_FALSE(scene.assets.script.count("staticmend"));

    for (const Entity e : ECS.checkLivingSet()) {
        const std::string name = ECS.getComponent<Default>(e).mName;
        SCOPED_TRACE(name);
        // Every entity of these scenes sits in layer group 3, and each is checked for a transform
        // with positive scale and a render component.
        EXPECT_EQ(ECS.getComponent<Default>(e).mLayerGroup, 3u);
        ASSERT_TRUE(ECS.checkCompExist<Transform>(e));
        const Vector2D scale = ECS.getComponent<Transform>(e).mScale;
        EXPECT_TRUE(scale.x > 0.0f && scale.y > 0.0f);
        ASSERT_TRUE(ECS.checkCompExist<Render>(e)) << "every entity of these scenes is drawn";
        EXPECT_NE(ECS.getComponent<Render>(e).mTexture, 0u) << "its texture key is not in the asset list";
        EXPECT_NE(ECS.getComponent<Render>(e).mMesh, nullptr) << "its mesh key is not in the asset list";
        if (ECS.checkCompExist<Logic>(e)) {
            for (const auto& [key, handler] : ECS.getComponent<Logic>(e).mSpecificHandler) {
                // Both sides of each handler pair must be known names: the event key from
                // kEventKeys and the handler from kHandlers; a misspelt name on either side fails
                // here.
                EXPECT_TRUE(kEventKeys.count(key)) << key;
                EXPECT_TRUE(kHandlers.count(handler)) << handler;
            }
        }
        if (ECS.checkCompExist<Sound>(e)) {
            for (const auto& [trigger, entry] : ECS.getComponent<Sound>(e).mSoundList) {
                // The map key is the trigger, and the entry's mName must be a sound key of the
                // asset list.
                EXPECT_TRUE(scene.assets.sound.count(entry.mName)) << trigger << " plays " << entry.mName;
            }
        }
    }
}

TEST_F(StoryScenes, MainMenuHoldsButtonsPanelsAndConfirmation) {
    const Scene scene = open(GS_MAINMENU);
    checkCommon(scene);

    const std::vector<Entity> buttons = withFlag(OBJECT_BUTTON);
    std::set<std::string> clicks;
    for (const Entity e : buttons) {
        EXPECT_TRUE(ECS.getComponent<Default>(e).isActive);
        EXPECT_TRUE(ECS.checkCompExist<Collision>(e));
        // Each name counts 0 or 1 in the set, so a sum of 2 means both Pressed and notPressed are
        // present.
        EXPECT_EQ(animationsOf(e).count("Pressed") + animationsOf(e).count("notPressed"), 2u);
        const Sound& sound = ECS.getComponent<Sound>(e);
        EXPECT_TRUE(sound.mSoundList.count("ReleaseButton") && sound.mSoundList.count("HoverSound"));
        // Every button must carry a MouseClick handler. Because they are gathered into a set, two
        // buttons sharing one handler would still match the five names below.
        clicks.insert(ECS.getComponent<Logic>(e).mSpecificHandler.at("MouseClick"));
    }
    EXPECT_EQ(clicks, (std::set<std::string>{"HandleNewGameButton", "HandleHowToPlayButton", "HandleCreditsButton",
                                             "HandleVolumeButton", "HandleExitButton"}));

    // Panels start closed.
    const std::vector<Entity> htp = withFlag(HOW_TO_PLAY_UI);
    // ASSERT so that an empty result cannot pass the loops below without checking anything.
    ASSERT_FALSE(htp.empty());
    bool pages = false;
    for (const Entity e : htp) {
        EXPECT_FALSE(ECS.getComponent<Default>(e).isActive);
        // True once any how-to-play entity has exactly the two pages htp and credits and no
        // others.
        if (ECS.checkCompExist<Animation>(e)) pages |= animationsOf(e) == std::set<std::string>{"htp", "credits"};
    }
    EXPECT_TRUE(pages) << "the how-to-play sheet needs the pages htp and credits";
    for (const unsigned long long panel : {MINIGAME_FIX, QUIT_UI}) {
        ASSERT_FALSE(withFlag(panel).empty());
        for (const Entity e : withFlag(panel)) EXPECT_FALSE(ECS.getComponent<Default>(e).isActive);
    }
    // Handlers of both panels are pooled, so each name below only has to appear somewhere on
    // either panel.
    std::set<std::string> panelHandlers;
    for (const unsigned long long panel : {MINIGAME_FIX, QUIT_UI}) {
        for (const Entity e : withFlag(panel)) {
            for (const auto& [key, handler] : ECS.getComponent<Logic>(e).mSpecificHandler) panelHandlers.insert(handler);
        }
    }
    for (const char* handler : {"HandleVolumeSlider", "HandleVolumeBack", "HandleExitYes", "HandleExitNo"}) {
        EXPECT_TRUE(panelHandlers.count(handler)) << handler;
    }

    // The menu buttons stay live under an open panel, and the how-to-play and
    // credits buttons do not ask whether one is open: a panel's clickable
    // part lying over a menu button would click that button too.
    const auto box = [](Entity e) {
        // The box is centred on the entity's position. The collision centre offsets are not
        // applied, and the result is ordered {left, right, low, high}.
        const Vector2D p = ECS.getComponent<Transform>(e).mPosition;
        const Collision& c = ECS.getComponent<Collision>(e);
        return std::array<float, 4>{p.x - c.mCollisionWidth / 2, p.x + c.mCollisionWidth / 2,
                                    p.y - c.mCollisionHeight / 2, p.y + c.mCollisionHeight / 2};
    };
    for (const unsigned long long panel : {MINIGAME_FIX, QUIT_UI}) {
        for (const Entity e : withFlag(panel)) {
            // Panel parts without a Collision cannot be clicked, so they cannot click a button
            // beneath them.
            if (!ECS.checkCompExist<Collision>(e)) continue;
            const auto a = box(e);
            for (const Entity b : buttons) {
                const auto m = box(b);
                // Strict comparisons mean boxes that only share an edge do not count. For example,
                // a panel box ending at x = 100 and a button box starting at x = 100 give 100 <
                // 100, which is false, so there is no overlap.
                const bool overlap = a[0] < m[1] && m[0] < a[1] && a[2] < m[3] && m[2] < a[3];
                EXPECT_FALSE(overlap) << ECS.getComponent<Default>(e).mName << " lies over "
                                      << ECS.getComponent<Default>(b).mName;
            }
        }
    }
}

// One dialogue state: the message type its two speakers subscribe to, the flag passed to
// findDialogueCast for the overlay, and the fewest lines its dialogue may have.
struct DialogueCase {
    unsigned char id;
    MESSAGE_TYPE speakerType;
    unsigned long long overlayFlag;
    std::size_t minLines;
};

TEST_F(StoryScenes, DialogueScenesHoldTheirCastAndTheirLines) {
    const DialogueCase cases[] = {{GS_DIALOGUEPART1A, MSG_SHOW_MINIGAME_FIX, COOKING_BOILED, 16},
                                  {GS_DIALOGUEPART1B, MSG_SHOW_MINIGAME_FIX, COOKING_SLICED, 11},
                                  {GS_DIALOGUEPART2, MSG_MOUSE_INPUT, COOKING_SLICED, 16}};
    FontSystem& fonts = FontSystem::getInstance();
    for (const DialogueCase& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.id));
        ECS.clearAllEntities();
        MessageSys::clear();
        AssetManagerSys::TextureList().clear();
        AssetManagerSys::MeshList().clear();
        const Scene scene = open(c.id);
        checkCommon(scene);
        for (const char* voice : {"dial_one", "dial_two"}) EXPECT_TRUE(scene.assets.sound.count(voice)) << voice;

        // Exactly two speakers, so which two the set hands out first is fixed.
        EXPECT_EQ(MessageSys::Subscribers(c.speakerType).size(), 2u);
        DialogueCast cast;
        // Fills `cast` with the left and right speakers, the overlay and the background; if they
        // are not found, this case stops here.
        ASSERT_TRUE(findDialogueCast(c.speakerType, COOKING_FRIED, c.overlayFlag, scene.entities, cast));
        // The left speaker must stand to the left of the right one on the x axis.
        EXPECT_LT(ECS.getComponent<Transform>(cast.left).mPosition.x,
                  ECS.getComponent<Transform>(cast.right).mPosition.x);
        EXPECT_EQ(ECS.getComponent<Render>(cast.overlay).mAlpha, 0.0f) << "the overlay fades in from nothing";

        const auto left = animationsOf(cast.left);
        const auto right = animationsOf(cast.right);
        const auto backgrounds = animationsOf(cast.background);
        fonts.load(scene.assets.font.at("AsepriteFont"));
        fonts.setType(scene.assets.font.at("AsepriteFont"));
        fonts.setWidth(2300);
        // Each line's characters are checked against the character set of the AsepriteFont that
        // the asset list names.
        const std::string& charset = fonts.characterSet();

        DialogueSys::Init(scene.dialogue);
        std::size_t lines = 0;
        std::set<std::string> speakers;
        // Walks the whole dialogue one line at a time until isEnd, counting the lines, so minLines
        // is checked against the real length.
        for (; !DialogueSys::isEnd(); DialogueSys::nextLine(), ++lines) {
            const std::string line = DialogueSys::getLine();
            SCOPED_TRACE(line);
            speakers.insert(DialogueSys::getName());
            // Every portrait and background the dialogue names must be an animation on the
            // matching cast entity.
            EXPECT_TRUE(left.count(DialogueSys::getLeftChar())) << DialogueSys::getLeftChar();
            EXPECT_TRUE(right.count(DialogueSys::getRightChar())) << DialogueSys::getRightChar();
            EXPECT_TRUE(backgrounds.count(DialogueSys::getBgName())) << DialogueSys::getBgName();
            // The speaking side shows its talking frames.
            const std::string talking = DialogueSys::getSpeaking() ? DialogueSys::getRightChar()
                                                                  : DialogueSys::getLeftChar();
            // getSpeaking() true means the right speaker talks, and the talking side's animation
            // name must contain "_talk".
            EXPECT_NE(talking.find("_talk"), std::string::npos);
            for (const char ch : line + DialogueSys::getName()) {
                // Both the speaker's name and the line are checked, so a character outside the
                // font's set in either one fails.
                EXPECT_NE(charset.find(ch), std::string::npos) << "the font draws no '" << ch << "'";
            }
            // The box holds two lines of text at the dialogue's size.
            fonts.setSize(kDialogueLineSize);
            // At kDialogueLineSize a line may wrap to at most two rows; a third row fails the
            // check.
            EXPECT_LE(fonts.wrapLines(line).size(), 2u);
        }
        EXPECT_GE(lines, c.minLines);
        // Exactly two distinct speaker names over the whole dialogue, matching the two subscribers
        // checked above.
        EXPECT_EQ(speakers.size(), 2u);
        // The font is freed before the next case loads it again.
        fonts.free();
    }
}

TEST_F(StoryScenes, TheFirstPartEndsOnTheTutorialQuestion) {
    const Scene scene = open(GS_DIALOGUEPART1A);
    const std::vector<Entity> question = withFlag(MINIGAME_INSTRUCTIONS);
    std::set<std::string> answers;
    for (const Entity e : question) {
        // Every entity with the flag starts inactive and needs an appear sound; only those with a
        // MouseClick handler count as answers.
        EXPECT_FALSE(ECS.getComponent<Default>(e).isActive) << "shown only once the dialogue has ended";
        ASSERT_TRUE(ECS.checkCompExist<Sound>(e));
        EXPECT_TRUE(ECS.getComponent<Sound>(e).mSoundList.count("appear"));
        const auto& events = ECS.getComponent<Logic>(e).mSpecificHandler;
        if (events.count("MouseClick")) {
            // A clickable answer must be flagged OBJECT_UI and have a Collision to be hit.
            EXPECT_TRUE(ECS.getComponent<Logic>(e).mTypeFlag & OBJECT_UI);
            EXPECT_TRUE(ECS.checkCompExist<Collision>(e));
            answers.insert(events.at("MouseClick"));
        }
    }
    EXPECT_EQ(answers, (std::set<std::string>{"HandleTutorialYes", "HandleTutorialNo"}));
    // checkCommon is not run here, so this ties the entities' appear sound to the asset list
    // directly.
    EXPECT_TRUE(scene.assets.sound.count("appear"));
}

// Until the art catalogue is in the tree the pictures and sounds may be
// missing; from then on every file the four asset lists name must exist.
TEST_F(StoryScenes, EveryPictureAndSoundFileExists) {
    std::vector<std::string> missing;
    // Missing files are gathered across all four states before any skip, so the skip message lists
    // them all.
    for (const unsigned char id : {GS_MAINMENU, GS_DIALOGUEPART1A, GS_DIALOGUEPART1B, GS_DIALOGUEPART2}) {
        AssetPaths assets;
        ASSERT_TRUE(AssetList::read(mScenes[id]["Assets"], assets));
        // Only textures and sounds are checked here, since checkCommon already requires the font
        // files to exist.
        for (const auto* table : {&assets.texture, &assets.sound}) {
            for (const auto& [key, path] : *table) {
                if (!std::filesystem::exists(path)) missing.push_back(key + " -> " + path);
            }
        }
    }
    std::string list;
    for (const std::string& m : missing) list += m + "\n";
    // The relative path resolves because SetUp moved into the source tree. GTEST_SKIP ends the
    // test, so the final check runs only once the catalogue exists.
    if (!std::filesystem::exists("resources/textures/CATALOGUE.md")) {
        GTEST_SKIP() << "no art catalogue yet; files still missing:\n" << list;
    }
    EXPECT_TRUE(missing.empty()) << list;
}

}  // namespace
