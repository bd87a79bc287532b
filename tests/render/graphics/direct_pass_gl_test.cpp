// A pass under an opaque picture that covers the window is drawn straight
// into the window when the copy would only pass the picture through, and
// the window then shows what the copy shows.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/ecs/components/glow.h"
#include "gl_scene_fixture.h"
#include "render/text/font_sys.h"
#include "render/text/font_system.h"

namespace rendertest {
namespace {

using DirectPassGlTest = GlSceneTest;

// One frame of a level: the pass and the text into the picture, the copy to
// the window. The window's back buffer, RGBA, and whether it is presented.
std::vector<std::uint8_t> levelFrame(bool& presented, bool text = true) {
    // The pass leaves camera mode on after the UI group; every frame starts
    // from the same mode.
    GraphicsSys::SetCameraMode(false);
    GraphicsSys::BindBuffer();
    GraphicsSys::Update();
    if (text) {
        FontSys::SetSize(48);
        FontSys::SetColor(1.0f, 0.9f, 0.3f);
        FontSys::Draw("Soup of the day", 700, 300, 0);
    }
    GraphicsSys::UnbindBuffer();
    GraphicsSys::GlitchTransition();
    const std::vector<std::uint8_t> px = windowPixels();
    presented = GraphicsSystem::getInstance().FinishFrame();
    return px;
}

// The window as drawn straight and as copied from the picture: a channel
// may be one step apart (see below), no more.
void expectAlike(const std::vector<std::uint8_t>& direct, const std::vector<std::uint8_t>& copied) {
    int worst = 0;
    std::size_t differ = 0;
    for (std::size_t i = 0; i < direct.size(); ++i) {
        const int off = std::abs(direct[i] - copied[i]);
        if (off > worst) worst = off;
        if (off > 0) ++differ;
    }
    EXPECT_LE(worst, 1) << differ << " channel values differ";
}

// The same pass without text, through the picture and its copy (the scissor
// on around the whole window, so nothing is cut), over a magenta window, is
// alike to the window drawn straight.
void expectAlikeThroughThePicture(const std::vector<std::uint8_t>& direct) {
    bool presented = false;
    fillWindow(1.0f, 0.0f, 1.0f);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, kWidth, kHeight);
    const std::vector<std::uint8_t> copied = levelFrame(presented, false);
    glDisable(GL_SCISSOR_TEST);
    expectAlike(direct, copied);
}

class DirectPassScene : public DirectPassGlTest {
protected:
    void SetUp() override {
        DirectPassGlTest::SetUp();
        loadFont();

        // The kitchen's surround: opaque, larger than the window.
        sprite(0, Vector2D(960, 540), Vector2D(20, 12), loadImage(colourSteps(), "ground.png"));
        // Soft alpha from clear to full in a ramp; a sharp-edged picture at
        // full alpha and at 0.6. Texel edges fall on pixel edges: a pixel
        // centre on a texel edge may take either texel, and the window and
        // the picture need not take the same one.
        Image ramp = makeImage(240, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 240; ++x) {
                const auto a = static_cast<std::uint8_t>(x * 255 / 239);
                ramp.set(x, y, static_cast<std::uint8_t>(255 - a), 200, a, a);
            }
        }
        sprite(1, Vector2D(700, 700), Vector2D(8, 2), loadImage(ramp, "ramp.png"));
        Image sharp = makeImage(8, 8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                if ((x + y) % 3 != 0) sharp.set(x, y, 250, 60, 20);
            }
        }
        const unsigned sharpTexture = loadImage(sharp, "sharp.png");
        sprite(1, Vector2D(1500, 300), Vector2D(2, 2), sharpTexture);
        ECS.getComponent<Render>(sprite(2, Vector2D(1500, 800), Vector2D(2, 2), sharpTexture)).mAlpha = 0.6f;
        // The glitch overlay at the heaviest alpha the levels use.
        LayerSystem::getInstance().setGroupActive(3);
        marker(3, "glitch");
        GraphicsSys::GlitchSet(0.75f);
        g_apptime = 3.0;
    }
    void TearDown() override {
        FontSystem::getInstance().free();
        DirectPassGlTest::TearDown();
    }

    static Rgba picturePixel(int x, int y) {
        GraphicsSys::BindBuffer();
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        const Rgba p = pixel(x, y);
        GraphicsSys::UnbindBuffer();
        return p;
    }
};

TEST_F(DirectPassScene, TheWindowShowsWhatTheCopyShows) {
    const Rgba sentinel{10, 200, 30, 255};
    clearPicture(sentinel.r, sentinel.g, sentinel.b);
    bool presented = false;
    const std::vector<std::uint8_t> direct = levelFrame(presented);
    EXPECT_TRUE(presented);
    // The picture was left alone: the pass went into the window.
    EXPECT_TRUE(near(picturePixel(50, 50), sentinel, 0));

    // With the scissor on (around the whole window, so nothing is cut) the
    // same pass goes through the picture and its copy.
    fillWindow(1.0f, 0.0f, 1.0f);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, kWidth, kHeight);
    const std::vector<std::uint8_t> copied = levelFrame(presented);
    glDisable(GL_SCISSOR_TEST);
    EXPECT_TRUE(presented);
    EXPECT_FALSE(near(picturePixel(50, 50), sentinel, 0));

    // Blending a colour that is no whole number of 255ths (the text's, the
    // glitch noise's) may round to the next value in the window than in the
    // picture; nothing else may differ.
    expectAlike(direct, copied);
}

