// Fade and glitch overlays and the mosaic copy to the window.
#include <cstring>
#include <iterator>
#include <vector>

#include "gl_scene_fixture.h"

namespace rendertest {
namespace {

using ScreenEffectsGlTest = GlSceneTest;

// Fills the window green, copies the picture over it and leaves the window
// bound for reading.
void copyToGreenWindow() {
    GraphicsSystem::getInstance().InvalidateFrames();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    GraphicsSys::GlitchTransition();
    glReadBuffer(GL_BACK);
}

TEST_F(ScreenEffectsGlTest, FadeOverlayDarkensByTheRampsAlpha) {
    clearPicture(255, 255, 255);
    g_dt = 0.5;
    GraphicsSys::FadeToBlack(1.0f);
    GraphicsSys::Update();  // drawn at 0, then alpha becomes 0.5
    EXPECT_TRUE(near(pixel(960, 540), {255, 255, 255}));
    clearPicture(255, 255, 255);
    GraphicsSys::Update();  // drawn at 0.5
    EXPECT_TRUE(near(pixel(960, 540), {127, 127, 127}, 2));
    clearPicture(255, 255, 255);
    GraphicsSys::Update();  // drawn at 1: complete
    EXPECT_TRUE(near(pixel(10, 10), {0, 0, 0}));
    EXPECT_TRUE(GraphicsSys::FadeComplete());
    // The screen stays black until a fade to clear.
    clearPicture(255, 255, 255);
    GraphicsSys::Update();
    EXPECT_TRUE(near(pixel(1900, 1070), {0, 0, 0}));
}

TEST_F(ScreenEffectsGlTest, ViewportFadeIsDrawnAtTheConsoleEntity) {
    clearPicture(255, 255, 255);
    LayerSystem::getInstance().setGroupActive(3);
    plainQuad(3, Vector2D(300, 540), Vector2D(1, 1), Vec3(0, 0, 1));    // before "Console"
    const Entity console = marker(3, "Console");
    plainQuad(3, Vector2D(1600, 540), Vector2D(1, 1), Vec3(0, 1, 0));   // after it

    GraphicsSystem::getInstance().Effects().fadeAlpha = 1.0f;
    GraphicsSystem::getInstance().Effects().viewportFade = true;
    GraphicsSys::Update();
    EXPECT_TRUE(near(pixel(960, 540), {0, 0, 0}));     // the world
    EXPECT_TRUE(near(pixel(300, 540), {0, 0, 0}));     // UI before "Console"
    EXPECT_TRUE(near(pixel(1600, 540), {0, 255, 0}));  // UI after it

    // Without an active "Console" the viewport fade is not drawn at all.
    ECS.getComponent<Default>(console).isActive = false;
    clearPicture(255, 255, 255);
    GraphicsSys::Update();
    EXPECT_TRUE(near(pixel(960, 540), {255, 255, 255}));
}

TEST_F(ScreenEffectsGlTest, GlitchOverlayDrawsAtTheGlitchEntityOnlyWithAlpha) {
    LayerSystem::getInstance().setGroupActive(3);
    marker(3, "glitch");

    auto changedPixels = [] {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        int count = 0;
        for (std::size_t i = 0; i < px.size(); i += 4) count += (px[i] | px[i + 1] | px[i + 2]) != 0;
        return count;
    };
    g_dt = 0.1;
    g_apptime = 12.3;
    GraphicsSys::Update();
    EXPECT_EQ(changedPixels(), 0);  // alpha 0: nothing drawn

    GraphicsSys::GlitchSet(1.0f);
    GraphicsSys::Update();
    const int lit = changedPixels();
    EXPECT_GT(lit, kWidth * kHeight / 100);
    EXPECT_LT(lit, kWidth * kHeight / 2);
    Shader* program = GraphicsSystem::getInstance().Program("glitchCells");
    float time = 0.0f;
    glGetUniformfv(program->GetProgram(), program->Location("currentTime"), &time);
    EXPECT_FLOAT_EQ(time, 12.3f);
}

// The overlay works the pattern out once per cell into a small texture. A
// player must see the very picture the per-pixel pattern gave: at each
// glitch alpha of the levels' tuning, at several steps of the pattern and
// two grid sizes, both are drawn over the same picture and compared pixel
// for pixel.
TEST_F(ScreenEffectsGlTest, GlitchCellsDrawThePerPixelPatternAtEveryLevel) {
    LayerSystem::getInstance().setGroupActive(3);
    marker(3, "glitch");
    Shader reference("resources/shaders/glitch.vert", "tests/render/graphics/fixtures/glitch_per_pixel.frag");
    const float screen[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    GLuint array = 0;
    GLuint buffer = 0;
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(screen), screen, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glBindVertexArray(0);
    auto picture = [] {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    g_dt = 0.1;  // the pattern's clock moves on at every draw
    for (const int grid : {150, 64}) {
        GraphicsSystem::getInstance().Effects().glitchGridSize = grid;
        for (const float alpha : {0.15f, 0.3f, 0.45f, 0.6f, 0.75f}) {
            for (const double time : {12.3, 47.0, 130.6}) {
                g_apptime = time;
                clearPicture(40, 120, 200);
                GraphicsSys::GlitchSet(alpha);
                GraphicsSys::Update();
                const std::vector<std::uint8_t> cells = picture();

                clearPicture(40, 120, 200);
                reference.Use();
                reference.SetFloat("currentTime", static_cast<float>(time));
                reference.SetFloat("gridSize", static_cast<float>(grid));
                reference.SetFloat("alpha", alpha);
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glBindVertexArray(array);
                glDrawArrays(GL_TRIANGLES, 0, 6);
                glBindVertexArray(0);
                const std::vector<std::uint8_t> perPixel = picture();

                std::size_t differ = 0;
                std::size_t lit = 0;
                for (std::size_t i = 0; i < cells.size(); i += 4) {
                    differ += std::memcmp(&cells[i], &perPixel[i], 4) != 0;
                    lit += perPixel[i] != 40 || perPixel[i + 1] != 120 || perPixel[i + 2] != 200;
                }
                EXPECT_EQ(differ, 0u) << "grid " << grid << ", alpha " << alpha << ", time " << time;
                EXPECT_GT(lit, cells.size() / 4 / 100);
            }
        }
    }
    // The Shader object leaves its program to the context: deleted here so
    // later tests count only their own.
    glUseProgram(0);
    glDeleteProgram(reference.GetProgram());
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &array);
}

// An opaque panel drawn after the overlay (a minigame's frame) paints over
// part of it: the overlay is left out there, and the picture is the same as
// with the overlay drawn whole. The panel's edges fall inside pixels and
// inside the overlay's cells.
TEST_F(ScreenEffectsGlTest, GlitchUnderALaterOpaquePanelLeavesThePictureAsItWas) {
    LayerSystem::getInstance().setGroupActive(3);
    marker(3, "glitch");
    Image solid = makeImage(4, 4, 3);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) solid.set(x, y, 30, 200, 70);
    }
    const Entity panel = sprite(3, Vector2D(900.2f, 500.6f), Vector2D(5.13f, 3.27f), loadImage(solid, "panel.png"));
    auto picture = [] {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    GraphicsSys::GlitchSet(0.75f);
    g_dt = 0.0;
    for (const double time : {12.3, 47.0}) {
        g_apptime = time;
        // The panel left out (alpha 0): the overlay is drawn whole.
        ECS.getComponent<Render>(panel).mAlpha = 0.0f;
        clearPicture(40, 120, 200);
        GraphicsSys::Update();
        const std::vector<std::uint8_t> whole = picture();
        ECS.getComponent<Render>(panel).mAlpha = 1.0f;
        clearPicture(40, 120, 200);
        GraphicsSys::Update();
        const std::vector<std::uint8_t> cut = picture();
        // The panel's pixels are its colour; every other pixel as before.
        std::size_t onPanel = 0;
        std::size_t differ = 0;
        for (std::size_t i = 0; i < cut.size(); i += 4) {
            const bool panelColour = cut[i] == 30 && cut[i + 1] == 200 && cut[i + 2] == 70;
            onPanel += panelColour;
            differ += !panelColour && std::memcmp(&cut[i], &whole[i], 4) != 0;
        }
        EXPECT_EQ(differ, 0u) << "time " << time;
        // 615.6 x 392.4 pixels.
        EXPECT_NEAR(static_cast<double>(onPanel), 616.0 * 392.0, 1300.0);
    }
}

TEST_F(ScreenEffectsGlTest, TransitionCopiesThePictureToTheWindowInMosaicBlocks) {
    // Left of x = 970 red, right of it blue.
    plainQuad(0, Vector2D(485, 540), Vector2D(970.0f / 120.0f, 9.0f), Vec3(1, 0, 0));
    plainQuad(0, Vector2D(970 + 475, 540), Vector2D(950.0f / 120.0f, 9.0f), Vec3(0, 0, 1));
    GraphicsSys::Update();
    GraphicsSys::UnbindBuffer();

    auto copyAndRead = [](int x, int y) {
        copyToGreenWindow();
        return pixel(x, y);
    };
    // At rest the picture passes unchanged, right up to the edge.
    EXPECT_TRUE(near(copyAndRead(300, 300), {255, 0, 0}, 0));
    EXPECT_TRUE(near(copyAndRead(969, 300), {255, 0, 0}, 0));
    EXPECT_TRUE(near(copyAndRead(970, 300), {0, 0, 255}, 0));

    // Full strength: blocks of 0.02 x 1920 = 38.4 pixels; the block holding
    // x = 960..998 takes the colour at its centre (blue).
    GraphicsSystem::getInstance().Effects().glitchStrength = 0.02f;
    EXPECT_TRUE(near(copyAndRead(965, 300), {0, 0, 255}));
    EXPECT_TRUE(near(copyAndRead(955, 300), {255, 0, 0}));
    EXPECT_FLOAT_EQ(GraphicsSystem::getInstance().Effects().mosaicSizeY, 1920.0f * 0.02f / 1080.0f);
}

// The copy writes every window pixel as the picture laid over black (colour
// times alpha, rounded), without reading the window: what was there before,
// and a translucent picture pixel, give the same result as blending over a
// black window.
TEST_F(ScreenEffectsGlTest, TransitionLaysThePictureOverBlackWhateverTheWindowHeld) {
    struct Case {
        std::uint8_t r, g, b, a;
    };
    const Case cases[] = {{255, 255, 255, 255}, {255, 128, 0, 128}, {200, 100, 50, 1}, {255, 255, 255, 0},
                          {90, 180, 240, 191}};
    // One 1-pixel column per case along the bottom row of the picture.
    glBindTexture(GL_TEXTURE_2D, GraphicsSystem::getInstance().GetFrameTexture());
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        const std::uint8_t texel[] = {c.r, c.g, c.b, c.a};
        glTexSubImage2D(GL_TEXTURE_2D, 0, i, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    copyToGreenWindow();
    const auto over = [](int channel, int alpha) { return (channel * alpha + 127) / 255; };
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        std::uint8_t got[4] = {};
        glReadPixels(i, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, got);
        EXPECT_TRUE(near({got[0], got[1], got[2], 255}, {over(c.r, c.a), over(c.g, c.a), over(c.b, c.a), 255}, 0))
            << "case " << i;
    }
    EXPECT_TRUE(glIsEnabled(GL_BLEND));  // what is drawn after the copy still blends
}

// After the mosaic copy the picture is the next frame's draw target again; it
// must not stay bound for the next frame's plain quads to sample (a read of
// the texture being drawn into).
TEST_F(ScreenEffectsGlTest, TransitionLeavesThePictureUnboundForTheNextFrame) {
    plainQuad(0, Vector2D(960, 540), Vector2D(16.0f, 9.0f), Vec3(1, 0, 0));
    GraphicsSys::Update();
    GraphicsSys::UnbindBuffer();
    GraphicsSys::GlitchTransition();
    GLint bound = -1;
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);

    // The next frame: a plain quad drawn into the picture shows its colour.
    ECS.clearAllEntities();
    LayerSystem::getInstance().Reset();
    LayerSystem::getInstance().CreateGroup(4);
    for (unsigned g = 0; g < 3; ++g) LayerSystem::getInstance().setGroupActive(g);
    clearPicture(0, 0, 0);
    plainQuad(0, Vector2D(960, 540), Vector2D(16.0f, 9.0f), Vec3(0, 1, 0));
    GraphicsSys::Update();
    EXPECT_TRUE(near(pixel(960, 540), {0, 255, 0}, 0));
}

}  // namespace
}  // namespace rendertest
