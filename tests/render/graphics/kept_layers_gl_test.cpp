// The still leading run of a level's pass, kept in a picture of its own:
// the window shows what drawing every sprite shows, the run is not drawn
// again while it stays the same, and a change to a kept sprite, or to a
// later picture that hides part of one, shows at once.
#include <GL/glew.h>

#include "gl_scene_fixture.h"

namespace rendertest {
namespace {

constexpr Rgba kGround{60, 120, 180, 255};
constexpr Rgba kMover{250, 60, 20, 255};
constexpr Rgba kPanel{200, 40, 90, 255};

class KeptLayersScene : public GlSceneTest {
protected:
    void SetUp() override {
        GlSceneTest::SetUp();
        // In camera mode, the camera at the origin: world (x, y) is window
        // pixel (960 + x, 540 + y). The ground covers the window.
        mGroundTexture = loadImage(solidImage(kGround), "ground.png");
        sprite(0, Vector2D(0, 0), Vector2D(20, 12), mGroundTexture);
        // A soft-edged ramp (its alpha is multiplied in afterwards) and an
        // opaque picture that moves: with them the run draws more pixels
        // than the window holds, enough to be kept.
        Image ramp = makeImage(240, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 240; ++x) {
                const auto a = static_cast<std::uint8_t>(x * 255 / 239);
                ramp.set(x, y, static_cast<std::uint8_t>(255 - a), 200, a, a);
            }
        }
        sprite(1, Vector2D(-300, 200), Vector2D(12, 2), loadImage(ramp, "ramp.png"));
        mMover = sprite(1, Vector2D(400, -200), Vector2D(2, 2), loadImage(solidImage(kMover), "mover.png"));
        // A panel outside the camera, opaque, over 64K pixels of the ground.
        LayerSystem::getInstance().setGroupActive(3);
        mPanel = sprite(3, Vector2D(960, 540), Vector2D(4, 4), loadImage(solidImage(kPanel), "panel.png"));
    }

    // One frame of a level (something drawn after the pass, as its text is,
    // so that every frame is drawn) over a window filled with magenta; the
    // window's back buffer, RGBA.
    static std::vector<std::uint8_t> frame() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        GraphicsSys::SetCameraMode(true);
        GraphicsSys::BindBuffer();
        GraphicsSys::Update();
        GraphicsSystem::getInstance().PrepareDraw();
        GraphicsSys::UnbindBuffer();
        GraphicsSys::GlitchTransition();
        const std::vector<std::uint8_t> px = windowPixels();
        GraphicsSystem::getInstance().FinishFrame();
        return px;
    }

    static Rgba at(const std::vector<std::uint8_t>& px, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
        return Rgba{px[i], px[i + 1], px[i + 2], px[i + 3]};
    }

    static std::size_t differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
        return n;
    }

    unsigned mGroundTexture = 0;
    Entity mMover = 0;
    Entity mPanel = 0;
};

TEST_F(KeptLayersScene, TheWindowIsTheSameWhetherTheRunIsDrawnOrKept) {
    const std::vector<std::uint8_t> drawn = frame();
    ASSERT_TRUE(near(at(drawn, 100, 100), kGround, 0));
    ASSERT_TRUE(near(at(drawn, 1360, 340), kMover, 0));
    ASSERT_TRUE(near(at(drawn, 960, 540), kPanel, 0));
    // The second frame draws the run into the kept picture, the third copies it.
    EXPECT_EQ(differing(frame(), drawn), 0u);
    EXPECT_EQ(differing(frame(), drawn), 0u);
    // The ground's texels changed behind the renderer's back: drawn again,
    // the ground would show them; kept, it shows what was drawn.
    const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    glBindTexture(GL_TEXTURE_2D, mGroundTexture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_TRUE(near(at(frame(), 100, 100), kGround, 0));
}

// Each case changes the scene after the run was kept, then reads a pixel.
struct Change {
    const char* name;
    bool moveMover;  // else the panel moves
    int x;
    int y;
    Rgba want;
};

TEST_F(KeptLayersScene, AChangeShowsAtOnce) {
    const Change changes[] = {
        {"the kept sprite, where it went", true, 520, 340, kMover},
        {"the kept sprite, where it was", true, 1360, 340, kGround},
        {"a panel hiding kept pixels, where it was", false, 960, 540, kGround},
        {"a panel hiding kept pixels, where it went", false, 1660, 900, kPanel},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        ECS.getComponent<Transform>(mMover).mPosition = Vector2D(400, -200);
        ECS.getComponent<Transform>(mPanel).mPosition = Vector2D(960, 540);
        for (int i = 0; i < 3; ++i) frame();
        if (c.moveMover) {
            ECS.getComponent<Transform>(mMover).mPosition = Vector2D(-400, -200);
        } else {
            ECS.getComponent<Transform>(mPanel).mPosition = Vector2D(1660, 900);
        }
        EXPECT_TRUE(near(at(frame(), c.x, c.y), c.want, 0));
        EXPECT_TRUE(near(at(frame(), c.x, c.y), c.want, 0));
    }
}

// A minigame's frame over most of the level, drawn after a sprite it hides
// whole that changes every frame (the chef's animation under the frame):
// the run around the frame, the sprites after the hidden one included, is
// still kept, and the window is what drawing every sprite shows.
TEST_F(KeptLayersScene, UnderALargePanelTheRunAroundItIsKept) {
    // 1200 x 720 pixels over the middle of the window; the mover lies
    // under it. A sprite after the mover shows left of the panel.
    ECS.getComponent<Transform>(mPanel).mScale = Vector2D(10, 6);
    const unsigned keptTexture = loadImage(solidImage(kMover), "kept.png");
    sprite(1, Vector2D(-800, -400), Vector2D(1, 1), keptTexture);
    const std::vector<std::uint8_t> drawn = frame();
    ASSERT_TRUE(near(at(drawn, 160, 140), kMover, 0));
    ASSERT_TRUE(near(at(drawn, 960, 540), kPanel, 0));
    Transform& hidden = ECS.getComponent<Transform>(mMover);
    for (int i = 0; i < 3; ++i) {
        hidden.mPosition.x += 1.0f;
        EXPECT_EQ(differing(frame(), drawn), 0u) << "frame " << i;
    }
    // The sprite's texels changed behind the renderer's back: kept, the
    // window still shows what was drawn.
    const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    glBindTexture(GL_TEXTURE_2D, keptTexture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    hidden.mPosition.x += 1.0f;
    EXPECT_TRUE(near(at(frame(), 160, 140), kMover, 0));
}

}  // namespace
}  // namespace rendertest
