// Programs, textures, frame buffers, lines and full screen in a real context.
#include <fstream>

#include "gl_scene_fixture.h"
#include "render/graphics/frame_buffer.h"
#include "render/graphics/texture_list.h"

namespace rendertest {
namespace {

using GraphicsResourcesTest = GlSceneTest;

// Each named program must exist and report a true GL_LINK_STATUS; ASSERT_NE returns from the whole
// test, so one missing program ends it before the names after it are checked.
TEST_F(GraphicsResourcesTest, StartUpLinksTheEightPrograms) {
    GraphicsSystem& gfx = GraphicsSystem::getInstance();
    for (const char* name : {"main", "effect", "grid", "crop", "fade", "glitch", "glitchCells", "radial", "mosaic"}) {
        Shader* program = gfx.Program(name);
        ASSERT_NE(program, nullptr) << name;
        GLint linked = GL_FALSE;
        glGetProgramiv(program->GetProgram(), GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE) << name;
    }
    // The grid program has to expose uModel[199], the last slot of a 200-model array, which is the
    // count at which LineBatch reports itself full.
    EXPECT_NE(gfx.Program("grid")->Location("uModel[199]"), -1);
    EXPECT_NE(gfx.GetBuffer(), 0u);
    EXPECT_EQ(gfx.PictureWidth(), kWidth);
    EXPECT_EQ(gfx.PictureHeight(), kHeight);
}

TEST_F(GraphicsResourcesTest, MissingShaderFileReportsCompileAndLinkErrors) {
    // stderr is captured only around the constructor so both the compile and the link message can
    // be searched for; the program id is still nonzero after a failed link.
    testing::internal::CaptureStderr();
    Shader broken("resources/shaders/missing.vert", "resources/shaders/shader.frag");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error compiling vertex resources/shaders/missing.vert: "), std::string::npos) << err;
    EXPECT_NE(err.find("Error linking shaders: "), std::string::npos) << err;
    EXPECT_NE(broken.GetProgram(), 0u);
}

TEST_F(GraphicsResourcesTest, LoadTextureHandlesRowPaddingGreyImagesAndFailures) {
    // Three RGB texels a row: rows of 9 bytes, not a multiple of 4.
    Image rgb = makeImage(3, 3, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) rgb.set(x, y, static_cast<std::uint8_t>(x * 100), static_cast<std::uint8_t>(y * 100), 50);
    }
    // With 4-byte unpack alignment and 9-byte rows, loadImage must upload the padded rows
    // correctly and then put the alignment back, as the check below requires.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // as another part of the engine may leave it
    const std::size_t before = TextureIdList.size();
    const unsigned tex = loadImage(rgb, "rgb3.png");
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(TextureIdList.size(), before + 1);
    EXPECT_EQ(TextureIdList.back(), tex);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);  // restored
    // The 3 texels are drawn 360 px wide around 960, 540, so 1080 is 120 px right of centre, in
    // column 2 (red 200), and 840, 420 is 120 px off on both axes, in column 0 and row 2 (green
    // 200).
    sprite(0, Vector2D(960, 540), Vector2D(3, 3), tex);  // 120 px a texel
    GraphicsSys::Update();
    EXPECT_TRUE(near(pixel(1080, 540), {200, 100, 50}));  // texel (2, 1)
    EXPECT_TRUE(near(pixel(840, 420), {0, 200, 50}));     // texel (0, 2)

    // Grey and alpha shows as grey instead of an empty texture.
    Image grey = makeImage(1, 1, 2);
    // Two channels, grey 180 with full alpha, must show as 180 on red, green and blue.
    grey.pixels = {180, 255};
    const unsigned greyTex = loadImage(grey, "grey.png");
    ASSERT_NE(greyTex, 0u);
    clearPicture(0, 0, 0);
    sprite(0, Vector2D(200, 200), Vector2D(1, 1), greyTex);
    GraphicsSys::Update();
    EXPECT_TRUE(near(pixel(200, 200), {180, 180, 180}));

    // A missing file and a file that is not an image both return 0 and print one line each, in
    // call order.
    testing::internal::CaptureStderr();
    EXPECT_EQ(GraphicsSys::LoadTexture((*sTemp / "nothing.png").string()), 0u);
    std::ofstream(*sTemp / "text.png") << "not an image";
    EXPECT_EQ(GraphicsSys::LoadTexture((*sTemp / "text.png").string()), 0u);
    // Each failure names its file.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to load texture " + (*sTemp / "nothing.png").string() +
                                                          "\nFailed to load texture " +
                                                          (*sTemp / "text.png").string() + "\n");
}

// Two sprites share tex and a third uses another id, so the removal must clear only the users of
// tex, drop it from TextureIdList and delete the GL texture.
TEST_F(GraphicsResourcesTest, RemoveTextureClearsEveryUserAndTheList) {
    Image img = makeImage(1, 1);
    const unsigned tex = loadImage(img, "shared.png");
    const Entity a = sprite(0, Vector2D(0, 0), Vector2D(1, 1), tex);
    const Entity b = sprite(0, Vector2D(0, 0), Vector2D(1, 1), tex);
    const unsigned other = loadImage(img, "other.png");
    const Entity c = sprite(0, Vector2D(0, 0), Vector2D(1, 1), other);
    GraphicsSys::RemoveTexture(tex);
    EXPECT_EQ(ECS.getComponent<Render>(a).mTexture, 0u);
    EXPECT_EQ(ECS.getComponent<Render>(b).mTexture, 0u);
    EXPECT_EQ(ECS.getComponent<Render>(c).mTexture, other);
    EXPECT_EQ(std::count(TextureIdList.begin(), TextureIdList.end(), tex), 0);
    EXPECT_EQ(glIsTexture(tex), GL_FALSE);
    // An id not in the list leaves it unchanged.
    const std::size_t size = TextureIdList.size();
    // DeleteTexture with an id that was never loaded leaves the list size as it was.
    GraphicsSys::DeleteTexture(99999);
    EXPECT_EQ(TextureIdList.size(), size);
}

