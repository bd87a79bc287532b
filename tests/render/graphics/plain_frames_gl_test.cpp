// The frame savings against plain frames: one scripted run of a level's
// frames, played once with every frame drawn whole through the off-screen
// picture and swapped, and once with the savings (frames left out, the kept
// layers, the pass drawn straight into the window, the clip to the tiles
// that changed, the back buffer kept from one frame to the next), gives the
// same window at every frame. The one difference allowed is llvmpipe's
// rounding of a blended colour, one step in a channel.
//
// The floor, the crates, the walker and the panel all have texel edges, and
// the crates and the panel their own edges, on pixel centres: there a pixel
// takes one texel or the other, and must take the same one in every way a
// frame is drawn.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/ecs/components/animation.h"
#include "core/ecs/components/glow.h"
#include "gl_scene_fixture.h"
#include "render/text/font_sys.h"
#include "render/text/font_system.h"

namespace rendertest {
namespace {

// A floor of 40-texel tiles with one-texel grid lines, each tile a shade of
// its own.
Image tiledFloor(int w, int h) {
    Image img = makeImage(w, h, 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool line = x % 40 == 0 || y % 40 == 0;
            const int shade = ((x / 40) * 7 + (y / 40) * 13) % 20;
            if (line) {
                img.set(x, y, 70, 50, 40);
            } else {
                img.set(x, y, static_cast<std::uint8_t>(170 + shade), static_cast<std::uint8_t>(130 + shade), 100);
            }
        }
    }
    return img;
}

// A crate icon: a clear margin, a dark rim, slats in two shades.
Image crate(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Image img = makeImage(32, 32);
    for (int y = 2; y < 30; ++y) {
        for (int x = 2; x < 30; ++x) {
            const bool rim = x < 4 || y < 4 || x >= 28 || y >= 28;
            if (rim) {
                img.set(x, y, 60, 40, 20);
            } else if ((y / 4) % 2 == 0) {
                img.set(x, y, r, g, b);
            } else {
                img.set(x, y, static_cast<std::uint8_t>(r * 3 / 4), static_cast<std::uint8_t>(g * 3 / 4),
                        static_cast<std::uint8_t>(b * 3 / 4));
            }
        }
    }
    return img;
}

// A sheet of 4 x 2 frames of 16 x 24 texels (row 0 walking, row 1 standing),
// each a figure whose shape tells the frame.
Image walkerSheet() {
    Image img = makeImage(64, 48);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
            for (int y = 2; y < 22; ++y) {
                for (int x = 3; x < 13; ++x) {
                    const int leg = (column + row) % 4;
                    if (y > 16 && (x - 3) % 5 == leg % 5) continue;
                    const bool coat = y < 12;
                    img.set(column * 16 + x, row * 24 + y, coat ? 240 : 60, coat ? 240 : 60,
                            static_cast<std::uint8_t>(coat ? 230 : 120 + 30 * column));
                }
            }
        }
    }
    return img;
}

// A held item: a round of colour in a clear square.
Image item(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Image img = makeImage(12, 12);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const int dx = 2 * x - 11;
            const int dy = 2 * y - 11;
            if (dx * dx + dy * dy < 100) img.set(x, y, r, g, b);
        }
    }
    return img;
}

// A minigame's panel: a soft border round a box of full texels of one
// colour, with a dark bar across.
Image panel() {
    Image img = makeImage(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            if (std::min({x, y, 255 - x, 255 - y}) < 24) {
                img.set(x, y, 20, 10, 40, 160);
            } else if (y >= 120 && y < 136 && x >= 60 && x < 196) {
                img.set(x, y, 30, 30, 60);
            } else {
                img.set(x, y, 230, 220, 190);
            }
        }
    }
    return img;
}

// One frame of the script: the walker's place (the camera follows it) and
// sheet column and row, whether the panel is open, the glitch noise's alpha
// and pattern time, the text, the first crate's glow, the item held, and
// whether the window was uncovered just before.
struct Step {
    float walkerX = 0.0f;
    float column = 0.0f;
    float row = 1.0f;
    bool panel = false;
    float glitch = 0.4f;
    double time = 1.0;
    std::string text = "Miso soup";
    bool glow = false;
    int held = 0;
    bool expose = false;
    std::string what;
};

// Each frame as the pixels that differ from the frame before.
struct Recording {
    std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> changes;
};

