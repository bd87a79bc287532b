// A level frame drawn straight into a window whose back buffer still holds
// the last presented frame copies the kept picture only where that frame
// drew after its copy: the window is byte for byte what copying the kept
// picture over the whole window gives, and anything not known about the
// last frame falls back to the whole copy.
#include <algorithm>
#include <functional>
#include <string>

#include "core/ecs/components/glow.h"
#include "gl_scene_fixture.h"
#include "render/text/font_sys.h"
#include "render/text/font_system.h"

namespace rendertest {
namespace {

constexpr Rgba kGround{60, 120, 180, 255};

class WindowDamageScene : public GlSceneTest {
protected:
    void SetUp() override {
        GlSceneTest::SetUp();
        loadFont();
        // In camera mode, the camera at the origin: world (x, y) is window
        // pixel (960 + x, 540 + y). The ground covers the window and is kept.
        mGround = sprite(0, Vector2D(0, 0), Vector2D(20, 12), loadImage(solidImage(kGround), "ground.png"));
        // Soft alpha in the kept run: its tiles are multiplied every frame.
        mRampTexture = loadImage(ramp(), "ramp.png");
        sprite(1, Vector2D(-300, 200), Vector2D(12, 2), mRampTexture);
        // A chef walking, after the kept run.
        mWalker = sprite(1, Vector2D(-600, -200), Vector2D(2, 2), loadImage(solidImage({250, 60, 20, 255}), "walker.png"));
        Glow glow;
        glow.mColour = Vec3(1.0f, 1.0f, 0.2f);
        glow.mSize = 0.2f;
        ECS.addComponent(mWalker, glow);
        // Outside the camera: a panel and a soft badge, and the glitch.
        LayerSystem::getInstance().setGroupActive(3);
        mPanel = sprite(3, Vector2D(1400, 540), Vector2D(3, 3), loadImage(solidImage({200, 40, 90, 255}), "panel.png"));
        mBadge = sprite(3, Vector2D(1500, 200), Vector2D(2, 1), mRampTexture);
        // Over the walker's path, a frame with a soft border round a box of
        // full texels of one colour, drawn in bands, unblended and cleared.
        sprite(3, Vector2D(500, 340), Vector2D(2, 2), loadImage(framed(), "frame.png"));
        marker(3, "glitch");
        g_dt = 0.2;  // the glitch pattern moves on at every frame
    }
    void TearDown() override {
        FontSystem::getInstance().free();
        GlSceneTest::TearDown();
    }

    static Image framed() {
        Image img = makeImage(256, 256);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                if (std::min({x, y, 255 - x, 255 - y}) < 32) {
                    img.set(x, y, 0, 0, 0, 128);
                } else {
                    img.set(x, y, 40, 200, 90);
                }
            }
        }
        return img;
    }

    static Image ramp() {
        Image img = makeImage(240, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 240; ++x) {
                const auto a = static_cast<std::uint8_t>(x * 255 / 239);
                img.set(x, y, static_cast<std::uint8_t>(255 - a), 200, a, a);
            }
        }
        return img;
    }

    // One frame of a level: the pass, its text, the copy and the present.
    // Kept, the window is presented keeping its back buffer, and the next
    // frame starts from it; else it is swapped, and the next frame starts
    // from a window filled with magenta. The window's back buffer, RGBA.
    std::vector<std::uint8_t> frame(bool kept) {
        if (!kept) fillMagenta();
        GraphicsSys::SetCameraMode(true);
        GraphicsSys::BindBuffer();
        GraphicsSys::Update();
        FontSys::SetSize(48);
        FontSys::SetColor(1.0f, 0.9f, 0.3f);
        FontSys::Draw(mText, mTextX, 300, 0);
        GraphicsSys::UnbindBuffer();
        GraphicsSys::GlitchTransition();
        // Text drawn after the copy, as a screen may draw it.
        // (The colour puts the text's program back in use.)
        if (!mLateText.empty()) {
            FontSys::SetColor(0.3f, 1.0f, 0.9f);
            FontSys::Draw(mLateText, 300, 900, 0);
        }
        // What a debug window's draw tells.
        if (mDrawWithNoBox) GraphicsSystem::getInstance().PrepareDraw();
        const std::vector<std::uint8_t> px = windowPixels();
        GraphicsSystem& gfx = GraphicsSystem::getInstance();
        if (gfx.FinishFrame()) gfx.Presented(kept);
        return px;
    }

    // Fills the window behind the renderer's back.
    static void fillMagenta(const PixelCover::Box& box = {0, 0, kWidth, kHeight}) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }

    static Rgba at(const std::vector<std::uint8_t>& px, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
        return Rgba{px[i], px[i + 1], px[i + 2], px[i + 3]};
    }

    Entity mGround = 0;
    Entity mWalker = 0;
    Entity mPanel = 0;
    Entity mBadge = 0;
    unsigned mRampTexture = 0;
    std::string mText = "Soup";
    std::string mLateText;
    bool mDrawWithNoBox = false;
    int mTextX = 700;
};

