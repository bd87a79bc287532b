// A level or an end screen whose scene lacks what it plays with is refused
// like a broken dialogue scene: a line on the error stream and in the game
// log, both naming the file, and the main menu next.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../render/serialization/entity_file_fixture.h"
#include "core/gsm/gsm_sys.h"
#include "end_screen.h"
#include "level_play.h"
#include "render/assets/asset_manager_sys.h"

namespace {

using assettest::stderrOf;

class SceneRefusal : public entitytest::EntityFileTest {
protected:
    void TearDown() override {
        AssetManagerSys::ScenePath().clear();
        GSMSys::Init(GS_MAINMENU);
        EntityFileTest::TearDown();
    }
};

TEST_F(SceneRefusal, ALevelWithoutPlayerAndAnEndScreenWithoutPictureGoToTheLogAndTheMenu) {
    dir.write("no_picture.json", R"([{"entity":[{"component":{"transform":{"mPosition":[0,0],"mScale":[1,1]}}}]}])");
    AssetManagerSys::ScenePath()[GS_WINSCREEN]["Entities"] = "no_picture.json";
    struct Case {
        const char* name;
        const char* file;
        std::function<void()> refuse;
    };
    const Case cases[] = {
        {"level", "level_one.json", [] { EXPECT_TRUE(LevelPlay::RefuseWithoutPlayer(NO_ENTITY, "level_one.json")); }},
        {"end screen", "no_picture.json", [] { EXPECT_FALSE(EndScreen::Init(GS_WINSCREEN, {})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GSMSys::Init(GS_LEVEL1);
        GSMSys::tmpNextGS() = GS_LEVEL1;
        const std::size_t logBefore = log.text().size();
        const std::string errors = stderrOf(c.refuse);
        const std::string logged = log.text().substr(logBefore);
        EXPECT_NE(errors.find(c.file), std::string::npos) << errors;
        EXPECT_NE(logged.find(c.file), std::string::npos) << "the game log holds no line naming the file: " << logged;
        EXPECT_EQ(GSMSys::Next(), GS_MAINMENU);
        EXPECT_EQ(GSMSys::tmpNextGS(), GS_MAINMENU);
    }
}

}  // namespace
