// The letter codes typed in the cooking levels: the step on its own, and the
// codes as the level's update reads them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/input/input_sys.h"
#include "core/platform/key_state.h"
#include "../render/serialization/entity_file_fixture.h"
#include "core/globals/globals.h"
#include "core/gsm/gsm_sys.h"
#include "gameplay/collision/collision_sys.h"
#include "gameplay/physics/physics_sys.h"
#include "gameplay/transform/transform_sys.h"
#include "level_play.h"
#include "render/graphics/graphics_sys.h"
#include "render/graphics/graphics_system.h"
#include "typed_code.h"

namespace {

std::set<int> down;

bool fakeKeys(int code) { return down.count(code) > 0; }

class TypedCodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        down.clear();
        InputSys::reset();
        Platform::setKeyStateSource(fakeKeys);
    }
    void TearDown() override { Platform::setKeyStateSource(nullptr); }

    // Holds the letters for one frame and lets them go in the next; the
    // step runs in the frame they are released.
    void type(const std::string& letters, std::queue<char>& pending, const std::string& code) {
        down.clear();
        for (char c : letters) down.insert(c - 'a' + 'A');
        InputSys::pollKeys();
        TypedCode::Step(pending, code);
        down.clear();
        InputSys::pollKeys();
        TypedCode::Step(pending, code);
    }

    void typeEach(const std::string& word, std::queue<char>& pending, const std::string& code) {
        for (char c : word) type(std::string(1, c), pending, code);
    }

    static std::string rest(std::queue<char> pending) {
        std::string s;
        for (; !pending.empty(); pending.pop()) s += pending.front();
        return s;
    }
};

TEST_F(TypedCodeTest, WholeCodeEmptiesTheQueue) {
    std::queue<char> skip;
    TypedCode::Reset(skip, "gowonky");
    typeEach("gowonky", skip, "gowonky");
    EXPECT_TRUE(skip.empty());
}

TEST_F(TypedCodeTest, WrongLetterStartsAgainAndDoesNotCountAsTheFirst) {
    const std::string code = "gowonky";
    struct Case {
        const char* typed;
        const char* left;
    };
    const Case cases[] = {
        {"gox", "gowonky"},           // a wrong letter resets
        {"gog", "gowonky"},           // the code's first letter, typed wrongly, must be typed again
        {"goggowonky", ""},           // ... and then the whole code completes it
        {"gowxgowonky", ""},          // first letters, a wrong one, then the code
        {"gowon", "ky"},
    };
    for (const Case& c : cases) {
        std::queue<char> skip;
        TypedCode::Reset(skip, code);
        typeEach(c.typed, skip, code);
        EXPECT_EQ(rest(skip), c.left) << c.typed;
    }
}

TEST_F(TypedCodeTest, OneLetterAFrameAndTheLowestKeyFirst) {
    const std::string code = "gowonky";
    std::queue<char> skip;
    TypedCode::Reset(skip, code);
    // G and O let go together: G (lower index) is taken, O is ignored.
    type("go", skip, code);
    EXPECT_EQ(rest(skip), "owonky");
    // A (index 0, wrong) and O released together: A resets first, then O is
    // looked at against the restarted code and resets again.
    type("ao", skip, code);
    EXPECT_EQ(rest(skip), "gowonky");
}

// The codes as a cooking level reads them: its real update, frame by frame.
class LevelCodes : public entitytest::EntityFileTest {
protected:
    void SetUp() override {
        EntityFileTest::SetUp();
        // The store was reset: the systems the update runs start empty too.
        TransformSys::Entities().clear();
        CollisionSys::Entities().clear();
        PhysicsSys::Entities().clear();
        down.clear();
        InputSys::reset();
        Platform::setKeyStateSource(fakeKeys);
        GraphicsSystem::getInstance().Effects() = ScreenEffects{};
        GSMSys::Init(GS_LEVEL1);
        GSMSys::tmpNextGS() = GS_LEVEL1;
        cheatMode = false;
        Minigame_Chopping = Minigame_Boiling = Minigame_Frying = Minigame_Fixing = false;
        tasks = {COOKING_SLICED};  // a dish still wanted: no closing dance
        qelMeter = 0.0f;
        g_dt = 1.0 / 60.0;
        TypedCode::Reset(statics.cheatInput, kCheatModeCode);
        TypedCode::Reset(statics.skipInput, kSkipLevelCode);
    }
    void TearDown() override {
        Platform::setKeyStateSource(nullptr);
        InputSys::reset();
        GraphicsSystem::getInstance().Effects() = ScreenEffects{};
        cheatMode = false;
        Minigame_Chopping = false;
        tasks.clear();
        GSMSys::Init(GS_MAINMENU);
        EntityFileTest::TearDown();
    }

    // Each letter held for a frame and let go in the next.
    void typeWord(const std::string& word) {
        for (const char c : word) {
            down = {c - 'a' + 'A'};
            frame();
            down.clear();
            frame();
        }
    }
    void frame() {
        InputSys::pollKeys();
        LevelPlay::Update(statics, kConfig);
    }

    const LevelConfig kConfig{GS_LEVEL1, GS_DIALOGUEPART2, false, true, 2.0f, false};
    LevelStatics statics;
};

TEST_F(LevelCodes, TheCheatCodeTurnsCheatModeOnAndTypedAgainOffEvenInAMinigame) {
    typeWord(kCheatModeCode);
    EXPECT_TRUE(cheatMode);
    Minigame_Chopping = true;
    typeWord(kCheatModeCode);
    EXPECT_FALSE(cheatMode);
    EXPECT_EQ(GSMSys::tmpNextGS(), GS_LEVEL1) << "the cheat code left the level";
}

TEST_F(LevelCodes, TheSkipCodeLeavesForTheNextStateButNotDuringAMinigame) {
    Minigame_Chopping = true;
    typeWord(kSkipLevelCode);
    EXPECT_EQ(GSMSys::tmpNextGS(), GS_LEVEL1) << "the skip code counted during a minigame";
    EXPECT_FALSE(GraphicsSys::isFading(0));
    Minigame_Chopping = false;
    typeWord(kSkipLevelCode);
    EXPECT_EQ(GSMSys::tmpNextGS(), GS_DIALOGUEPART2);
    EXPECT_TRUE(GraphicsSys::isFading(1)) << "the fade to black toward the next state";
    EXPECT_FALSE(statics.levelActive);
}

}  // namespace