// One frame's scene: the walker's x and glow, the panel's x, the badge
// shown, the text and its x, the glitch pattern's time, the text drawn
// after the copy, the glitch overlay's alpha.
struct DamageStep {
    float walkerX;
    bool glow;
    float panelX;
    bool badge;
    const char* text;
    int textX;
    double time;
    const char* late = "";
    float glitch = 0.75f;
    // A draw with no box after the copy (a debug window).
    bool noBox = false;
    float groundX = 0.0f;
};

TEST_F(WindowDamageScene, FramesFromTheLastOneAreThoseOfTheWholeCopy) {
    const DamageStep steps[] = {
        {-600, false, 1400, false, "Soup", 700, 1.0},
        {-560, false, 1400, false, "Soup", 700, 1.0},
        {-520, false, 1400, false, "Soup", 700, 1.3},  // the kept picture is drawn
        {-480, false, 1400, false, "Soup", 700, 1.3},  // and copied: from here on, from the last frame
        {-440, false, 1400, true, "Soup", 700, 1.6, "Hot"},   // the badge appears
        {-440, true, 1400, true, "Soup of the day", 700, 1.6, "Hot pan"},
        {-400, false, 1400, false, "Stew", 900, 1.9, "Hot"},  // glow off, badge gone, text moved
        {-400, false, 1200, false, "Stew", 900, 2.2},  // the panel moves
        {-400, false, 1200, false, "", 900, 2.5},      // no text
        {-360, false, 1200, false, "Bread", 400, 2.8},
        {-360, false, 1200, false, "Bread", 400, 2.8},
        // The noise standing still: only the tiles that changed are drawn,
        // and a text or a draw with no box reaching past them first draws
        // the tiles it reaches.
        {-340, false, 1200, false, "Bread", 400, 2.8},
        {-340, false, 1200, false, "Bread", 1500, 2.8, "Hot"},
        {-340, true, 1200, true, "Bread", 1500, 2.8, "Hot pan on the left"},
        {-320, false, 1200, false, "Bread", 1500, 2.8, "", 0.75f, true},
        {-320, false, 1200, false, "Bread", 1500, 2.8},
        // The ground moves: nothing is kept for a while, and the frames
        // after it are drawn from the whole pass, clipped.
        {-320, false, 1200, false, "Bread", 1500, 2.8, "", 0.75f, false, 1.0f},
        {-300, false, 1200, false, "Bread", 1500, 2.8, "", 0.75f, false, 1.0f},
        {-280, true, 1200, true, "Stew", 1500, 2.8, "Hot", 0.75f, false, 1.0f},
        {-280, false, 1200, false, "Stew", 700, 2.8, "Hot", 0.75f, false, 1.0f},
        // Without the noise, whose runs change at every step.
        {-360, false, 1200, false, "Bread", 400, 2.8, "Cold pan", 0.0f},
        {-360, false, 1200, false, "Bread", 400, 2.8, "Hot", 0.0f},
        {-360, true, 1200, false, "Bread", 400, 2.8, "", 0.0f},
        {-320, false, 1200, true, "Bread and butter", 400, 2.8, "", 0.0f},
        {-320, false, 1200, false, "Bread", 400, 2.8, "", 0.0f},
    };
    const auto play = [&](bool kept) {
        GraphicsSystem::getInstance().InvalidateFrames();
        std::vector<std::vector<std::uint8_t>> frames;
        for (const DamageStep& s : steps) {
            ECS.getComponent<Transform>(mWalker).mPosition = Vector2D(s.walkerX, -200);
            ECS.getComponent<Transform>(mGround).mPosition = Vector2D(s.groundX, 0);
            ECS.getComponent<Glow>(mWalker).mIsOn = s.glow;
            ECS.getComponent<Transform>(mPanel).mPosition = Vector2D(s.panelX, 540);
            ECS.getComponent<Render>(mBadge).mAlpha = s.badge ? 1.0f : 0.0f;
            mText = s.text;
            mTextX = s.textX;
            mLateText = s.late;
            mDrawWithNoBox = s.noBox;
            GraphicsSys::GlitchSet(s.glitch);
            g_apptime = s.time;
            frames.push_back(frame(kept));
        }
        return frames;
    };
    const std::vector<std::vector<std::uint8_t>> whole = play(false);
    const std::vector<std::vector<std::uint8_t>> fromLast = play(true);
    ASSERT_TRUE(near(at(whole[0], 100, 100), kGround, 0));
    for (std::size_t i = 0; i < whole.size(); ++i) {
        std::size_t differ = 0;
        for (std::size_t k = 0; k < whole[i].size(); ++k) differ += whole[i][k] != fromLast[i][k] ? 1 : 0;
        EXPECT_EQ(differ, 0u) << "frame " << i;
    }
}

