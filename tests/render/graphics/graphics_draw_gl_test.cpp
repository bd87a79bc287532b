// The draw pass in a real context: what lands in the off-screen picture.
#include <algorithm>

#include "gl_scene_fixture.h"

namespace rendertest {
namespace {

// Four texels: red, green on the top row; blue, white below.
Image quadrants() {
    Image img = makeImage(2, 2);
    img.set(0, 0, 255, 0, 0);
    img.set(1, 0, 0, 255, 0);
    img.set(0, 1, 0, 0, 255);
    img.set(1, 1, 255, 255, 255);
    return img;
}

using DrawPassTest = GlSceneTest;

TEST_F(DrawPassTest, PlainQuadShowsItsColourAndStaysInItsSquare) {
    // Two cells of 120 pixels: the quad covers 840..1080 x 420..660.
    plainQuad(0, Vector2D(960, 540), Vector2D(2, 2), Vec3(0.2f, 0.6f, 0.8f));
    GraphicsSys::Update();
    EXPECT_TRUE(near(pixel(960, 540), {51, 153, 204}));
    EXPECT_TRUE(near(pixel(845, 425), {51, 153, 204}));
    EXPECT_TRUE(near(pixel(835, 540), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(960, 665), {0, 0, 0}));
}

TEST_F(DrawPassTest, TexturedSpriteIsUprightAndUnfiltered) {
    const unsigned tex = loadImage(quadrants(), "quadrants.png");
    ASSERT_NE(tex, 0u);
    sprite(0, Vector2D(960, 540), Vector2D(2, 2), tex);
    GraphicsSys::Update();
    // The file's first row is drawn at the top (y up in the picture).
    EXPECT_TRUE(near(pixel(900, 600), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(1020, 600), {0, 255, 0}));
    EXPECT_TRUE(near(pixel(900, 480), {0, 0, 255}));
    EXPECT_TRUE(near(pixel(1020, 480), {255, 255, 255}));
    // Nearest filtering: no blend right next to the texel edge.
    EXPECT_TRUE(near(pixel(958, 600), {255, 0, 0}));
}

TEST_F(DrawPassTest, APixelCentreOnATexelEdgeTakesTheTexelAfterIt) {
    // 80 x 80 texels shown on 120 x 120 pixels, far from the window's
    // origin: every third pixel centre lies on a texel edge, in each
    // direction. Each texel holds its column and its row (counted from the
    // file's top).
    Image img = makeImage(80, 80, 3);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) img.set(x, y, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90);
    }
    sprite(0, Vector2D(1500, 800), Vector2D(1, 1), loadImage(img, "indices.png"));
    GraphicsSys::Update();
    std::vector<std::uint8_t> px(120 * 120 * 4);
    glReadPixels(1440, 740, 120, 120, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    int other = 0;
    for (int r = 0; r < 120; ++r) {
        for (int c = 0; c < 120; ++c) {
            // Pixel centre c + 0.5 is texel column (2c + 1) / 3; row r + 0.5
            // from the bottom is texel row (239 - 2r) / 3 from the top. On an
            // edge, as in exact arithmetic, the texel after it: the column
            // to the right, the row below.
            const int column = (2 * c + 1) / 3;
            const int row = (239 - 2 * r) / 3;
            const std::uint8_t* p = &px[static_cast<std::size_t>(r * 120 + c) * 4];
            other += p[0] != column || p[1] != row ? 1 : 0;
        }
    }
    EXPECT_EQ(other, 0) << "of 14400 pixels";
}

TEST_F(DrawPassTest, SpriteAlphaBlendsOverWhatIsBelow) {
    clearPicture(255, 255, 255);
    Image img = makeImage(1, 1);
    img.set(0, 0, 0, 0, 0);
    const unsigned tex = loadImage(img, "black.png");
    const Entity e = sprite(0, Vector2D(960, 540), Vector2D(1, 1), tex);
    ECS.getComponent<Render>(e).mAlpha = 0.5f;
    GraphicsSys::Update();
    EXPECT_TRUE(near(pixel(960, 540), {127, 127, 127}, 2));
}

// The whole picture, RGBA.
std::vector<std::uint8_t> wholePicture() {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

TEST_F(DrawPassTest, ASpriteAtAlphaZeroLeavesThePictureAsItIs) {
    const unsigned tex = loadImage(quadrants(), "quadrants.png");
    Image white = makeImage(1, 1);
    white.set(0, 0, 255, 255, 255);
    const unsigned opaque = loadImage(white, "white.png");
    sprite(0, Vector2D(960, 540), Vector2D(4, 4), tex);
    // Half alpha: the picture's own alpha is below one there.
    const Entity half = sprite(1, Vector2D(900, 500), Vector2D(2, 2), opaque);
    ECS.getComponent<Render>(half).mAlpha = 0.5f;
    GraphicsSys::Update();
    const std::vector<std::uint8_t> before = wholePicture();

    // A full-screen overlay at alpha 0, plain and animated: the same picture.
    const Entity overlay = sprite(2, Vector2D(960, 540), Vector2D(16, 9), opaque);
    ECS.getComponent<Render>(overlay).mAlpha = 0.0f;
    const Entity sheet = sprite(2, Vector2D(960, 540), Vector2D(16, 9), tex);
    ECS.getComponent<Render>(sheet).mAlpha = 0.0f;
    Animation anim;
    anim.mMaxX = 2;
    anim.mMaxY = 2;
    ECS.addComponent(sheet, anim);
    clearPicture(0, 0, 0);
    GraphicsSys::Update();
    EXPECT_TRUE(wholePicture() == before);

    // Drawn on its own it blends to exactly what is under it, too.
    const Transform& t = ECS.getComponent<Transform>(overlay);
    GraphicsSys::BindBuffer();
    GraphicsSystem::getInstance().DrawTexQuad(
        opaque, *mQuad,
        GraphicsSystem::ToDrawMatrix(GraphicsMath::modelMatrix(t.mPosition, t.mRotation, t.mScale)), overlay);
    EXPECT_TRUE(wholePicture() == before);

    // Its glow outline still shows (an opaque 4 x 4 in the middle of 8 x 8:
    // at 240 pixels wide the outline runs just right of 1020).
    Image centre = makeImage(8, 8);
    for (int y = 2; y < 6; ++y) {
        for (int x = 2; x < 6; ++x) centre.set(x, y, 255, 255, 255);
    }
    ECS.getComponent<Render>(overlay).mTexture = loadImage(centre, "centre.png");
    ECS.addComponent(overlay, Glow{Vec3(0.0f, 1.0f, 0.0f), 0.1f, true});
    ECS.getComponent<Transform>(overlay).mScale = Vector2D(2, 2);
    ECS.getComponent<Default>(sheet).isActive = false;
    clearPicture(0, 0, 0);
    GraphicsSys::Update();
    EXPECT_TRUE(near(pixel(1030, 540), {0, 255, 0}));
}

TEST_F(DrawPassTest, OnlyTheEmptyFramesOfASheetAreLeftOut) {
    // One column of three frames of 16 x 16 texels: the first and the middle
    // clear, the last red. Whichever way the rows run in the texture, one
    // frame shows red; a frame judged by the wrong rows would leave it out.
    Image img = makeImage(16, 48);
    for (int y = 32; y < 48; ++y) {
        for (int x = 0; x < 16; ++x) img.set(x, y, 255, 0, 0);
    }
    const unsigned tex = loadImage(img, "sheet.png");
    const Entity e = sprite(0, Vector2D(960, 540), Vector2D(2, 2), tex);
    Animation anim;
    anim.mMaxX = 1;
    anim.mMaxY = 3;
    ECS.addComponent(e, anim);
    int red = 0;
    for (const float frame : {0.0f, 1.0f, 2.0f}) {
        ECS.getComponent<Animation>(e).mFrameY = frame;
        clearPicture(0, 0, 0);
        GraphicsSys::Update();
        const bool shown = near(pixel(960, 540), {255, 0, 0});
        red += shown ? 1 : 0;
        if (!shown) {
            EXPECT_TRUE(near(pixel(960, 540), {0, 0, 0})) << "frame " << frame;
        }
    }
    EXPECT_EQ(red, 1);
}

// An opaque picture at full alpha is drawn without blending: the same
// pixels as blended, and what follows it in the pass (or after the pass)
// still blends.
TEST_F(DrawPassTest, OpaquePicturesDrawTheSamePixelsAndLaterDrawsStillBlend) {
    clearPicture(255, 255, 255);
    const unsigned opaque = loadImage(quadrants(), "quadrants.png");
    Image seeThrough = makeImage(1, 1);
    seeThrough.set(0, 0, 0, 0, 0, 128);
    const unsigned halfBlack = loadImage(seeThrough, "half_black.png");
    sprite(0, Vector2D(960, 540), Vector2D(4, 4), opaque);              // covers 720..1200 x 300..780
    sprite(1, Vector2D(840, 660), Vector2D(1, 1), halfBlack);           // over the red quadrant
    const Entity faded = sprite(1, Vector2D(1500, 540), Vector2D(1, 1), opaque);  // over white
    ECS.getComponent<Render>(faded).mAlpha = 0.5f;
    GraphicsSys::Update();
    EXPECT_TRUE(near(pixel(1100, 660), {0, 255, 0}, 0));   // the opaque picture as it is
    EXPECT_TRUE(near(pixel(840, 660), {127, 0, 0}, 1));    // half black over red
    EXPECT_TRUE(near(pixel(1470, 570), {255, 127, 127}, 1));  // red at half alpha over white
    EXPECT_TRUE(glIsEnabled(GL_BLEND));

    // A name freed by an opaque picture and given to a see-through one: the
    // new picture blends.
    GraphicsSys::DeleteTexture(opaque);
    const unsigned reused = loadImage(seeThrough, "half_black_again.png");
    ECS.clearAllEntities();
    LayerSystem::getInstance().Reset();
    LayerSystem::getInstance().CreateGroup(4);
    for (unsigned g = 0; g < 3; ++g) LayerSystem::getInstance().setGroupActive(g);
    clearPicture(255, 255, 255);
    sprite(0, Vector2D(960, 540), Vector2D(1, 1), reused);
    GraphicsSys::Update();
    EXPECT_TRUE(near(pixel(960, 540), {127, 127, 127}, 1));
}

// Samples the pass writes into the picture.
GLuint passSamples() {
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    GraphicsSys::Update();
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint samples = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
    glDeleteQueries(1, &query);
    return samples;
}

// What a later opaque picture paints over is not drawn: the picture is the
// same, with fewer pixels written.
TEST_F(DrawPassTest, WhatALaterOpaquePictureHidesIsNotDrawn) {
    Image green = makeImage(1, 1);
    green.set(0, 0, 0, 255, 0);
    Image seeThrough = makeImage(1, 1);
    seeThrough.set(0, 0, 0, 0, 255, 128);
    const unsigned blue = loadImage(seeThrough, "half_blue.png");
    plainQuad(0, Vector2D(960, 540), Vector2D(8, 4), Vec3(1, 0, 0));      // 480..1440 x 300..780
    plainQuad(0, Vector2D(960, 540), Vector2D(1, 1), Vec3(1, 1, 0));      // hidden whole
    sprite(1, Vector2D(780, 540), Vector2D(2, 2), blue);                  // across the hider's left edge
    const Entity hider = sprite(2, Vector2D(960, 540), Vector2D(4, 2), loadImage(green, "green.png"));
    // 720..1200 x 420..660
    const GLuint hidden = passSamples();
    EXPECT_TRUE(near(pixel(960, 540), {0, 255, 0}, 0));
    EXPECT_TRUE(near(pixel(500, 320), {255, 0, 0}, 0));
    EXPECT_TRUE(near(pixel(960, 700), {255, 0, 0}, 0));
    EXPECT_TRUE(near(pixel(700, 540), {127, 0, 128}, 1));  // blue over red, left of the hider
    EXPECT_TRUE(near(pixel(740, 540), {0, 255, 0}, 0));

    // The same scene with a see-through hider draws everything under it.
    ECS.getComponent<Render>(hider).mAlpha = 0.999f;
    clearPicture(0, 0, 0);
    const GLuint all = passSamples();
    const GLuint hiderArea = 480 * 240;
    EXPECT_GE(all - hidden, hiderArea - 8000);
    EXPECT_LE(all - hidden, hiderArea + 120 * 120 + 8000);
}

// A surround under several opaque pictures (a floor, a wall beside it) is
// left out under each of them, not only under the largest.
TEST_F(DrawPassTest, WhatSeveralLaterOpaquePicturesHideIsNotDrawn) {
    Image green = makeImage(1, 1);
    green.set(0, 0, 0, 255, 0);
    const unsigned opaque = loadImage(green, "green.png");
    plainQuad(0, Vector2D(960, 540), Vector2D(16, 9), Vec3(1, 0, 0));            // the whole picture
    const Entity left = sprite(1, Vector2D(480, 540), Vector2D(6, 6), opaque);    // 120..840 x 180..900
    const Entity right = sprite(1, Vector2D(1500, 540), Vector2D(4, 4), opaque);  // 1260..1740 x 300..780
    const GLuint hidden = passSamples();
    EXPECT_TRUE(near(pixel(480, 540), {0, 255, 0}, 0));
    EXPECT_TRUE(near(pixel(1500, 540), {0, 255, 0}, 0));
    EXPECT_TRUE(near(pixel(1000, 540), {255, 0, 0}, 0));
    EXPECT_TRUE(near(pixel(1500, 200), {255, 0, 0}, 0));

    // Both see-through: the surround is drawn under both.
    ECS.getComponent<Render>(left).mAlpha = 0.999f;
    ECS.getComponent<Render>(right).mAlpha = 0.999f;
    clearPicture(0, 0, 0);
    const GLuint all = passSamples();
    const GLuint hiddenArea = 720 * 720 + 480 * 480;
    EXPECT_GE(all - hidden, hiddenArea - 8000);
    EXPECT_LE(all - hidden, hiddenArea + 8000);
}

// A panel with a soft border, a ring and a plain inside (a minigame's
// frame): the pass clears the plain inside to its colour instead of
// drawing it, and the picture is the one the panel drawn as a plain blended
// sprite gives, pixel for pixel. The panel's edges fall inside pixels.
TEST_F(DrawPassTest, APanelsPlainInsideIsClearedToTheSamePixels) {
    sprite(0, Vector2D(960, 540), Vector2D(16, 9), loadImage(colourSteps(), "ground.png"));
    // The plain inside is 272 x 272 texels: large enough to be looked for.
    Image panel = makeImage(320, 320);
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 320; ++x) {
            const int edge = std::min({x, y, 319 - x, 319 - y});
            if (edge < 16) {
                panel.set(x, y, 0, 0, 0, 128);
            } else if (edge < 24) {
                panel.set(x, y, 246, 226, 190);
            } else {
                panel.set(x, y, 42, 34, 52);
            }
        }
    }
    const Vector2D position(903.3f, 517.6f);
    const Vector2D scale(4.37f, 3.71f);
    const unsigned texture = loadImage(panel, "panel.png");
    const Entity e = sprite(1, position, scale, texture);
    const GLuint samples = passSamples();
    std::vector<std::uint8_t> cleared(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, cleared.data());
    EXPECT_TRUE(near(pixel(903, 517), {42, 34, 52}, 0));

