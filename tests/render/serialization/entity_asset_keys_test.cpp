#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entity_file_fixture.h"

namespace {

using assettest::stderrOf;
using entitytest::EntityFileTest;

// Entity files name textures, meshes and scripts by their asset keys. A key
// that the asset lists lack is reported once, naming the key, the entity and
// the file; the record stays as it would without the member.
class EntityAssetKeysTest : public EntityFileTest {
protected:
    void SetUp() override {
        EntityFileTest::SetUp();
        AssetManagerSys::TextureList()["floor"] = 7;
        AssetManagerSys::MeshList()["quad"] = std::make_shared<GraphicsMesh>();
        AssetManagerSys::ScriptPath().clear();
        AssetManagerSys::ScriptPath()["chef"] = "scripts/chef.so";
    }
    void TearDown() override {
        AssetManagerSys::ScriptPath().clear();
        EntityFileTest::TearDown();
    }

    static bool hasLine(const std::string& errors, const std::string& entity, const std::string& key) {
        std::size_t start = 0;
        while (start < errors.size()) {
            const std::size_t end = errors.find('\n', start);
            const std::string line = errors.substr(start, end - start);
            if (line.find("e.json") != std::string::npos && line.find(entity) != std::string::npos &&
                line.find("\"" + key + "\"") != std::string::npos) {
                return true;
            }
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return false;
    }
};

TEST_F(EntityAssetKeysTest, KeysTheAssetListsLackAreReportedOnceEach) {
    const std::string errors = stderrOf([&] {
        EXPECT_EQ(load(R"([{"entity": [
            {"component": {"default": {"mName": "stove"}, "render": {"mTexture": "stove_tex", "mMesh": "quad"}}},
            {"component": {"render": {"mTexture": "floor", "mMesh": "blob"}}},
            {"component": {"default": {"mName": "waiter"}, "logic": {"mScriptName": "waiter_ai"}}},
            {"component": {"default": {"mName": "cook"}, "render": {"mTexture": "floor", "mMesh": "quad"},
                           "logic": {"mScriptName": "chef"}}}]}])"),
                  1);
    });
    EXPECT_EQ(assettest::countLines(errors), 3) << errors;
    EXPECT_TRUE(hasLine(errors, "stove", "stove_tex")) << errors;
    EXPECT_TRUE(hasLine(errors, "entity 1", "blob")) << errors;
    EXPECT_TRUE(hasLine(errors, "waiter", "waiter_ai")) << errors;

    // The records are what the reader leaves without the member.
    EXPECT_EQ(ECS.getComponent<Render>(0).mTexture, 0u);
    EXPECT_TRUE(ECS.getComponent<Render>(0).mMesh);
    EXPECT_EQ(ECS.getComponent<Render>(1).mTexture, 7u);
    EXPECT_FALSE(ECS.getComponent<Render>(1).mMesh);
    EXPECT_EQ(ECS.getComponent<Logic>(2).mScriptName, "waiter_ai");
    EXPECT_EQ(ECS.getComponent<Logic>(2).mScript, nullptr);
    EXPECT_NE(ECS.getComponent<Logic>(3).mScript, nullptr);
}

TEST_F(EntityAssetKeysTest, AModuleMadeOutsideTheAssetListIsNotReported) {
    // "chef" is loaded by other means (the hook makes it) though the list
    // lacks it: the entity has its script, so nothing is wrong.
    AssetManagerSys::ScriptPath().clear();
    const std::string errors =
        stderrOf([&] { EXPECT_EQ(load(R"([{"entity": [{"component": {"logic": {"mScriptName": "chef"}}}]}])"), 1); });
    EXPECT_EQ(errors, "");
}

}  // namespace
