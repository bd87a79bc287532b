/*
 * Builds and runs the renderer's shared GL state: the single GraphicsSystem instance, its shader
 * programs, the off-screen picture, the vertex arrays and the instanced debug-line batch, plus
 * GraphicsSys free functions that forward to it. Init must run with the context current before any
 * draw: it builds the programs, sizes the picture at the primary monitor's mode, hands the
 * texel-copy and fade programs to the frame savings, and makes the vertex arrays. Draws outside
 * the pass call PrepareDraw first so the frame savings bring the target up to date. FullScreenMode
 * reallocates the picture and makes the savings forget what it held.
 */
#include "render/graphics/graphics_system.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "core/config/configuration_file.h"
#include "core/debug/debug_performance.h"
#include "core/ecs/coordinator.h"
#include "core/log/logger.h"
#include "core/startup/engine_sys.h"
#include "render/camera/camera_system.h"
#include "render/graphics/frame_buffer.h"
#include "render/graphics/graphics_sys.h"
#include "render/graphics/plain_frames.h"
#include "render/graphics/texture_list.h"

namespace {

// Two-float points in clip space covering the screen.
constexpr float kFanQuad[] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
// Six points, two separate triangles, (-1,-1) (1,-1) (-1,1) and (-1,1) (1,1) (1,-1), that together
// cover the screen.
constexpr float kTriangleQuad[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f, 1.0f};
// x, y, u, v.
constexpr float kMosaicQuad[] = {-1.0f, -1.0f, 0.0f, 0.0f, 1.0f, -1.0f, 1.0f, 0.0f,
                                 1.0f,  1.0f,  1.0f, 1.0f, -1.0f, 1.0f, 0.0f, 1.0f};

}  // namespace

// A function-local static: built once on first call, thread-safe by the language; the constructor
// is private, so this is the only instance.
GraphicsSystem& GraphicsSystem::getInstance() {
    static GraphicsSystem instance;
    return instance;
}

// Unknown names, and every name before Init builds the programs, give nullptr.
Shader* GraphicsSystem::Program(const std::string& name) {
    if (name == "main") return mMain.get();
    if (name == "sprite") return mSprite.get();
    if (name == "effect") return mEffect.get();
    if (name == "grid") return mGrid.get();
    if (name == "crop") return mCrop.get();
    if (name == "fade") return mFade.get();
    if (name == "texelCopy") return mTexelCopy.get();
    if (name == "glitch") return mGlitch.get();
    if (name == "glitchCells") return mGlitchCells.get();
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
        // The same sources with a define put in front build a second variant of a program;
        // mTexelCopy and mGlitchCells are made the same way.
        mSprite = std::make_unique<Shader>(dir + "shader.vert", dir + "shader.frag", "#define TEXTURED_ONLY 1\n");
        mEffect = std::make_unique<Shader>(dir + "effect.vert", dir + "effect.frag");
        mGrid = std::make_unique<Shader>(dir + "gridshader.vert", dir + "shader.frag");
        mCrop = std::make_unique<Shader>(dir + "shader.vert", dir + "crop_shader.frag");
        mFade = std::make_unique<Shader>(dir + "fade.vert", dir + "fade.frag");
        mTexelCopy = std::make_unique<Shader>(dir + "fade.vert", dir + "fade.frag", "#define TEXEL_COPY 1\n");
        mGlitch = std::make_unique<Shader>(dir + "glitch.vert", dir + "glitch.frag");
        mGlitchCells = std::make_unique<Shader>(dir + "glitch.vert", dir + "glitch.frag", "#define GLITCH_CELLS 1\n");
        mRadial = std::make_unique<Shader>(dir + "radial.vert", dir + "radial.frag");
        mMosaic = std::make_unique<Shader>(dir + "mosaic.vert", dir + "mosaic.frag");
    }

    mLines.clear();
    // The savings forget what the picture and window showed, since the programs and the buffer are
    // new.
    mSavings.forget();
    // Timing is set up only with a context, because ending a timed part calls glFinish.
    if (haveContext && PassTiming::requested()) mTiming = std::make_unique<PassTiming>();
    mSavings.setPlainFrames(PlainFrames::requested());
    // A new glitch program starts at pattern time 0, its clock with it.
    mGlitchState.time = 0.0f;
    mGlitchState.clock = 0.0;

    Camera& camera = Camera::getInstance();
    camera.SetWindowSize(static_cast<unsigned>(cfg.width), static_cast<unsigned>(cfg.height));

    // The projection is set before the context check so that it exists even when no GL work can
    // follow.
    mProjection = GraphicsMath::projection(cfg.aspectRatio, cfg.cellHeight);
    if (cfg.aspectRatio == 0.0f || cfg.cellHeight == 0.0f) {
        Logger::getLoggerType()->error("Graphics: aspect ratio or cellHeight is zero in the configuration, nothing will show");
    }

    if (!haveContext) {
        Logger::getLoggerType()->error("Graphics start-up without an OpenGL context: no shader programs or off-screen buffer");
        return;
    }

    // glfwGetVideoMode can give null; the picture then takes the engine window's size.
    const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
    mPictureWidth = mode ? mode->width : EngineSys::WindowWidth();
    mPictureHeight = mode ? mode->height : EngineSys::WindowHeight();
    const OffscreenTarget target = makeOffscreenTarget(mPictureWidth, mPictureHeight);
    mFrameBuffer = target.frameBuffer;
    mFrameTexture = target.texture;
    mSavings.contextMade(mTexelCopy.get(), mFade.get());

    makeGeometryCaches();
}

