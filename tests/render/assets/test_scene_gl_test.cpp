// The committed test scene, loaded the way a game state loads its scene
// (asset list, entity file, layer placement) and drawn by the graphics
// system, must match tests/render/assets/fixtures/test_scene.png. Run with
// UPDATE_GOLDEN=1 to write the picture anew after an intended change (and
// look at it).
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>

#include "../sound/openal/audio_test_support.h"
#include "../graphics/gl_scene_fixture.h"
#include "../graphics/golden_picture.h"
#include "core/message/message_sys.h"
#include "render/assets/asset_manager_sys.h"
#include "render/serialization/serialization_ecs.h"

namespace rendertest {
namespace {

const std::string kTestScenePicture = std::string(OMBRELUNE_SOURCE_DIR) + "/tests/render/assets/fixtures/test_scene.png";

class TestSceneGlTest : public GlSceneTest {
protected:
    void TearDown() override {
        ECS.clearAllEntities();
        MessageSys::clear();
        AssetManagerSys::Clear();
        GlSceneTest::TearDown();
    }
};

TEST_F(TestSceneGlTest, LoadedSceneMatchesTheCommittedPicture) {
    (void)audiotest::kNullDriver;
    AssetManagerSys::Init("resources/file/asset_list/test_scene.json");
    ASSERT_EQ(AssetManagerSys::TextureList().size(), 4u);
    for (const auto& [key, texture] : AssetManagerSys::TextureList()) EXPECT_NE(texture, 0u) << key;
    ASSERT_EQ(SerializationECS::loadEntity("resources/file/entities/test_scene.json", true), 4);
    LayerSystem::getInstance().LevelInit();

    clearPicture(0, 0, 0);
    GraphicsSys::Update();
    const std::vector<std::uint8_t> actual = readPictureRgb(kWidth, kHeight);

    // A few pixels that say what was drawn, whatever the golden picture says.
    const auto at = [&](int x, int yFromBottom) {
        const std::size_t i = (static_cast<std::size_t>(kHeight - 1 - yFromBottom) * kWidth + x) * 3;
        return Rgba{actual[i], actual[i + 1], actual[i + 2], 255};
    };
    EXPECT_TRUE(near(at(30, 1050), Rgba{142, 112, 92}));   // wall, top left
    EXPECT_TRUE(near(at(30, 30), Rgba{120, 140, 150}));    // floor tile, bottom left
    EXPECT_TRUE(near(at(270, 30), Rgba{214, 196, 160}));   // the next tile
    EXPECT_TRUE(near(at(1000, 385), Rgba{200, 150, 96}));  // counter's top edge
    EXPECT_TRUE(near(at(760, 482), Rgba{170, 174, 182}));  // pot rim
    // The flame starts on its "high" row: the low row is clear this far up.
    EXPECT_TRUE(near(at(1145, 465), Rgba{255, 230, 90}));

    if (updatingGolden()) {
        std::filesystem::create_directories(std::filesystem::path(kTestScenePicture).parent_path());
        ASSERT_NE(stbi_write_png(kTestScenePicture.c_str(), kWidth, kHeight, 3, actual.data(), kWidth * 3), 0);
        GTEST_SKIP() << "wrote " << kTestScenePicture;
    }
    expectMatchesGolden(actual, kWidth, kHeight, kTestScenePicture, "test_scene_actual.png");
}

}  // namespace
}  // namespace rendertest