// A glow outline reaches past its sprite's pixels: straight into the
// window, its soft alpha there is multiplied in as well.
TEST_F(DirectPassScene, AGlowOutlineShowsAsTheCopyShowsIt) {
    // Half see-through: so is the outline's rim.
    Image lit = makeImage(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) lit.set(x, y, 250, 60, 20, 128);
    }
    const Entity e = sprite(2, Vector2D(400, 300), Vector2D(2, 2), loadImage(lit, "lit.png"));
    Glow glow;
    glow.mColour = Vec3(1.0f, 1.0f, 0.2f);
    glow.mSize = 0.25f;
    glow.mIsOn = true;
    ECS.addComponent(e, glow);
    bool presented = false;
    fillWindow(1.0f, 0.0f, 1.0f);
    const std::vector<std::uint8_t> direct = levelFrame(presented, false);
    expectAlikeThroughThePicture(direct);
}

// A still pass with nothing else drawn goes through the picture the second
// time, so that the frames after it are left out.
TEST_F(DirectPassScene, AStillPassIsLeftOutAfterItsSecondFrame) {
    const Rgba sentinel{10, 200, 30, 255};
    clearPicture(sentinel.r, sentinel.g, sentinel.b);
    bool presented = false;
    levelFrame(presented, false);
    EXPECT_TRUE(presented);
    EXPECT_TRUE(near(picturePixel(50, 50), sentinel, 0));
    levelFrame(presented, false);
    EXPECT_TRUE(presented);
    EXPECT_FALSE(near(picturePixel(50, 50), sentinel, 0));
    levelFrame(presented, false);
    EXPECT_FALSE(presented);
}

TEST_F(DirectPassScene, AMosaicCopyKeepsThePassInThePicture) {
    GraphicsSystem::getInstance().Effects().glitchStrength = 0.02f;
    const Rgba sentinel{10, 200, 30, 255};
    clearPicture(sentinel.r, sentinel.g, sentinel.b);
    bool presented = false;
    levelFrame(presented);
    EXPECT_FALSE(near(picturePixel(50, 50), sentinel, 0));
}

// A panel with a soft border and full texels inside: the ground is left out
// under its full texels only, and the window's alpha is still multiplied in
// under its border. Over a magenta window, a hole too large would show
// magenta through the border.
TEST_F(DirectPassScene, ASoftEdgedPanelHidesOnlyWhatItsFullTexelsCover) {
    // Large enough for its box of full texels to be looked for.
    Image panel = makeImage(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const bool border = std::min({x, y, 255 - x, 255 - y}) < 32;
            if (border) {
                panel.set(x, y, 0, 0, 0, 128);
            } else {
                panel.set(x, y, 200, 40, 90);
            }
        }
    }
    // 480 pixels a side: the border is 60 pixels wide.
    const Entity e = sprite(2, Vector2D(1100, 500), Vector2D(4, 4), loadImage(panel, "panel.png"));
    ECS.getComponent<Render>(e).mAlpha = 0.0f;  // left out: the ground alone
    bool presented = false;
    fillWindow(1.0f, 0.0f, 1.0f);
    const std::vector<std::uint8_t> ground = levelFrame(presented, false);
    ECS.getComponent<Render>(e).mAlpha = 1.0f;
    fillWindow(1.0f, 0.0f, 1.0f);
    const std::vector<std::uint8_t> direct = levelFrame(presented, false);
    const auto at = [](const std::vector<std::uint8_t>& px, int x, int y, int c) {
        return static_cast<int>(px[(static_cast<std::size_t>(y) * kWidth + x) * 4 + static_cast<std::size_t>(c)]);
    };
    // Black at alpha a over the ground, then the colour times the alpha the
    // blend left (a * a + 1 - a), as the copy shows it.
    const double a = 128.0 / 255.0;
    for (const auto& [x, y] : {std::pair{890, 500}, std::pair{1100, 290}, std::pair{1310, 500}, std::pair{1100, 710}}) {
        for (int c = 0; c < 3; ++c) {
            const double want = at(ground, x, y, c) * (1.0 - a) * (a * a + 1.0 - a);
            EXPECT_NEAR(at(direct, x, y, c), want, 3.0) << x << ", " << y << " channel " << c;
        }
    }
    EXPECT_EQ(at(direct, 1100, 500, 0), 200);
    expectAlikeThroughThePicture(direct);
}

}  // namespace
}  // namespace rendertest