    // The ground alone, then the panel blended outside the pass.
    ECS.getComponent<Default>(e).isActive = false;
    clearPicture(0, 0, 0);
    GraphicsSys::Update();
    GraphicsSys::DrawTexQuad(texture, *mQuad, GraphicsSystem::ToDrawMatrix(GraphicsMath::modelMatrix(position, 0.0f, scale)),
                             e);
    std::vector<std::uint8_t> blended(cleared.size());
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, blended.data());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < cleared.size(); ++i) differ += cleared[i] != blended[i];
    EXPECT_EQ(differ, 0u);
    // The ground is left out under the panel's full texels and the panel's
    // plain inside is not drawn: fewer samples than the window's pixels.
    EXPECT_LT(samples, static_cast<GLuint>(kWidth * kHeight));
}

TEST_F(DrawPassTest, SpriteSheetShowsTheAnimationFrame) {
    // A sheet of 4 x 2 frames, 2 x 2 texels each, every frame its own colour.
    Image img = makeImage(8, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int fx = x / 2;
            const int fy = y / 2;
            img.set(x, y, static_cast<std::uint8_t>(fx * 60), static_cast<std::uint8_t>(fy * 200), 100);
        }
    }
    const unsigned tex = loadImage(img, "sheet.png");
    const Entity e = sprite(0, Vector2D(960, 540), Vector2D(2, 2), tex);
    Animation anim;
    anim.mFrameX = 2;
    anim.mFrameY = 1;
    anim.mMaxX = 4;
    anim.mMaxY = 2;
    ECS.addComponent(e, anim);
    GraphicsSys::Update();
    for (const auto& [x, y] : {std::pair{850, 430}, {960, 540}, {1070, 650}}) {
        EXPECT_TRUE(near(pixel(x, y), {120, 200, 100})) << x << "," << y;
    }
}