class PlainFramesScene : public GlSceneTest {
protected:
    void SetUp() override {
        GlSceneTest::SetUp();
        loadFont();
        // In camera mode, the camera at (cx, cy): world (x, y) is window
        // pixel (960 + x - cx, 540 + y - cy). Every texel is 1.5 pixels a
        // side, so every other texel edge lies on a pixel centre.
        sprite(0, Vector2D(0, 0), Vector2D(17.6f, 10.0f), loadImage(tiledFloor(1408, 800), "floor.png"));
        // A row of crates 48 pixels a side whose edges lie on pixel centres.
        const std::pair<const char*, Rgba> crates[] = {{"crate0.png", {200, 150, 90, 255}},
                                                       {"crate1.png", {120, 180, 90, 255}},
                                                       {"crate2.png", {220, 200, 120, 255}},
                                                       {"crate3.png", {190, 90, 80, 255}}};
        float x = -300.5f;
        for (const auto& [name, c] : crates) {
            const Entity e = sprite(1, Vector2D(x, 250.5f), Vector2D(0.4f, 0.4f),
                                    loadImage(crate(static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                                    static_cast<std::uint8_t>(c.b)),
                                              name));
            if (mCrates.empty()) {
                Glow glow;
                glow.mColour = Vec3(1.0f, 0.9f, 0.3f);
                glow.mSize = 0.15f;
                ECS.addComponent(e, glow);
            }
            mCrates.push_back(e);
            x += 137.0f;
        }
        // The walker, 32 x 48 pixels, and the item it holds, 24 pixels a side:
        // two pixels a texel, their edges on pixel edges.
        mWalker = sprite(2, Vector2D(0, 0), Vector2D(32.0f / 120.0f, 48.0f / 120.0f),
                         loadImage(walkerSheet(), "walker.png"));
        Animation a;
        a.mMaxX = 4.0f;
        a.mMaxY = 2.0f;
        ECS.addComponent(mWalker, a);
        mItems = {loadImage(item(230, 60, 40), "item0.png"), loadImage(item(60, 200, 90), "item1.png")};
        mHeld = sprite(2, Vector2D(0, 0), Vector2D(0.2f, 0.2f), mItems[0]);
        // Outside the camera: a panel that opens and closes, the noise.
        LayerSystem::getInstance().setGroupActive(3);
        mPanel = sprite(3, Vector2D(880.5f, 560.5f), Vector2D(6.0f, 6.0f), loadImage(panel(), "panel.png"));
        marker(3, "glitch");
        g_dt = 0.2;  // the noise's pattern takes the clock's time at every frame
    }

    void TearDown() override {
        FontSystem::getInstance().free();
        unsetenv("OMBRELUNE_PLAIN_FRAMES");
        GraphicsSystem::getInstance().Init();
        GlSceneTest::TearDown();
    }

    // The renderer started again, plain or with the savings.
    static void start(bool plain) {
        if (plain) {
            setenv("OMBRELUNE_PLAIN_FRAMES", "1", 1);
        } else {
            unsetenv("OMBRELUNE_PLAIN_FRAMES");
        }
        GraphicsSystem::getInstance().Init();
    }

    void setScene(const Step& s) {
        Camera& camera = Camera::getInstance();
        camera.SetPosition(Vector2D(s.walkerX, 0.0f));
        camera.UpdateView();
        ECS.getComponent<Transform>(mWalker).mPosition = Vector2D(s.walkerX, 0.0f);
        Animation& a = ECS.getComponent<Animation>(mWalker);
        a.mFrameX = s.column;
        a.mFrameY = s.row;
        ECS.getComponent<Transform>(mHeld).mPosition = Vector2D(s.walkerX + 18.0f, -4.0f);
        ECS.getComponent<Render>(mHeld).mTexture = mItems[static_cast<std::size_t>(s.held)];
        ECS.getComponent<Default>(mPanel).isActive = s.panel;
        ECS.getComponent<Glow>(mCrates.front()).mIsOn = s.glow;
        GraphicsSys::GlitchSet(s.glitch);
        g_apptime = s.time;
        mText = s.text;
    }

    // One frame of a level, as the game draws it: the pass and the text into
    // the picture, the copy to the window, the present. Plain, the buffers
    // are swapped and the next frame starts from a window of nothing known
    // (magenta); else the back buffer is kept. The window's back buffer.
    std::vector<std::uint8_t> frame(bool plain) {
        if (plain) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDisable(GL_SCISSOR_TEST);
            glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        GraphicsSys::SetCameraMode(true);
        GraphicsSys::BindBuffer();
        GraphicsSys::Update();
        if (!mText.empty()) {
            FontSys::SetSize(48);
            FontSys::SetColor(1.0f, 0.9f, 0.3f);
            FontSys::Draw(mText, 700, 960, 0);
        }
        GraphicsSys::UnbindBuffer();
        GraphicsSys::GlitchTransition();
        std::vector<std::uint8_t> px = windowPixels();
        GraphicsSystem& gfx = GraphicsSystem::getInstance();
        mPresented = gfx.FinishFrame();
        if (mPresented) gfx.Presented(!plain);
        return px;
    }

    void play(const std::vector<Step>& steps, bool plain,
              const std::function<void(std::size_t, const std::vector<std::uint8_t>&)>& each) {
        start(plain);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            setScene(steps[i]);
            if (steps[i].expose) GraphicsSystem::getInstance().InvalidateFrames();
            each(i, frame(plain));
        }
    }

    std::vector<Entity> mCrates;
    Entity mWalker = 0;
    Entity mHeld = 0;
    Entity mPanel = 0;
    std::vector<unsigned> mItems;
    std::string mText;
    bool mPresented = false;
};