TEST_F(GraphicsResourcesTest, FrameBufferScalesAndFreesEverything) {
    FrameBuffer fb;
    fb.init(1920, 1080);
    ASSERT_NE(fb.GetFrameBuffer(), 0u);
    fb.Bind();
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    auto textureSize = [&] {
        GLint w = 0;
        GLint h = 0;
        glBindTexture(GL_TEXTURE_2D, fb.GetFrameTexture());
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        return std::pair{w, h};
    };
    // The scale is the larger of 1920 / w and 1080 / h, so the texture covers 1920 x 1080: for 800
    // x 600 that is max(2.4, 1.8), giving 1920 x 1440, and for 1920 x 800 it is max(1, 1.35),
    // giving 2592 x 1080. getWidth stays 1920.
    EXPECT_FLOAT_EQ(fb.ScaleFrameBuffer(800, 600), 2.4f);
    EXPECT_EQ(textureSize(), (std::pair{1920, 1440}));
    EXPECT_FLOAT_EQ(fb.ScaleFrameBuffer(1920, 800), 1.35f);
    EXPECT_EQ(textureSize(), (std::pair{2592, 1080}));
    EXPECT_FLOAT_EQ(fb.getWidth(), 1920.0f);
    fb.Unbind();

    const unsigned texture = fb.GetFrameTexture();
    const unsigned renderBuffer = fb.GetRenderBuffer();
    // terminate must delete the texture and the render buffer and reset the frame buffer id to 0.
    fb.terminate();
    EXPECT_EQ(fb.GetFrameBuffer(), 0u);
    EXPECT_EQ(glIsTexture(texture), GL_FALSE);
    EXPECT_EQ(glIsRenderbuffer(renderBuffer), GL_FALSE);
}

TEST_F(GraphicsResourcesTest, BoxLinesAreDrawnInOneRedBatch) {
    GraphicsSys::DrawBox(Vector2D(500, 300), Vector2D(900, 700));
    EXPECT_EQ(GraphicsSystem::getInstance().Lines().count(), 4);
    GraphicsSys::DrawInstancedBox();
    EXPECT_EQ(GraphicsSystem::getInstance().Lines().count(), 0);
    // Each side is searched one pixel either way across its direction, so a line rasterised a
    // pixel off still counts.
    auto redNear = [](int x, int y, bool vertical) {
        for (int d = -1; d <= 1; ++d) {
            const Rgba p = vertical ? pixel(x + d, y) : pixel(x, y + d);
            if (p.r > 200 && p.g < 50 && p.b < 50) return true;
        }
        return false;
    };
    EXPECT_TRUE(redNear(700, 300, false));
    EXPECT_TRUE(redNear(700, 700, false));
    EXPECT_TRUE(redNear(500, 500, true));
    EXPECT_TRUE(redNear(900, 500, true));
    // The box's middle stays black, so only the outline is drawn.
    EXPECT_TRUE(near(pixel(700, 500), {0, 0, 0}));

    // A textured draw before the batch does not leave the lines textured.
    Image img = makeImage(1, 1);
    img.set(0, 0, 0, 255, 0);
    // The sprite leaves a texture bound before the next line batch; the line drawn after it is
    // checked with the same flat red test as the box sides.
    sprite(0, Vector2D(100, 100), Vector2D(1, 1), loadImage(img, "green.png"));
    GraphicsSys::Update();
    EXPECT_EQ(GraphicsSystem::getInstance().CameraMode(), false);
    GraphicsSys::DrawLine(1000.0f, 900.0f, 1400.0f, 900.0f, Vec3(0, 1, 0));
    GraphicsSys::DrawInstancedBox();
    EXPECT_TRUE(redNear(1200, 900, false));
}

TEST_F(GraphicsResourcesTest, FullScreenModeTogglesTheWindow) {
    // Each call toggles the mode, and glfwPollEvents lets the change take effect before the
    // monitor is queried; going back to windowed mode must restore the position 100, 100.
    GraphicsSys::FullScreenMode();
    glfwPollEvents();
    EXPECT_NE(glfwGetWindowMonitor(sWindow), nullptr);
    GraphicsSys::FullScreenMode();
    glfwPollEvents();
    EXPECT_EQ(glfwGetWindowMonitor(sWindow), nullptr);
    int x = 0;
    int y = 0;
    glfwGetWindowPos(sWindow, &x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
    // The off-screen picture still works at its new size.
    clearPicture(0, 0, 0);
    plainQuad(0, Vector2D(960, 540), Vector2D(1, 1), Vec3(1, 1, 1));
    GraphicsSys::Update();
    EXPECT_TRUE(near(pixel(960, 540), {255, 255, 255}));
}

}  // namespace
}  // namespace rendertest