TEST_F(DrawPassTest, StraightAndRadialCropsShowTheirPart) {
    Image img = makeImage(1, 1);
    img.set(0, 0, 255, 255, 0);
    const unsigned tex = loadImage(img, "yellow.png");
    const Entity straight = sprite(0, Vector2D(480, 540), Vector2D(2, 2), tex);
    ECS.addComponent(straight, Crop{0.5f, 0.0f, 0.0f, false});
    const Entity radial = sprite(0, Vector2D(1440, 540), Vector2D(2, 2), tex);
    ECS.addComponent(radial, Crop{0.25f, 0.0f, 0.0f, true});
    GraphicsSys::Update();

    // Straight: the left half of the sprite.
    EXPECT_TRUE(near(pixel(400, 540), {255, 255, 0}));
    EXPECT_TRUE(near(pixel(560, 540), {0, 0, 0}));
    // Radial from 0 degrees over a quarter turn in texture space (u right,
    // v down the image): the lower right quarter on screen.
    EXPECT_TRUE(near(pixel(1500, 480), {255, 255, 0}));
    EXPECT_TRUE(near(pixel(1380, 480), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(1500, 600), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(1380, 600), {0, 0, 0}));

    // The radial program received the sweep in degrees.
    Shader* program = GraphicsSystem::getInstance().Program("radial");
    ECS.getComponent<Crop>(radial).mCropValue = 0.5f;
    GraphicsSys::Update();
    float sweep = 0.0f;
    glGetUniformfv(program->GetProgram(), program->Location("radial"), &sweep);
    EXPECT_NEAR(sweep, 179.995f, 1e-3f);
}

