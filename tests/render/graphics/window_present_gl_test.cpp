// Presenting a frame under llvmpipe (the renderer of the machines the game
// is tested on) leaves the back buffer holding it.
#include "render/graphics/window_present.h"

#include <cstring>

#include "gl_scene_fixture.h"

namespace rendertest {
namespace {

using WindowPresentGlTest = GlSceneTest;

TEST_F(WindowPresentGlTest, UnderASoftwareRendererTheBackBufferKeepsThePresentedFrame) {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ASSERT_NE(renderer, nullptr);
    if (std::strstr(renderer, "llvmpipe") == nullptr) GTEST_SKIP() << "renderer " << renderer;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    // The first present of a window (a new size) swaps.
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_FALSE(WindowPresent::Present(sWindow));
    for (const Rgba& colour : {Rgba{255, 0, 0, 255}, Rgba{0, 255, 0, 255}}) {
        glClearColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        EXPECT_TRUE(WindowPresent::Present(sWindow));
        glReadBuffer(GL_BACK);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{kWidth - 1, kHeight - 1}, std::pair{960, 540}}) {
            EXPECT_TRUE(near(pixel(x, y), colour, 0)) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace rendertest