// Each case: what changes between two frames of a level whose noise stands
// still, after magenta was painted behind the renderer's back over a tile
// of the panel; whether the second frame draws that tile again.
TEST_F(WindowDamageScene, OnlyTheTilesWhoseDrawsChangedAreDrawnAgain) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool drawn;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"the badge shows, away from the panel", [this] { ECS.getComponent<Render>(mBadge).mAlpha = 1.0f; }, false},
        {"the panel moves", [this] { ECS.getComponent<Transform>(mPanel).mPosition = Vector2D(1401, 540); }, true},
        {"the panel fades", [this] { ECS.getComponent<Render>(mPanel).mAlpha = 0.9f; }, true},
    };
    const PixelCover::Box probe{1392, 528, 1408, 544};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ECS.getComponent<Render>(mBadge).mAlpha = 0.0f;
        ECS.getComponent<Render>(mPanel).mAlpha = 1.0f;
        ECS.getComponent<Transform>(mPanel).mPosition = Vector2D(1400, 540);
        g_apptime = 1.0;
        GraphicsSystem::getInstance().InvalidateFrames();
        for (int i = 0; i < 4; ++i) frame(true);
        ASSERT_FALSE(near(at(frame(true), 1400, 536), Rgba{255, 0, 255, 255}, 60));
        fillMagenta(probe);
        c.change();
        const Rgba got = at(frame(true), 1400, 536);
        EXPECT_EQ(near(got, Rgba{255, 0, 255, 255}, 0), !c.drawn);
    }
}

// Each case: something between two frames of a still level; whether the
// second starts from the first (magenta painted behind the renderer's back
// where no draw of the first touched then stays) or draws the whole window.
TEST_F(WindowDamageScene, AnythingNotKnownAboutTheLastFrameDrawsTheWhole) {
    struct Case {
        const char* name;
        // Done in the first frame's place, or instead of it.
        std::function<std::vector<std::uint8_t>()> first;
        // Done between the frames.
        std::function<void()> between;
        bool fromLast;
    };
    const auto plain = [this] { return frame(true); };
    const auto none = [] {};
    // A frame with a screen effect set, then put back.
    const auto withEffect = [this](float ScreenEffects::*effect, float value) {
        return [this, effect, value] {
            ScreenEffects& effects = GraphicsSystem::getInstance().Effects();
            effects.*effect = value;
            std::vector<std::uint8_t> px = frame(true);
            effects.*effect = 0.0f;
            return px;
        };
    };
    const Case cases[] = {
        {"nothing", plain, none, true},
        {"the frames forgotten", plain, [] { GraphicsSystem::getInstance().InvalidateFrames(); }, false},
        {"the buffers swapped", [this] { return frame(false); }, none, false},
        {"a draw after the pass with no box (a debug window)",
         [this] {
             mDrawWithNoBox = true;
             std::vector<std::uint8_t> px = frame(true);
             mDrawWithNoBox = false;
             return px;
         },
         none, false},
        {"the fade overlay", withEffect(&ScreenEffects::fadeAlpha, 0.3f), none, false},
        {"the mosaic", withEffect(&ScreenEffects::glitchStrength, 0.02f), none, false},
        // Under every tile: the whole window is drawn again, the kept
        // picture or not.
        {"the ground under everything moved", plain,
         [this] { ECS.getComponent<Transform>(mGround).mPosition = Vector2D(1, 0); }, false},
        {"the ground moved a frame before", [this] {
             ECS.getComponent<Transform>(mGround).mPosition = Vector2D(1, 0);
             return frame(true);
         },
         none, true},
    };
    const PixelCover::Box probe{32, 32, 64, 64};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ECS.getComponent<Transform>(mGround).mPosition = Vector2D(0, 0);
        GraphicsSystem::getInstance().InvalidateFrames();
        for (int i = 0; i < 4; ++i) frame(true);
        c.first();
        fillMagenta(probe);
        c.between();
        const std::vector<std::uint8_t> px = frame(true);
        const Rgba got = at(px, 40, 40);
        EXPECT_EQ(near(got, Rgba{255, 0, 255, 255}, 0), c.fromLast);
        if (!c.fromLast) {
            EXPECT_FALSE(near(got, Rgba{255, 0, 255, 255}, 60));
        }
    }
}

}  // namespace
}  // namespace rendertest