TEST_F(DrawPassTest, GlowOutlineIsDrawnUnderTheSprite) {
    // An 8 x 8 texture: opaque white 4 x 4 in the middle, clear around it.
    Image img = makeImage(8, 8);
    for (int y = 2; y < 6; ++y) {
        for (int x = 2; x < 6; ++x) img.set(x, y, 255, 255, 255);
    }
    const unsigned tex = loadImage(img, "centre.png");
    // 240 pixels wide: the opaque part covers 900..1020.
    const Entity e = sprite(0, Vector2D(960, 540), Vector2D(2, 2), tex);
    ECS.addComponent(e, Glow{Vec3(0.0f, 1.0f, 0.0f), 0.1f, true});
    GraphicsSys::Update();
    EXPECT_TRUE(near(pixel(960, 540), {255, 255, 255}));
    EXPECT_TRUE(near(pixel(1030, 540), {0, 255, 0}));  // 10 px outside the edge
    EXPECT_TRUE(near(pixel(890, 540), {0, 255, 0}));
    EXPECT_TRUE(near(pixel(1060, 540), {0, 0, 0}));  // beyond 24 px of outline

    // Switched off: no outline.
    ECS.getComponent<Glow>(e).mIsOn = false;
    clearPicture(0, 0, 0);
    GraphicsSys::Update();
    EXPECT_TRUE(near(pixel(1030, 540), {0, 0, 0}));
}

