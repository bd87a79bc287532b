// The committed scenes of the two cooking levels, the tutorial and the end
// screens, read through the engine's own readers: every key an entity names
// is in its state's asset list, the roles the states and handlers look for
// are there, and the kitchens are closed rooms in which every crate, station
// and table can be reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "core/ecs/components/components.h"
#include "core/flags/type_flags.h"
#include "render/assets/asset_list.h"
#include "render/assets/scene_list.h"
#include "render/dialogue/dialogue_sys.h"
#include "scene_fixture.h"

namespace {

using namespace scenetest;

class SceneContentTest : public SceneTest {};

TEST_F(SceneContentTest, EveryKeyAnEntityNamesIsInItsAssetList) {
    for (const unsigned char id : {1, 2, 8, 3, 9, 10}) {
        SCOPED_TRACE("state " + std::to_string(id));
        loadState(id);
        // The reader enters every texture and mesh key it meets.
        for (const auto& [key, texture] : AssetManagerSys::TextureList()) EXPECT_TRUE(paths.texture.count(key)) << key;
        for (const auto& [key, mesh] : AssetManagerSys::MeshList()) EXPECT_TRUE(paths.mesh.count(key)) << key;
        for (const Entity e : ECS.checkLivingSet()) {
            if (ECS.checkCompExist<Sound>(e)) {
                for (const auto& [trigger, sound] : ECS.getComponent<Sound>(e).mSoundList) {
                    EXPECT_TRUE(paths.sound.count(sound.mName)) << trigger << " -> " << sound.mName;
                    EXPECT_NE(trigger, "pause");
                    EXPECT_NE(sound.mName, "pause");
                }
            }
            if (ECS.checkCompExist<Logic>(e) && !ECS.getComponent<Logic>(e).mScriptName.empty()) {
                EXPECT_TRUE(paths.script.count(ECS.getComponent<Logic>(e).mScriptName));
            }
        }
        EXPECT_LT(ECS.checkLivingSet().size(), 200u) << "room is left for the dishes cloned from crates";
        // Music loops and streams.
        ASSERT_TRUE(paths.sound.count("bgm"));
        EXPECT_NE(paths.sound["bgm"].find("_bgm"), std::string::npos);
        EXPECT_TRUE(paths.soundLoop["bgm"]);
        if (id == 1 || id == 2) {
            ASSERT_TRUE(paths.sound.count("bgm2"));
            EXPECT_NE(paths.sound["bgm2"].find("_bgm"), std::string::npos);
            EXPECT_TRUE(paths.soundLoop["bgm2"]);
        }
        EXPECT_FALSE(paths.sound.count("pause"));
    }
}

TEST_F(SceneContentTest, KitchensHoldEveryRoleOnce) {
    for (const unsigned char id : kKitchens) {
        SCOPED_TRACE("state " + std::to_string(id));
        loadState(id);
        ASSERT_EQ(withFlag(OBJECT_PLAYER).size(), 1u);
        for (const char* name : {"Console", "glitch"}) {
            const Entity e = named(name);
            ASSERT_NE(e, NO_ENTITY) << name;
            EXPECT_EQ(ECS.getComponent<Default>(e).mLayerGroup, 3u) << name;
        }
        EXPECT_TRUE(has(named("glitch"), GLITCH));
        // Clickable interface entities sit in the interface group.
        for (const Entity e : withFlag(OBJECT_UI)) EXPECT_EQ(ECS.getComponent<Default>(e).mLayerGroup, 3u) << e;
        // One master for every crate's kind.
        const auto crates = withFlag(CRATE);
        for (const Entity c : crates) {
            const auto kind = ECS.getComponent<Logic>(c).mTypeFlag & ~CRATE;
            bool master = false;
            for (const Entity m : withFlag(MASTER_INGREDIENT)) master |= has(m, kind);
            EXPECT_TRUE(master) << ECS.getComponent<Default>(c).mName;
        }
        for (const auto flag : {STATION_SLICE, STATION_FRY, STATION_BOIL, PLATING_TABLE, TRASH_BIN}) {
            EXPECT_EQ(withFlag(flag).size(), 1u) << flag;
        }
        EXPECT_GE(withFlag(OBJECT_JUDGETABLE).size(), 3u);
        EXPECT_GE(withFlag(OBJECT_TABLE).size(), 1u);
        EXPECT_EQ(withFlag(UI_TASKLISTS).size(), 1u);
        EXPECT_EQ(withFlag(UI_TASKLISTSOBJ).size(), 2u);
        EXPECT_EQ(withFlag(UI_TASKLISTSBUTTON).size(), 2u);
        EXPECT_EQ(withFlag(QELMETER_GRADER).size(), 1u);
        EXPECT_FALSE(withFlag(MINIGAME_FIX).empty());
        EXPECT_EQ(withFlag(UI_XMARK).size(), 1u);
        EXPECT_EQ(withFlag(OBJECT_THOUGHT).size(), 1u);
        if (id == 8) {
            EXPECT_EQ(crates.size(), 3u);
            for (const auto flag : {OBJECT_NPC, COOKING_TRASH, QUIT_UI, PAUSE_UI, OBJECT_SIDECHAR}) {
                EXPECT_EQ(withFlag(flag).size(), 1u) << flag;
            }
        } else {
            // Twelve crates, one of each kind.
            EXPECT_EQ(crates.size(), 12u);
            std::set<unsigned long long> kinds;
            for (const Entity c : crates) kinds.insert(ECS.getComponent<Logic>(c).mTypeFlag & ~CRATE);
            EXPECT_EQ(kinds.size(), 12u);
            EXPECT_FALSE(withFlag(PAUSE_UI).empty());
            EXPECT_EQ(withFlag(MM_UI).size(), 3u);
            EXPECT_EQ(withFlag(QUIT_UI).size(), 3u);
        }
    }
}

TEST_F(SceneContentTest, PlayerSheetHasEveryWalkAndDance) {
    for (const unsigned char id : kKitchens) {
        loadState(id);
        const Entity p = withFlag(OBJECT_PLAYER).at(0);
        const auto names = animations(p);
        for (const char* dir : {"Up", "Down", "Left", "Right"}) {
            EXPECT_TRUE(names.count(std::string("walk") + dir));
            EXPECT_TRUE(names.count(std::string("walk") + dir + "Holding"));
        }
        for (const char* n : {"stand", "standHolding", "dance1", "dance2", "dance3", "dance4"}) {
            EXPECT_TRUE(names.count(n)) << n;
        }
        const Animation& a = ECS.getComponent<Animation>(p);
        EXPECT_EQ(entry(p, "dance1")->mEndX, a.mMaxX) << "dance1 must reach the last column";
        EXPECT_EQ(entry(p, "dance2")->mEndX, a.mMaxX) << "dance2 must reach the last column";
        EXPECT_GT(ECS.getComponent<Motion>(p).mMass, 0.0f);
    }
}

TEST_F(SceneContentTest, EndScreensAnimateEntityZero) {
    struct Screen {
        unsigned char id;
        const char* intro;
        float introFrame;  // the column the state switches at
        const char* loop;
        std::vector<const char*> sounds;
    };
    const Screen screens[] = {
        {3, "WinAnim", 15.0f, "WinAnimLoop", {"audio_cheering_game_win"}},
        {10, "QelbarLoseAnim", 22.0f, "QelbarLoseAnimLoop", {"audio_gasping_game_over", "SFX"}},
        {9, "GlitchLoseAnim", -1.0f, "GlitchLoseAnimLoop", {"audio_gasping_game_over", "SFX", "glitch"}},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE("state " + std::to_string(s.id));
        loadState(s.id);
        ASSERT_TRUE(ECS.checkEntityExist(0));
        ASSERT_TRUE(ECS.checkCompExist<Render>(0));
        ASSERT_TRUE(ECS.checkCompExist<Animation>(0));
        EXPECT_NE(ECS.getComponent<Logic>(0).mTypeFlag, 0u) << "sounds reach only a Logic with flags";
        const Animation& a = ECS.getComponent<Animation>(0);
        EXPECT_EQ(a.currentEntry()->mName, s.intro);
        ASSERT_NE(entry(0, s.loop), nullptr);
        const float frame = s.introFrame < 0 ? a.mMaxX - 1.0f : s.introFrame;
        EXPECT_GE(entry(0, s.intro)->mEndX, frame);
        EXPECT_LE(entry(0, s.intro)->mStartX, frame);
        if (s.id == 9) {
            EXPECT_GE(entry(0, "GlitchLoseAnim2")->mEndX, 8.0f);
        }
        for (const char* sound : s.sounds) EXPECT_TRUE(ECS.getComponent<Sound>(0).mSoundList.count(sound)) << sound;
    }
}

TEST_F(SceneContentTest, TutorialDialogueHasItsNumberedLines) {
    loadState(8);
    DialogueSys::Init(scenes[8]["Dialogue"]);
    const auto poses = animations(withFlag(OBJECT_SIDECHAR).at(0));
    std::vector<std::string> lines;
    for (; !DialogueSys::isEnd(); DialogueSys::nextLine()) {
        lines.push_back(DialogueSys::getLine());
        EXPECT_TRUE(poses.count(DialogueSys::getRightChar())) << DialogueSys::getRightChar();
    }
    ASSERT_GE(lines.size(), 80u);
    // The lines at which the tutorial waits for the player ask for that action.
    const std::map<int, std::string> anchors = {
        {2, "Walk"}, {4, "Space"}, {5, "put it down"}, {12, "chopping"}, {18, "chopping"}, {21, "frying"},
        {29, "frying"}, {31, "noodles"}, {38, "boil"}, {43, "bin"}, {62, "FIX"}, {72, "Type"}, {76, "FIX"},
    };
    for (const auto& [index, word] : anchors) {
        EXPECT_NE(lines.at(index).find(word), std::string::npos) << index << ": " << lines.at(index);
    }
}

// The (ingredient, cooking) pairs of a tuning file's task list, as flags.
std::vector<std::pair<unsigned long long, unsigned long long>> taskPairs(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    std::vector<std::pair<unsigned long long, unsigned long long>> out;
    const auto& names = doc["minigames"][0]["tasks"];
    for (rapidjson::SizeType i = 0; i + 1 < names.Size(); i += 2) {
        out.emplace_back(flagNamesToWord({names[i].GetString()}), flagNamesToWord({names[i + 1].GetString()}));
    }
    return out;
}

// The cooking panels have one ingredient sprite each; the chopping and frying
// scripts pick the ingredient by animation name alone ("garlicPlay",
// "chicken2"), so the sprite's sheet must hold every ingredient the station
// can be handed, each on its own frames.
TEST_F(SceneContentTest, CookingSpritesShowEveryIngredientTheStationsReceive) {
    struct Stem {
        unsigned long long flag;
        const char* name;
    };
    const std::vector<Stem> chopped = {{INGREDIENTS_GREENONION, "greenonion"}, {INGREDIENTS_GARLIC, "garlic"},
                                       {INGREDIENTS_VEG, "veg"}, {INGREDIENTS_SEAWEED, "seaweed"}};
    const std::vector<Stem> fried = {{INGREDIENTS_BEEF, "beef"}, {INGREDIENTS_CHICKEN, "chicken"},
                                     {INGREDIENTS_PORK, "pork"}, {INGREDIENTS_SHRIMP, "shrimp"}};
    for (const unsigned char id : kKitchens) {
        SCOPED_TRACE("state " + std::to_string(id));
        loadState(id);
        Entity board = NO_ENTITY, pan = NO_ENTITY;
        for (const Entity e : withFlag(MINIGAME_MAINOBJ)) {
            if (has(e, MINIGAME_SLICE)) board = e;
            if (has(e, MINIGAME_FRY)) pan = e;
        }
        ASSERT_NE(board, NO_ENTITY);
        ASSERT_NE(pan, NO_ENTITY);
        // Every ingredient a task sends to the board or the pan is one the
        // script can name.
        for (const auto& [ingredient, cooking] : taskPairs(scenes[id]["Minigames"])) {
            const auto& stems = cooking == COOKING_SLICED ? chopped : cooking == COOKING_FRIED ? fried
                                                                                                : std::vector<Stem>{};
            if (stems.empty()) continue;
            EXPECT_TRUE(std::any_of(stems.begin(), stems.end(), [&](const Stem& s) { return s.flag == ingredient; }))
                << flagWordToNames(ingredient).at(0) << " has no cooking picture";
        }
        // Cutting: "<stem>Play" runs columns 0-5, "<stem>k" holds column k
        // of the same row; each ingredient has its own row.
        std::set<float> rows;
        for (const Stem& s : chopped) {
            const std::string stem = s.name;
            const AnimationEntry* play = entry(board, stem + "Play");
            ASSERT_NE(play, nullptr) << stem;
            EXPECT_EQ(play->mStartX, 0.0f);
            EXPECT_EQ(play->mEndX, 5.0f);
            rows.insert(play->mY);
            for (int k = 0; k < 6; ++k) {
                const AnimationEntry* still = entry(board, stem + std::to_string(k));
                ASSERT_NE(still, nullptr) << stem << k;
                EXPECT_EQ(still->mStartX, static_cast<float>(k));
                EXPECT_EQ(still->mY, play->mY) << stem << k;
            }
        }
        EXPECT_EQ(rows.size(), chopped.size()) << "two ingredients share a cutting picture";
        EXPECT_LE(*rows.rbegin(), ECS.getComponent<Animation>(board).mMaxY - 1.0f);
        // Frying: every stage; stage 1 reaches column 2 and stage 2 column 4,
        // which the script waits for; each ingredient on its own rows.
        std::set<float> panRows;
        for (const Stem& s : fried) {
            const std::string stem = s.name;
            for (const char* stage : {"Off", "1", "2", "Up", "3"}) {
                const AnimationEntry* a = entry(pan, stem + stage);
                ASSERT_NE(a, nullptr) << stem << stage;
                EXPECT_LE(a->mY, ECS.getComponent<Animation>(pan).mMaxY - 1.0f);
            }
            EXPECT_LE(entry(pan, stem + "1")->mStartX, 2.0f);
            EXPECT_GE(entry(pan, stem + "1")->mEndX, 2.0f);
            EXPECT_LE(entry(pan, stem + "2")->mStartX, 4.0f);
            EXPECT_GE(entry(pan, stem + "2")->mEndX, 4.0f);
            panRows.insert(entry(pan, stem + "Off")->mY);
            panRows.insert(entry(pan, stem + "1")->mY);
        }
        EXPECT_EQ(panRows.size(), 2 * fried.size()) << "two ingredients share a frying picture";
    }
}

// The glitch panel's instruction card is put away by the cook button once
// the panel's opening has played. The tutorial marks the repair's
// instructions as read when it opens, so the opening never plays there and a
// card would cover the tiles for good: only the levels have one.
TEST_F(SceneContentTest, OnlyTheLevelsGlitchPanelHasAnInstructionCard) {
    for (const unsigned char id : kKitchens) {
        SCOPED_TRACE("state " + std::to_string(id));
        loadState(id);
        std::size_t cards = 0;
        for (const Entity e : withFlag(MINIGAME_FIX)) cards += has(e, MINIGAME_INSTRUCTIONS) ? 1 : 0;
        EXPECT_EQ(cards, id == 8 ? 0u : 1u);
    }
}

TEST_F(SceneContentTest, KitchensAreClosedAndEveryObjectCanBeReached) {
    for (const unsigned char id : kKitchens) {
        SCOPED_TRACE("state " + std::to_string(id));
        loadState(id);
        ASSERT_GE(withFlag(FLAG_COLLIDABLE).size(), 4u);
        const Floor floor = floorOf(withFlag(OBJECT_PLAYER).at(0));
        ASSERT_TRUE(floor.startsFree) << "the player starts inside a solid box";
        const std::vector<Vector2D>& reachable = floor.places;
        EXPECT_FALSE(floor.escaped) << "the player can walk out of the kitchen";

        // Everything the cook button acts on is within its reach (squared
        // distance 0.5) of some place the player can stand, with a margin.
        std::vector<Entity> targets;
        for (const auto flag : {CRATE, COOKING_STATION, OBJECT_TABLE, PLATING_TABLE, TRASH_BIN, OBJECT_NPC}) {
            for (const Entity e : withFlag(flag)) targets.push_back(e);
        }
        for (const Entity e : targets) {
            const Vector2D at = ECS.getComponent<Transform>(e).mPosition / kCell;
            bool reached = false;
            for (const Vector2D& r : reachable) {
                const float ddx = r.x - at.x, ddy = r.y - at.y;
                if (ddx * ddx + ddy * ddy <= 0.4f) {
                    reached = true;
                    break;
                }
            }
            EXPECT_TRUE(reached) << ECS.getComponent<Default>(e).mName << " cannot be reached";
        }
    }
}

}  // namespace
