// A state's textures are decoded together and made in key order: the GL
// names follow the keys, and each file that fails is named once.
#include <algorithm>
#include <fstream>

#include "../graphics/gl_scene_fixture.h"
#include "render/assets/asset_manager_sys.h"
#include "render/assets/asset_manager_system.h"

namespace rendertest {
namespace {

using TextureLoadingTest = GlSceneTest;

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
    // Each bad file: one line from the decoder, one naming key and file, in
    // key order.
    EXPECT_EQ(errors, "Failed to load texture\nTexture \"b_broken\" could not be loaded from " + paths["b_broken"] +
                          "\nFailed to load texture\nTexture \"d_missing\" could not be loaded from " +
                          paths["d_missing"] + "\n");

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

    AssetManagerSys::Clear();
    EXPECT_EQ(TextureIdList.size(), before);
}

}  // namespace
}  // namespace rendertest
