#pragma once

// A real window and GL context for the renderer's tests: 1920 x 1080, the
// engine's context hints, the graphics and layer systems registered in a
// fresh entity store, and the off-screen picture as the draw target.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "core/config/configuration_file.h"
#include "core/ecs/coordinator.h"
#include "core/ecs/ecs_hooks.h"
#include "core/globals/globals.h"
#include "core/startup/ecs_registration.h"
#include "core/startup/engine_state.h"
#include "render/camera/camera_sys.h"
#include "render/camera/camera_system.h"
#include "render/graphics/graphics_sys.h"
#include "render/graphics/graphics_system.h"
#include "render/graphics/texture_list.h"
#include "render/layer/layer_system.h"
#include "render/text/font_sys.h"
#include "render/text/font_system.h"
#include "support/gl_window.h"
#include "support/temp_dir.h"

namespace rendertest {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr float kCellHeight = 9.0f;  // 120 pixels a cell at 1080

struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
};

inline ::testing::AssertionResult near(const Rgba& got, const Rgba& want, int tolerance = 3) {
    const auto off = [&](int x, int y) { return x - y > tolerance || y - x > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b)) {
        return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want ("
                                             << want.r << ", " << want.g << ", " << want.b << ")";
    }
    return ::testing::AssertionSuccess();
}

// Fills the window's back buffer: what shows where a draw or a copy is
// wrongly left out.
inline void fillWindow(float r, float g, float b) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// A w x h RGBA image, row 0 first (the top row of the file).
struct Image {
    int width = 0;
    int height = 0;
    int channels = 4;
    std::vector<std::uint8_t> pixels;
    void set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * channels];
        const std::uint8_t v[4] = {r, g, b, a};
        for (int c = 0; c < channels; ++c) p[c] = v[c];
    }
};

inline Image makeImage(int w, int h, int channels = 4) {
    Image img;
    img.width = w;
    img.height = h;
    img.channels = channels;
    img.pixels.assign(static_cast<std::size_t>(w) * h * channels, 0);
    return img;
}

// A 4 x 4 opaque picture in steps of colour: a ground whose every pixel
// tells where it was sampled.
inline Image colourSteps() {
    Image img = makeImage(4, 4, 3);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            img.set(x, y, static_cast<std::uint8_t>(40 + 50 * x), 90, static_cast<std::uint8_t>(160 - 30 * y));
        }
    }
    return img;
}

// A 4 x 4 opaque picture of one colour.
inline Image solidImage(const Rgba& c) {
    Image img = makeImage(4, 4, 3);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            img.set(x, y, static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g), static_cast<std::uint8_t>(c.b));
        }
    }
    return img;
}

// The window's back buffer, RGBA, rows bottom up (0 is left bound).
inline std::vector<std::uint8_t> windowPixels() {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

class GlSceneTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        ASSERT_EQ(chdir(OMBRELUNE_SOURCE_DIR), 0);
        sWindow = testsupport::openGlWindow(kWidth, kHeight, "render test");
        ASSERT_NE(sWindow, nullptr);

        configurationFile& cfg = configurationFile::getInstance();
        cfg.width = kWidth;
        cfg.height = kHeight;
        cfg.cellHeight = kCellHeight;
        cfg.cellWidth = 16.0f;
        cfg.aspectRatio = static_cast<float>(kWidth) / static_cast<float>(kHeight);
        EngineState::Values& engine = EngineState::values();
        engine.window = sWindow;
        engine.windowWidth = kWidth;
        engine.windowHeight = kHeight;

        GraphicsSystem::getInstance().Init();
        // Names from an earlier context mean nothing in this one.
        TextureIdList.clear();
        sTemp = std::make_unique<testsupport::TempDir>();
    }

    static void TearDownTestSuite() {
        sTemp.reset();
        ECS.init();
        EngineState::values().window = nullptr;
        if (sWindow) glfwDestroyWindow(sWindow);
        sWindow = nullptr;
        glfwTerminate();
    }