// Names from an earlier context are invalid in the new one: zeroing the glitch names and clearing
// its flags makes the glitch code make fresh ones, and clearing mUploaded forces the next mesh to
// upload even when its vertices match.
void GraphicsSystem::makeGeometryCaches() {
    // Names from an earlier context mean nothing in this one: make new ones.
    mUploaded.clear();
    mGlitchState.cellsTexture = 0;
    mGlitchState.cellsFrame = 0;
    mGlitchState.runArray = 0;
    mGlitchState.runBuffer = 0;
    mGlitchState.runsUploaded = false;
    mGlitchState.cellsValid = false;
    mGlitchState.runsPlaced = false;
    glGenVertexArrays(1, &mVertexArray);
    glBindVertexArray(mVertexArray);
    glGenBuffers(1, &mVertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    // Attribute 0 takes the two position floats at the start of each Vertex, attribute 2 the two
    // floats after them; the stride is the whole Vertex.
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
    // Unbinding the vertex array keeps later attribute calls from changing these arrays.
    glBindVertexArray(0);

    // The full-screen quads' buffers stay with their vertex arrays.
    unsigned buffer = 0;
    makePointArray(mFadeArray, buffer, kFanQuad, sizeof(kFanQuad));
    makePointArray(mGlitchArray, buffer, kTriangleQuad, sizeof(kTriangleQuad));

    glGenVertexArrays(1, &mMosaicArray);
    glBindVertexArray(mMosaicArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kMosaicQuad), kMosaicQuad, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    // Interleaved x, y, u, v with a stride of four floats: attribute 1 reads the texture
    // coordinate, so corner (1, 1) samples (1, 1) of the picture.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

void GraphicsSystem::FullScreenMode() {
    // The toggle lives across calls; when no monitor mode is available the else branch resets it,
    // so the next call tries full screen again.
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
    // The picture's texture is reallocated at the new size with no data, so its contents are lost;
    // hence forget at the end.
    glBindFramebuffer(GL_FRAMEBUFFER, mFrameBuffer);
    glBindTexture(GL_TEXTURE_2D, mFrameTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, mPictureWidth, mPictureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mFrameTexture, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    mSavings.forget();
}

// These only forward to FrameSavings, which calls back through the Draws primitives.
void GraphicsSystem::PrepareDraw() { mSavings.prepareDraw(); }
void GraphicsSystem::PrepareDrawWithin(const glm::vec2& lo, const glm::vec2& hi) { mSavings.prepareDrawWithin(lo, hi); }
bool GraphicsSystem::FinishFrame() { return mSavings.finishFrame(); }
void GraphicsSystem::Presented(bool backBufferKept) { mSavings.presented(backBufferKept); }
void GraphicsSystem::InvalidateFrames() { mSavings.invalidate(); }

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

// The instanced line batch.
void GraphicsSystem::SetupLineVertexArray(std::vector<glm::vec2> points) {
    // The whole point list is uploaded again for each batch.
    glBindBuffer(GL_ARRAY_BUFFER, mLineBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(glm::vec2)), points.data(),
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GraphicsSystem::DrawLine(const GraphicsLineSegment& segment) {
    PerformanceScope timing(PERF_GRAPHICS);
    const configurationFile& cfg = configurationFile::getInstance();
    // The segment becomes a line model using the configured height and cellHeight; in camera mode
    // projection and view are applied before the draw matrix.
    Matrix3x3 model =
        GraphicsMath::lineModel(GraphicsMath::lineShape(segment, static_cast<float>(cfg.height), cfg.cellHeight));
    if (mCameraMode) {
        const Camera& camera = Camera::getInstance();
        model = camera.Projection() * camera.View() * model;
    }
    // add returns true when the batch is full, and the full batch is drawn at once.
    if (mLines.add(ToDrawMatrix(model))) DrawInstancedBox();
}

void GraphicsSystem::DrawInstancedBox() {
    PerformanceScope timing(PERF_GRAPHICS);
    const int count = mLines.count();
    // With no grid program (no context at Init) or no lines, the batch is emptied anyway so lines
    // never pile up.
    if (!mGrid || count == 0) {
        mLines.clear();
        return;
    }
    // Must come before any GL state change, so the frame savings draw what the target still owes
    // first.
    PrepareDraw();
    SetupLineVertexArray(mLines.vertices());
    mGrid->Use();
    // The grid program shares the main fragment source: draw in plain colour.
    mGrid->SetInt("useTexture", 0);
    // "uModel[0]" onwards: one matrix an instance.
    glUniformMatrix3fv(mGrid->Location("uModel[0]"), count, GL_FALSE, glm::value_ptr(mLines.models().front()));
    mGrid->SetMat3("uProjection", mProjection);
    mGrid->SetVec3("uColor", 1.0f, 0.0f, 0.0f);
    mGrid->SetFloat("alpha", 1.0f);
    glBindVertexArray(mLineArray);
    // Two points an instance, count instances: one line each.
    glDrawArraysInstanced(GL_LINES, 0, 2, count);
    glBindVertexArray(0);
    mLines.clear();
}

namespace {
GraphicsSystem& gfx() { return GraphicsSystem::getInstance(); }
}  // namespace

namespace GraphicsSys {

void Update() { gfx().Update(); }
void SetCameraMode(bool on) { gfx().SetCameraMode(on); }
EntitySet& Entities() { return gfx().mEntitySet; }

void DrawQuad(GraphicsMesh mesh, Matrix3x3 model, Vec3 colour) {
    PerformanceScope timing(PERF_GRAPHICS);
    gfx().DrawQuad(mesh, model, colour);
}
void DrawTexQuad(unsigned texture, GraphicsMesh mesh, glm::mat3 model, unsigned entity) {
    PerformanceScope timing(PERF_GRAPHICS);
    gfx().DrawTexQuad(texture, mesh, model, entity);
}
void DrawAnimateTexQuad(unsigned texture, GraphicsMesh mesh, glm::mat3 model, unsigned entity) {
    PerformanceScope timing(PERF_GRAPHICS);
    gfx().DrawAnimateTexQuad(texture, mesh, model, entity);
}
void DrawEffectTexQuad(unsigned texture, GraphicsMesh mesh, glm::mat3 model, float size, Vec3 colour) {
    PerformanceScope timing(PERF_GRAPHICS);
    gfx().DrawEffectTexQuad(texture, mesh, model, size, colour);
}
void DrawEffectAnimateTexQuad(unsigned texture, GraphicsMesh mesh, glm::mat3 model, unsigned entity, float size,
                              Vec3 colour) {
    PerformanceScope timing(PERF_GRAPHICS);
    gfx().DrawEffectAnimateTexQuad(texture, mesh, model, entity, size, colour);
}

void FullScreenMode() { gfx().FullScreenMode(); }
void BindBuffer() { gfx().BindBuffer(); }
void UnbindBuffer() { gfx().UnbindBuffer(); }
unsigned int GetBuffer() { return gfx().GetBuffer(); }

void FadeToBlack(float duration) { gfx().Effects().start(1, duration); }
void FadeToClear(float duration) { gfx().Effects().start(2, duration); }
void FadeToBlackViewport(float duration) { gfx().Effects().start(3, duration); }
void FadeToClearViewport(float duration) { gfx().Effects().start(4, duration); }
void GlitchToBlack(float duration) { gfx().Effects().start(5, duration); }
void GlitchToClear(float duration) { gfx().Effects().start(6, duration); }
bool FadeComplete() { return gfx().Effects().takeComplete(); }
bool isFading(unsigned kind) { return gfx().Effects().isFading(kind); }
void GlitchSet(float alpha) { gfx().Effects().glitchAlpha = alpha; }
// Goes to CopyPictureToWindow, which copies the off-screen picture through the mosaic program.
void GlitchTransition() {
    PerformanceScope timing(PERF_GRAPHICS);
    gfx().CopyPictureToWindow();
}

unsigned int LoadTexture(const std::string& path) { return gfx().LoadTexture(path); }

void RemoveTexture(unsigned int id) {
    PerformanceScope timing(PERF_GRAPHICS);
    for (const Entity e : gfx().mEntitySet) {
        Render& render = ECS.getComponent<Render>(e);
        if (render.mTexture == id) render.mTexture = 0;
    }
    DeleteTexture(id);
}

void DeleteTexture(unsigned int id) {
    PerformanceScope timing(PERF_GRAPHICS);
    // The renderer forgets its facts about the texture before the name is freed, so they cannot
    // attach to a new texture given the same name.
    gfx().ForgetTexture(id);
    if (glfwGetCurrentContext() != nullptr) glDeleteTextures(1, &id);
    const auto found = std::find(TextureIdList.begin(), TextureIdList.end(), id);
    if (found != TextureIdList.end()) TextureIdList.erase(found);
}

void DrawLine(GraphicsLineSegment& segment, Vec3) { gfx().DrawLine(segment); }
void DrawLine(Vector2D start, Vector2D end, Vec3) { gfx().DrawLine(GraphicsLineSegment{start, end}); }
void DrawLine(float x0, float y0, float x1, float y1, Vec3) {
    gfx().DrawLine(GraphicsLineSegment{Vector2D(x0, y0), Vector2D(x1, y1)});
}

// For a = (0, 0) and b = (4, 2) the sides run a, (4, 0), b, (0, 2), back to a.
void DrawBox(Vector2D a, Vector2D b) {
    PerformanceScope timing(PERF_GRAPHICS);
    const Vector2D corner1(b.x, a.y);
    const Vector2D corner2(a.x, b.y);
    gfx().DrawLine(GraphicsLineSegment{a, corner1});
    gfx().DrawLine(GraphicsLineSegment{corner1, b});
    gfx().DrawLine(GraphicsLineSegment{b, corner2});
    gfx().DrawLine(GraphicsLineSegment{corner2, a});
}

void DrawInstancedBox() { gfx().DrawInstancedBox(); }

}  // namespace GraphicsSys