TEST_F(DrawPassTest, PlainQuadAfterASpriteIsNotBlack) {
    Image img = makeImage(1, 1);
    img.set(0, 0, 255, 0, 0, 255);
    const unsigned tex = loadImage(img, "red.png");
    const Entity s = sprite(0, Vector2D(400, 540), Vector2D(1, 1), tex);
    ECS.getComponent<Render>(s).mAlpha = 0.3f;
    ECS.addComponent(s, Animation{});
    plainQuad(0, Vector2D(960, 540), Vector2D(1, 1), Vec3(0.0f, 0.0f, 1.0f));
    GraphicsSys::Update();
    EXPECT_TRUE(near(pixel(960, 540), {0, 0, 255}));
}

TEST_F(DrawPassTest, SkipsInactiveUntexturedAndMissingTextures) {
    Image img = makeImage(1, 1);
    img.set(0, 0, 255, 255, 255);
    const unsigned tex = loadImage(img, "white.png");
    const Entity hidden = sprite(0, Vector2D(200, 540), Vector2D(1, 1), tex);
    ECS.getComponent<Default>(hidden).isActive = false;
    sprite(1, Vector2D(500, 540), Vector2D(1, 1), tex);
    LayerSystem::getInstance().setGroupInactive(1);
    const Entity noTexture = sprite(0, Vector2D(800, 540), Vector2D(1, 1), 0);
    ECS.getComponent<Render>(noTexture).mUseTexture = true;
    ECS.addComponent(noTexture, Glow{Vec3(0.0f, 1.0f, 0.0f), 0.2f, true});
    const Entity deleted = sprite(0, Vector2D(1100, 540), Vector2D(1, 1), loadImage(img, "gone.png"));
    GraphicsSys::DeleteTexture(ECS.getComponent<Render>(deleted).mTexture);
    sprite(0, Vector2D(1400, 540), Vector2D(1, 1), tex);  // the one that shows
    GraphicsSys::Update();
    for (const int x : {200, 500, 800, 760, 1100}) EXPECT_TRUE(near(pixel(x, 540), {0, 0, 0})) << x;
    EXPECT_TRUE(near(pixel(1400, 540), {255, 255, 255}));
}

