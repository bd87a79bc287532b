// Frames that would show what the window already shows are left out, and
// whatever changes is drawn.
#include "gl_scene_fixture.h"

namespace rendertest {
namespace {

using FrameReuseGlTest = GlSceneTest;

// One frame of a compositing state: the pass into the picture, the copy to
// the window and the end of the frame. True when the buffers would swap.
bool compositeFrame() {
    GraphicsSys::BindBuffer();
    GraphicsSys::Update();
    GraphicsSys::UnbindBuffer();
    GraphicsSys::GlitchTransition();
    return GraphicsSystem::getInstance().FinishFrame();
}

TEST_F(FrameReuseGlTest, AStillSceneIsPresentedOnceAndAChangeIsDrawn) {
    const Entity quad = plainQuad(0, Vector2D(600, 540), Vector2D(2, 2), Vec3(1, 0, 0));
    EXPECT_TRUE(compositeFrame());
    EXPECT_FALSE(compositeFrame());
    EXPECT_FALSE(compositeFrame());

    ECS.getComponent<Transform>(quad).mPosition = Vector2D(1300, 540);
    fillWindow(0, 1, 0);
    EXPECT_TRUE(compositeFrame());
    glReadBuffer(GL_BACK);
    EXPECT_TRUE(near(pixel(1300, 540), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(200, 200), {0, 0, 0}));  // copied over the green

    // A new texture may reuse a deleted one's name: everything is drawn.
    EXPECT_FALSE(compositeFrame());
    Image img = makeImage(2, 2);
    const unsigned texture = loadImage(img, "reuse.png");
    EXPECT_TRUE(compositeFrame());
    GraphicsSys::DeleteTexture(texture);
    EXPECT_TRUE(compositeFrame());
}

TEST_F(FrameReuseGlTest, ADrawAfterALeftOutCopyFindsThePictureUnderIt) {
    plainQuad(0, Vector2D(600, 540), Vector2D(2, 2), Vec3(1, 0, 0));
    EXPECT_TRUE(compositeFrame());
    EXPECT_FALSE(compositeFrame());

    // The next frame leaves its pass and copy out, then draws into the
    // window: the copy is made before that draw.
    fillWindow(0, 1, 0);
    GraphicsSys::BindBuffer();
    GraphicsSys::Update();
    GraphicsSys::UnbindBuffer();
    GraphicsSys::GlitchTransition();
    GraphicsSystem::getInstance().DrawQuad(*mQuad, GraphicsMath::modelMatrix(Vector2D(1300, 540), 0, Vector2D(1, 1)),
                                           Vec3(0, 0, 1));
    EXPECT_TRUE(GraphicsSystem::getInstance().FinishFrame());
    glReadBuffer(GL_BACK);
    EXPECT_TRUE(near(pixel(600, 540), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(200, 200), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(1300, 540), {0, 0, 255}));
    // The window held more than the copy: the next frame is presented.
    EXPECT_TRUE(compositeFrame());
}

TEST_F(FrameReuseGlTest, AMovingGlitchPatternIsDrawnEveryFrame) {
    LayerSystem::getInstance().setGroupActive(3);
    marker(3, "glitch");
    GraphicsSys::GlitchSet(0.5f);
    g_dt = 0.2;
    EXPECT_TRUE(compositeFrame());
    g_apptime += g_dt;
    EXPECT_TRUE(compositeFrame());
    // Once the overlay is clear, the still picture is left alone.
    GraphicsSys::GlitchSet(0.0f);
    g_apptime += g_dt;
    EXPECT_TRUE(compositeFrame());
    g_apptime += g_dt;
    EXPECT_FALSE(compositeFrame());
}

}  // namespace
}  // namespace rendertest
