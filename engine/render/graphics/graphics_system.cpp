#include "render/graphics/graphics_system.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "core/config/configuration_file.h"
#include "core/debug/debug_performance.h"
#include "core/log/logger.h"
#include "core/startup/engine_sys.h"
#include "render/camera/camera.h"
#include "render/graphics/frame_buffer.h"

namespace {

// Two-float points in clip space covering the screen.
constexpr float kFanQuad[] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
constexpr float kTriangleQuad[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f, 1.0f};
// x, y, u, v.
constexpr float kMosaicQuad[] = {-1.0f, -1.0f, 0.0f, 0.0f, 1.0f, -1.0f, 1.0f, 0.0f,
                                 1.0f,  1.0f,  1.0f, 1.0f, -1.0f, 1.0f, 0.0f, 1.0f};

void makePointArray(unsigned& array, unsigned& buffer, const float* data, GLsizeiptr bytes) {
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, bytes, data, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

}  // namespace

GraphicsSystem& GraphicsSystem::getInstance() {
    static GraphicsSystem instance;
    return instance;
}

Shader* GraphicsSystem::Program(const std::string& name) {
    if (name == "main") return mMain.get();
    if (name == "effect") return mEffect.get();
    if (name == "grid") return mGrid.get();
    if (name == "crop") return mCrop.get();
    if (name == "fade") return mFade.get();
    if (name == "glitch") return mGlitch.get();
    if (name == "radial") return mRadial.get();
    if (name == "mosaic") return mMosaic.get();
    return nullptr;
}

void GraphicsSystem::Init() {
    PerformanceScope timing(PERF_GRAPHICS);
    const configurationFile& cfg = configurationFile::getInstance();
    const bool haveContext = glfwGetCurrentContext() != nullptr;

    if (haveContext) {
        const std::string dir = "resources/shaders/";
        mMain = std::make_unique<Shader>(dir + "shader.vert", dir + "shader.frag");
        mEffect = std::make_unique<Shader>(dir + "effect.vert", dir + "effect.frag");
        mGrid = std::make_unique<Shader>(dir + "gridshader.vert", dir + "shader.frag");
        mCrop = std::make_unique<Shader>(dir + "shader.vert", dir + "crop_shader.frag");
        mFade = std::make_unique<Shader>(dir + "fade.vert", dir + "fade.frag");
        mGlitch = std::make_unique<Shader>(dir + "glitch.vert", dir + "glitch.frag");
        mRadial = std::make_unique<Shader>(dir + "radial.vert", dir + "radial.frag");
        mMosaic = std::make_unique<Shader>(dir + "mosaic.vert", dir + "mosaic.frag");
    }

    mLines.clear();

    Camera& camera = Camera::getInstance();
    camera.SetWindowSize(static_cast<unsigned>(cfg.width), static_cast<unsigned>(cfg.height));

    mProjection = GraphicsMath::projection(cfg.aspectRatio, cfg.cellHeight);
    if (cfg.aspectRatio == 0.0f || cfg.cellHeight == 0.0f) {
        Logger::getLoggerType()->error("Graphics: aspect ratio or cellHeight is zero in the configuration, nothing will show");
    }

    if (!haveContext) {
        Logger::getLoggerType()->error("Graphics start-up without an OpenGL context: no shader programs or off-screen buffer");
        return;
    }

    const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
    mPictureWidth = mode ? mode->width : EngineSys::WindowWidth();
    mPictureHeight = mode ? mode->height : EngineSys::WindowHeight();
    const OffscreenTarget target = makeOffscreenTarget(mPictureWidth, mPictureHeight);
    mFrameBuffer = target.frameBuffer;
    mFrameTexture = target.texture;
    mRenderBuffer = target.renderBuffer;

    makeGeometryCaches();
}

void GraphicsSystem::makeGeometryCaches() {
    // Names from an earlier context mean nothing in this one: make new ones.
    mUploaded.clear();
    glGenVertexArrays(1, &mVertexArray);
    glBindVertexArray(mVertexArray);
    glGenBuffers(1, &mVertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(2);

    glGenVertexArrays(1, &mLineArray);
    glBindVertexArray(mLineArray);
    glGenBuffers(1, &mLineBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mLineBuffer);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);

    makePointArray(mFadeArray, mFadeBuffer, kFanQuad, sizeof(kFanQuad));
    makePointArray(mGlitchArray, mGlitchBuffer, kTriangleQuad, sizeof(kTriangleQuad));

    glGenVertexArrays(1, &mMosaicArray);
    glBindVertexArray(mMosaicArray);
    glGenBuffers(1, &mMosaicBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mMosaicBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kMosaicQuad), kMosaicQuad, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

void GraphicsSystem::FullScreenMode() {
    static bool fullScreen = false;
    GLFWwindow* window = EngineSys::Window();
    if (window == nullptr) return;
    fullScreen = !fullScreen;
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (fullScreen && mode) {
        glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
        glViewport(0, 0, mode->width, mode->height);
        mPictureWidth = mode->width;
        mPictureHeight = mode->height;
    } else {
        fullScreen = false;
        const int w = EngineSys::WindowWidth();
        const int h = EngineSys::WindowHeight();
        glfwSetWindowMonitor(window, nullptr, 100, 100, w, h, GLFW_DONT_CARE);
        glViewport(0, 0, w, h);
        mPictureWidth = w;
        mPictureHeight = h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, mFrameBuffer);
    glBindTexture(GL_TEXTURE_2D, mFrameTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, mPictureWidth, mPictureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mFrameTexture, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GraphicsSystem::BindBuffer() const { glBindFramebuffer(GL_FRAMEBUFFER, mFrameBuffer); }
void GraphicsSystem::UnbindBuffer() const { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

glm::vec3 GraphicsSystem::ScreenToWorld(float x, float y, int width, int height) {
    const configurationFile& cfg = configurationFile::getInstance();
    return GraphicsMath::screenToWorld(x, y, width, height, cfg.aspectRatio, cfg.cellHeight);
}

glm::mat3 GraphicsSystem::ToDrawMatrix(const Matrix3x3& m) {
    const configurationFile& cfg = configurationFile::getInstance();
    return GraphicsMath::drawMatrix(m, cfg.width, cfg.height, cfg.aspectRatio, cfg.cellHeight);
}
