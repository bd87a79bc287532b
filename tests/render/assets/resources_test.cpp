// The committed resources: the scene list names four files for each of the
// ten game states, every one of them reads without a single error line, and
// each entity file creates exactly the entities it lists.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../serialization/entity_file_fixture.h"
#include "render/assets/asset_list.h"
#include "render/assets/asset_manager_system.h"
#include "core/config/json_file.h"
#include "render/assets/mesh_file.h"
#include "render/assets/scene_list.h"
#include "render/dialogue/dialogue_sequence.h"

namespace {

using assettest::stderrOf;
using assettest::useStandInAssets;

class ResourcesTest : public entitytest::EntityFileTest {
protected:
    void SetUp() override {
        EntityFileTest::SetUp();
        mPrevious = std::filesystem::current_path();
        std::filesystem::current_path(OMBRELUNE_SOURCE_DIR);
    }
    void TearDown() override {
        std::filesystem::current_path(mPrevious);
        EntityFileTest::TearDown();
    }
    std::filesystem::path mPrevious;
};

TEST_F(ResourcesTest, EveryStateOfTheSceneListLoadsCleanly) {
    ScenePathTable scenes;
    ASSERT_TRUE(SceneList::read(SceneList::kPath, scenes));
    const unsigned char states[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10};
    ASSERT_EQ(scenes.size(), std::size(states));
    for (const unsigned char id : states) {
        SCOPED_TRACE("state " + std::to_string(id));
        // Each state reads its scene into an empty store, as the game does.
        ECS.clearAllEntities();
        MessageSys::clear();
        auto& roles = scenes[id];
        ASSERT_EQ(roles.size(), 4u);
        const std::string errors = stderrOf([&] {
            AssetPaths paths;
            EXPECT_TRUE(AssetList::read(roles["Assets"], paths));
            for (const auto& [key, path] : paths.font) EXPECT_TRUE(std::filesystem::exists(path)) << path;
            for (const auto& [key, path] : paths.mesh) EXPECT_TRUE(std::filesystem::exists(path)) << path;
            useStandInAssets(paths);
            // The file creates exactly the entities it lists, one each.
            std::string entityText;
            rapidjson::Document entities;
            ASSERT_TRUE(JsonFile::readText(roles["Entities"], entityText));
            ASSERT_TRUE(JsonFile::parse(entityText, entities));
            ASSERT_TRUE(entities.IsArray());
            const int listed = static_cast<int>(entities.Size());
            ECS.clearAllEntities();
            EXPECT_EQ(SerializationECS::loadEntity(roles["Entities"], true), listed);
            EXPECT_EQ(ECS.checkLivingSet().size(), static_cast<std::size_t>(listed));
            DialogueSequence dialogue;
            EXPECT_EQ(dialogue.LoadFromFile(roles["Dialogue"]), 1);
            std::string text;
            rapidjson::Document minigames;
            EXPECT_TRUE(JsonFile::readText(roles["Minigames"], text));
            EXPECT_TRUE(JsonFile::parse(text, minigames));
            const rapidjson::Value* list = JsonFile::member(minigames, "minigames");
            EXPECT_TRUE(list && list->IsArray());
        });
        EXPECT_EQ(errors, "");
    }
}

TEST_F(ResourcesTest, TheUnitQuadMeshAndTheTestSceneRead) {
    std::string text;
    rapidjson::Document quad;
    ASSERT_TRUE(JsonFile::readText("resources/file/data/quad.json", text));
    ASSERT_TRUE(JsonFile::parse(text, quad));
    const auto triangles = MeshFile::readTriangles(quad, "quad.json");
    ASSERT_EQ(triangles.size(), 2u);
    // Corners at +-0.5; the top edge samples texture row 0.
    EXPECT_EQ(triangles[0].values[0], -0.5f);
    EXPECT_EQ(triangles[0].values[3], 1.0f);
    EXPECT_EQ(triangles[1].values[11], 0.0f);

    AssetPaths paths;
    std::string errors = stderrOf([&] { EXPECT_TRUE(AssetList::read("resources/file/asset_list/test_scene.json", paths)); });
    EXPECT_EQ(errors, "");
    // Every key the entity file names is in its asset list: with the list's
    // keys in place (stand-in textures, no GL here) it reads without a line.
    useStandInAssets(paths);
    errors = stderrOf([&] { EXPECT_EQ(SerializationECS::loadEntity("resources/file/entities/test_scene.json", true), 4); });
    EXPECT_EQ(errors, "");
    EXPECT_EQ(paths.texture.size(), 4u);
    for (const auto& [key, path] : paths.texture) EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

}  // namespace
