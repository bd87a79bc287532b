// A fixed scene drawn into the off-screen picture must match the committed
// picture tests/render/fixtures/golden_scene.png. Run with UPDATE_GOLDEN=1 to
// write the picture anew after an intended change (and look at it).
#include <stb_image.h>

#include <cmath>
#include <cstdlib>

#include "gl_scene_fixture.h"
#include "golden_picture.h"

namespace rendertest {
namespace {

// The committed picture sits under the source tree, not the suite's temp folder, so
// UPDATE_GOLDEN=1 rewrites the file that is checked in.
const std::string kGolden = std::string(OMBRELUNE_SOURCE_DIR) + "/tests/render/fixtures/golden_scene.png";

// A 16 x 16 tile: checkerboard of two colours with a clear diagonal stripe.
Image checker(std::uint8_t r0, std::uint8_t g0, std::uint8_t b0, std::uint8_t r1, std::uint8_t g1, std::uint8_t b1) {
    Image img = makeImage(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Blocks of 4 x 4 texels alternate: texel (4, 0) gives 1 + 0, odd, so it takes the
            // second colour, while (0, 0) and (4, 4) take the first.
            const bool odd = ((x / 4) + (y / 4)) % 2 != 0;
            // The stripe is two texels wide along the diagonal: (5, 5) and (4, 5) are clear, (5,
            // 4) is not.
            const std::uint8_t a = (x == y || x + 1 == y) ? 0 : 255;
            if (odd) img.set(x, y, r1, g1, b1, a);
            else img.set(x, y, r0, g0, b0, a);
        }
    }
    return img;
}

// A sheet of 4 x 2 frames of 8 x 8 texels; frame (fx, fy) holds a disc whose
// size and colour depend on the frame.
Image discSheet() {
    // Texels outside every disc keep the zeros from makeImage, alpha included, so each frame is
    // clear around its disc.
    Image img = makeImage(32, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int fx = x / 8;
            const int fy = y / 8;
            const float dx = static_cast<float>(x % 8) - 3.5f;
            const float dy = static_cast<float>(y % 8) - 3.5f;
            // The disc grows across a row: radius 1.5 in frame column 0 and 3.6 in column 3,
            // around the frame's centre at 3.5, 3.5.
            const float radius = 1.5f + static_cast<float>(fx) * 0.7f;
            if (dx * dx + dy * dy <= radius * radius) {
                // Red runs 40, 100, 160, 220 with the frame column; green is 200 on the top frame
                // row and 110 below it.
                img.set(x, y, static_cast<std::uint8_t>(60 * fx + 40), static_cast<std::uint8_t>(200 - 90 * fy), 220);
            }
        }
    }
    return img;
}

using GoldenSceneTest = GlSceneTest;

TEST_F(GoldenSceneTest, SceneMatchesTheCommittedPicture) {
    // A ground unlike any sprite, so an area that is wrongly left undrawn shows in the comparison.
    clearPicture(30, 34, 48);
    // The fixture leaves the UI group off; this scene draws interface sprites in group 3.
    LayerSystem::getInstance().setGroupActive(3);
    const unsigned tiles = loadImage(checker(230, 120, 40, 250, 230, 190), "tiles.png");
    const unsigned blue = loadImage(checker(40, 90, 200, 150, 200, 250), "blue.png");
    const unsigned sheet = loadImage(discSheet(), "discs.png");
    ASSERT_NE(tiles, 0u);
    ASSERT_NE(sheet, 0u);

    // World, through the camera at (200, 100), zoom 0.8.
    CameraSys::SetPosition(Vector2D(200, 100));
    CameraSys::SetZoom(0.8f);
    GraphicsSys::SetCameraMode(true);
    plainQuad(0, Vector2D(200, 100), Vector2D(14, 7), Vec3(0.15f, 0.3f, 0.2f));
    const Entity turned = sprite(0, Vector2D(-300, 200), Vector2D(3, 3), tiles);
    ECS.getComponent<Transform>(turned).mRotation = 30.0f;
    const Entity faint = sprite(1, Vector2D(-100, -150), Vector2D(2.5f, 2.5f), blue);
    ECS.getComponent<Render>(faint).mAlpha = 0.6f;
    // Eight discs 130 apart, from x = -500 to 410, each showing its own frame: i = 5 takes column
    // 1, row 1, and is the only disc with a glow.
    for (int i = 0; i < 8; ++i) {
        const Entity disc = sprite(1, Vector2D(-500.0f + 130.0f * i, -350.0f), Vector2D(1.2f, 1.2f), sheet);
        Animation a;
        a.mFrameX = static_cast<float>(i % 4);
        a.mFrameY = static_cast<float>(i / 4);
        a.mMaxX = 4;
        a.mMaxY = 2;
        ECS.addComponent(disc, a);
        if (i == 5) ECS.addComponent(disc, Glow{Vec3(1.0f, 0.9f, 0.2f), 0.15f, true});
    }
    const Entity glowing = sprite(2, Vector2D(450, 250), Vector2D(2, 2), tiles);
    ECS.addComponent(glowing, Glow{Vec3(0.3f, 1.0f, 0.4f), 0.12f, true});
    const Entity cropped = sprite(2, Vector2D(700, -100), Vector2D(2, 2), blue);
    ECS.addComponent(cropped, Crop{0.6f, 0.0f, 0.0f, false});
    const Entity pie = sprite(2, Vector2D(950, 150), Vector2D(2, 2), tiles);
    ECS.addComponent(pie, Crop{0.7f, 45.0f, 0.0f, true});
    const Entity pieFrame = sprite(2, Vector2D(950, -250), Vector2D(2, 2), sheet);
    ECS.addComponent(pieFrame, Crop{0.4f, 200.0f, 0.0f, true});
    ECS.addComponent(pieFrame, Animation{3, 1, 4, 2, 0, "", {}, Animation::kNoEntry});

    // Interface, in window pixels.
    plainQuad(3, Vector2D(160, 1000), Vector2D(2, 0.6f), Vec3(0.9f, 0.2f, 0.3f));
    const Entity icon = sprite(3, Vector2D(1800, 980), Vector2D(1, 1), sheet);
    ECS.addComponent(icon, Animation{1, 0, 4, 2, 0, "", {}, Animation::kNoEntry});

    // A half-done fade over everything.
    GraphicsSystem::getInstance().Effects().fadeAlpha = 0.25f;
    GraphicsSys::Update();
    // Camera mode goes off after the pass, so the box and line below are drawn without the camera.
    GraphicsSys::SetCameraMode(false);
    GraphicsSys::DrawBox(Vector2D(1300, 60), Vector2D(1700, 300));
    GraphicsSys::DrawLine(Vector2D(1300, 60), Vector2D(1700, 300), Vec3(1, 0, 0));
    GraphicsSys::DrawInstancedBox();

    // Read before any other draw, with rows turned top first to match the PNG's layout.
    const std::vector<std::uint8_t> actual = readPictureRgb(kWidth, kHeight);
    if (updatingGolden()) {
        ASSERT_NE(stbi_write_png(kGolden.c_str(), kWidth, kHeight, 3, actual.data(), kWidth * 3), 0);
        // Skipped so an update run never passes by comparing the picture with itself.
        GTEST_SKIP() << "wrote " << kGolden;
    }
    // On failure the actual picture goes to the system temp folder under this name, for a look
    // beside the golden one.
    expectMatchesGolden(actual, kWidth, kHeight, kGolden, "golden_scene_actual.png");
}

}  // namespace
}  // namespace rendertest