// The script: a level's start, a walk and a long stand (the kept layers
// grow back), the window uncovered, a panel, the noise stepping and
// repaired, the text, a glow, a held item, and a stand to the end.
std::vector<Step> script() {
    std::vector<Step> steps;
    Step s;
    const auto add = [&](int frames, const std::string& what) {
        s.what = what;
        for (int i = 0; i < frames; ++i) steps.push_back(s);
        s.expose = false;
    };
    add(3, "the level's start");
    s.row = 0.0f;
    for (int i = 0; i < 8; ++i) {
        s.walkerX += 3.0f;
        s.column = static_cast<float>(i % 4);
        add(1, "walking");
    }
    s.row = 1.0f;
    s.column = 0.0f;
    // Standing, the idle animation stepping now and then.
    for (int i = 0; i < 40; ++i) {
        s.column = static_cast<float>((i / 12) % 2);
        add(1, "standing after the walk");
    }
    s.expose = true;
    add(3, "standing after the window was uncovered");
    s.panel = true;
    add(3, "the panel open");
    s.panel = false;
    add(3, "the panel closed");
    for (int i = 0; i < 4; ++i) {
        s.glitch = 0.75f;
        s.time += 0.3;
        add(1, "the noise stepping");
    }
    s.glitch = 0.0f;
    add(3, "the noise repaired");
    s.text = "Miso soup, no shoyu";
    add(2, "the text changed");
    s.text = "";
    add(2, "no text");
    s.text = "Ramen";
    add(2, "the text back");
    s.glow = true;
    add(3, "a crate glowing");
    s.glow = false;
    add(3, "the glow off");
    s.held = 1;
    add(3, "another item held");
    for (int i = 0; i < 36; ++i) {
        s.column = static_cast<float>((i / 12) % 2);
        add(1, "standing to the end");
    }
    s.expose = true;
    add(3, "standing after the window was uncovered again");
    return steps;
}

TEST_F(PlainFramesScene, TheSavingsGiveThePlainFramesWindow) {
    const std::vector<Step> steps = script();
    // The plain frames, kept as the pixels each changes.
    Recording plain;
    std::vector<std::uint32_t> last(static_cast<std::size_t>(kWidth) * kHeight, 0);
    play(steps, true, [&](std::size_t, const std::vector<std::uint8_t>& px) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> changed;
        for (std::size_t p = 0; p < last.size(); ++p) {
            std::uint32_t v = 0;
            std::memcpy(&v, &px[p * 4], 4);
            if (v != last[p]) changed.emplace_back(static_cast<std::uint32_t>(p), v);
            last[p] = v;
        }
        plain.changes.push_back(std::move(changed));
    });
    std::fill(last.begin(), last.end(), 0u);
    play(steps, false, [&](std::size_t i, const std::vector<std::uint8_t>& px) {
        for (const auto& [p, v] : plain.changes[i]) last[p] = v;
        std::size_t apart = 0;
        std::size_t first = 0;
        int worst = 0;
        for (std::size_t p = 0; p < last.size(); ++p) {
            std::uint8_t want[4];
            std::memcpy(want, &last[p], 4);
            int off = 0;
            for (int c = 0; c < 4; ++c) off = std::max(off, std::abs(px[p * 4 + c] - want[c]));
            if (off > 1) {
                if (apart++ == 0) first = p;
                worst = std::max(worst, off);
            }
        }
        EXPECT_EQ(apart, 0u) << "frame " << i << " (" << steps[i].what << "): " << apart
                             << " pixels more than a step apart, by up to " << worst << ", the first at ("
                             << first % kWidth << ", " << first / kWidth << ")";
    });
}

// Plain, a still level's frame without text, which the savings would leave
// out, is drawn through the picture and presented every time, over a window
// of nothing known.
TEST_F(PlainFramesScene, APlainFrameIsDrawnWholeEveryTime) {
    start(true);
    Step s;
    s.text = "";
    setScene(s);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The picture filled behind the renderer's back.
        GraphicsSys::BindBuffer();
        glDisable(GL_SCISSOR_TEST);
        glClearColor(10 / 255.0f, 200 / 255.0f, 30 / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        const std::vector<std::uint8_t> px = frame(true);
        EXPECT_TRUE(mPresented);
        GraphicsSys::BindBuffer();
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        EXPECT_FALSE(near(pixel(4, 4), Rgba{10, 200, 30, 255}, 0));
        GraphicsSys::UnbindBuffer();
        std::size_t magenta = 0;
        for (std::size_t p = 0; p < px.size(); p += 4) {
            magenta += px[p] == 255 && px[p + 1] == 0 && px[p + 2] == 255 ? 1 : 0;
        }
        EXPECT_EQ(magenta, 0u);
    }
}

}  // namespace
}  // namespace rendertest