TEST_F(DrawPassTest, LaterListEntriesAndGroupsDrawOnTop) {
    plainQuad(1, Vector2D(960, 540), Vector2D(2, 2), Vec3(0, 1, 0));
    plainQuad(0, Vector2D(960, 540), Vector2D(2, 2), Vec3(1, 0, 0));
    plainQuad(1, Vector2D(1000, 540), Vector2D(2, 2), Vec3(0, 0, 1));
    GraphicsSys::Update();
    EXPECT_TRUE(near(pixel(860, 540), {0, 255, 0}));  // group 1 over group 0
    EXPECT_TRUE(near(pixel(1000, 540), {0, 0, 255}));  // later in the list
}

TEST_F(DrawPassTest, RotationTurnsTheMeshCounterClockwise) {
    Image img = makeImage(2, 1);
    img.set(0, 0, 255, 0, 0);
    img.set(1, 0, 0, 0, 255);
    const unsigned tex = loadImage(img, "left_right.png");
    const Entity e = sprite(0, Vector2D(960, 540), Vector2D(2, 2), tex);
    ECS.getComponent<Transform>(e).mRotation = 90.0f;
    GraphicsSys::Update();
    // The right half (blue) turns to the top.
    EXPECT_TRUE(near(pixel(960, 600), {0, 0, 255}));
    EXPECT_TRUE(near(pixel(960, 480), {255, 0, 0}));
}

TEST_F(DrawPassTest, CameraPlacesTheWorldAndTheUiGroupUsesWindowPixels) {
    LayerSystem::getInstance().setGroupActive(3);
    CameraSys::SetPosition(Vector2D(100, 50));
    GraphicsSys::SetCameraMode(true);
    plainQuad(0, Vector2D(100, 50), Vector2D(0.5f, 0.5f), Vec3(1, 0, 0));
    plainQuad(3, Vector2D(100, 50), Vector2D(0.5f, 0.5f), Vec3(0, 1, 0));
    GraphicsSys::Update();
    EXPECT_TRUE(near(pixel(960, 540), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(100, 50), {0, 255, 0}));
    // Camera mode is back on after the UI group.
    EXPECT_TRUE(GraphicsSystem::getInstance().CameraMode());

    // Zoom 2 doubles the world around the camera position.
    CameraSys::SetZoom(2.0f);
    clearPicture(0, 0, 0);
    GraphicsSys::Update();
    EXPECT_TRUE(near(pixel(960 + 55, 540), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(960 + 65, 540), {0, 0, 0}));
}

}  // namespace
}  // namespace rendertest
