// A state's textures are decoded together and made in key order: the GL
// names follow the keys, and each file that fails is named once. A cleared
// state's textures are taken over by the next state naming the same files.
#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "../graphics/gl_scene_fixture.h"
#include "render/assets/asset_manager_sys.h"
#include "render/assets/asset_manager_system.h"

namespace rendertest {
namespace {

struct TextureLoadingTest : GlSceneTest {
// An asset list naming `textures` (key, path), written beside the test's files.
static std::string writeList(const std::string& name, const std::vector<std::pair<std::string, std::string>>& textures) {
    std::string json = "{\"texture\": [";
    for (std::size_t i = 0; i < textures.size(); ++i) {
        json += (i ? ", " : "") + std::string("{\"key\": \"") + textures[i].first + "\", \"path\": \"" +
                textures[i].second + "\"}";
    }
    json += "]}";
    const std::string path = (*sTemp / name).string();
    std::ofstream(path) << json;
    return path;
}
};

TEST_F(TextureLoadingTest, TexturesAreMadeInKeyOrderAndEachBadFileIsNamedOnce) {
    AssetManagerSys::Clear();
    Image small = makeImage(2, 2);
    Image big = makeImage(64, 48, 3);
    auto write = [](const Image& img, const std::string& name) {
        const std::string path = (*sTemp / name).string();
        stbi_write_png(path.c_str(), img.width, img.height, img.channels, img.pixels.data(), img.width * img.channels);
        return path;
    };
    std::ofstream(*sTemp / "broken.png") << "not an image";
    auto& paths = AssetManagerSys::TexturePath();
    paths["a_small"] = write(small, "a.png");
    paths["b_broken"] = (*sTemp / "broken.png").string();
    paths["c_big"] = write(big, "c.png");
    paths["d_missing"] = (*sTemp / "missing.png").string();
    paths["e_small"] = write(small, "e.png");

    const std::size_t before = TextureIdList.size();
    testing::internal::CaptureStderr();
    AssetManager::getInstance().LoadTextures();
    const std::string errors = testing::internal::GetCapturedStderr();
    // Each bad file: one line naming key and file, in key order (no bare
    // line before it).
    EXPECT_EQ(errors, "Texture \"b_broken\" could not be loaded from " + paths["b_broken"] +
                          "\nTexture \"d_missing\" could not be loaded from " + paths["d_missing"] + "\n");

    const auto& textures = AssetManagerSys::TextureList();
    ASSERT_EQ(textures.size(), 5u);
    EXPECT_EQ(textures.at("b_broken"), 0u);
    EXPECT_EQ(textures.at("d_missing"), 0u);
    const std::vector<unsigned> made = {textures.at("a_small"), textures.at("c_big"), textures.at("e_small")};
    ASSERT_EQ(TextureIdList.size(), before + 3);
    EXPECT_EQ(std::vector<unsigned>(TextureIdList.end() - 3, TextureIdList.end()), made);
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, textures.at("c_big"));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 64);

    // Cleared, the textures wait for the next state; one that names none of
    // their files deletes them all.
    AssetManagerSys::Clear();
    EXPECT_EQ(TextureIdList.size(), before + 3);
    AssetManagerSys::Init(writeList("none.json", {}));
    EXPECT_EQ(TextureIdList.size(), before);
    AssetManagerSys::Clear();
}

TEST_F(TextureLoadingTest, TheNextStateTakesOverTheTexturesOfFilesItNamesAgain) {
    AssetManagerSys::Clear();
    AssetManagerSys::Init(writeList("none.json", {}));
    const Image image = makeImage(4, 4);
    for (const char* name : {"shared.png", "first.png", "second.png"}) {
        const std::string path = (*sTemp / name).string();
        stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4);
    }
    const auto file = [](const char* name) { return (*sTemp / name).string(); };
    const std::size_t before = TextureIdList.size();

    AssetManagerSys::Init(writeList("first.json", {{"bg", file("shared.png")}, {"only", file("first.png")}}));
    const unsigned shared = AssetManagerSys::TextureList().at("bg");
    const unsigned only = AssetManagerSys::TextureList().at("only");
    AssetManagerSys::Clear();
    // The next state names the shared file under another key. Rewritten
    // larger, the file shows whether it was decoded again.
    const Image larger = makeImage(8, 8);
    stbi_write_png(file("shared.png").c_str(), 8, 8, 4, larger.pixels.data(), 8 * 4);
    AssetManagerSys::Init(writeList("second.json", {{"backdrop", file("shared.png")}, {"new", file("second.png")}}));
    const auto& textures = AssetManagerSys::TextureList();
    EXPECT_EQ(textures.at("backdrop"), shared);
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, shared);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(glIsTexture(shared), GL_TRUE);
    EXPECT_EQ(glIsTexture(only), GL_FALSE);
    EXPECT_NE(textures.at("new"), 0u);
    EXPECT_EQ(TextureIdList.size(), before + 2);

    // A state that fails to load the shared file's list keeps nothing.
    AssetManagerSys::Clear();
    AssetManagerSys::Init(file("no_such_list.json"));
    EXPECT_EQ(glIsTexture(shared), GL_FALSE);
    EXPECT_EQ(TextureIdList.size(), before);
    AssetManagerSys::Clear();
}

}  // namespace
}  // namespace rendertest