protected:
    void SetUp() override {
        ASSERT_NE(sWindow, nullptr);
        // A fresh store with only the two rendering systems.
        ecsHooks() = EcsHooks{};
        registerComponents();
        LayerSystem& layers = LayerSystem::getInstance();
        GraphicsSystem& gfx = GraphicsSystem::getInstance();
        layers.Reset();
        layers.mEntitySet.clear();
        gfx.mEntitySet.clear();
        Signature layerSig;
        layerSig.set(ECS.getComponentType<Default>());
        Signature gfxSig;
        gfxSig.set(ECS.getComponentType<Transform>());
        gfxSig.set(ECS.getComponentType<Render>());
        ECS.registerSystem<LayerSystem>(layers);
        ECS.setSystemSignature<LayerSystem>(layerSig);
        ECS.registerSystem<GraphicsSystem>(gfx);
        ECS.setSystemSignature<GraphicsSystem>(gfxSig);
        layers.InstallHooks();
        layers.CreateGroup(4);
        // The UI group stays off unless a test uses it: after an active UI
        // group the pass turns camera mode on for the following passes.
        for (unsigned g = 0; g < 3; ++g) layers.setGroupActive(g);

        Camera::getInstance().Reset();
        Camera::getInstance().SetWindowSize(kWidth, kHeight);
        Camera::getInstance().SetZoom(1.0f);
        gfx.Effects() = ScreenEffects{};
        gfx.SetCameraMode(false);
        g_dt = 0.0;
        g_apptime = 0.0;

        mQuad = std::make_shared<GraphicsMesh>(quadMesh());
        clearPicture(0, 0, 0);
    }

    void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

    // The unit quad centred on the origin; the top edge samples texture row 0.
    static GraphicsMesh quadMesh() {
        GraphicsSys::MeshStart();
        GraphicsSys::AddTri(-0.5f, -0.5f, 0.0f, 1.0f, 0.5f, -0.5f, 1.0f, 1.0f, 0.5f, 0.5f, 1.0f, 0.0f);
        GraphicsSys::AddTri(-0.5f, -0.5f, 0.0f, 1.0f, 0.5f, 0.5f, 1.0f, 0.0f, -0.5f, 0.5f, 0.0f, 0.0f);
        return *GraphicsSys::MeshEnd();
    }

    // The game's text font at the window's pixel scale, for a scene that
    // draws text; such a scene frees the fonts in its TearDown.
    static void loadFont() {
        FontSystem::getInstance().setScale(2.0f / kWidth, 2.0f / kHeight);
        FontSys::Init();
        FontSys::Load("resources/fonts/VT323.ttf");
        FontSys::SetType("resources/fonts/VT323.ttf");
    }

    // Binds the off-screen picture as the draw target and fills it. The fill
    // goes around the renderer, which is told so: it must not take the
    // picture for what its last pass drew.
    static void clearPicture(int r, int g, int b) {
        GraphicsSystem::getInstance().InvalidateFrames();
        GraphicsSys::BindBuffer();
        glViewport(0, 0, kWidth, kHeight);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // A pixel of whatever frame buffer is bound for reading.
    static Rgba pixel(int x, int y) {
        std::uint8_t p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return Rgba{p[0], p[1], p[2], p[3]};
    }

    // Writes the image as a PNG in the suite's folder and loads it.
    static unsigned loadImage(const Image& img, const std::string& name) {
        const std::string path = (*sTemp / name).string();
        stbi_write_png(path.c_str(), img.width, img.height, img.channels, img.pixels.data(),
                       img.width * img.channels);
        return GraphicsSys::LoadTexture(path);
    }

    // An entity with Default, Transform and Render, appended to its group.
    Entity sprite(unsigned group, Vector2D position, Vector2D scale, unsigned texture, const std::string& name = "") {
        const Entity e = ECS.createEntity();
        Default d;
        d.mName = name;
        d.mLayerGroup = group;
        ECS.addComponent(e, d);
        Transform t;
        t.mPosition = position;
        t.mScale = scale;
        ECS.addComponent(e, t);
        Render r;
        r.mMesh = mQuad;
        r.mTexture = texture;
        r.mUseTexture = texture != 0;
        ECS.addComponent(e, r);
        LayerSystem::getInstance().Push_Back(e, group);
        return e;
    }

    // A named entity with only a Default, appended to its group: the
    // overlays' markers ("Console", "glitch").
    static Entity marker(unsigned group, const std::string& name) {
        const Entity e = ECS.createEntity();
        Default d;
        d.mName = name;
        d.mLayerGroup = group;
        ECS.addComponent(e, d);
        LayerSystem::getInstance().Push_Back(e, group);
        return e;
    }

    Entity plainQuad(unsigned group, Vector2D position, Vector2D scale, Vec3 colour) {
        const Entity e = sprite(group, position, scale, 0);
        Render& r = ECS.getComponent<Render>(e);
        r.mUseTexture = false;
        r.mColor = colour;
        return e;
    }

    std::shared_ptr<GraphicsMesh> mQuad;

    static inline GLFWwindow* sWindow = nullptr;
    static inline std::unique_ptr<testsupport::TempDir> sTemp;
};

}  // namespace rendertest
