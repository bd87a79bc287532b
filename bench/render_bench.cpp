// Frame cost of the renderer: 300 textured, animated sprites in four layer
// groups drawn into the off-screen picture, then the mosaic copy to the
// window, at 1920 x 1080. Needs a display (run under Xvfb); reports the
// median over repetitions. The frame ends with glFinish so the time covers
// the rasteriser's work, not just the queued commands.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <glm/gtc/type_ptr.hpp>
#include <stb_image_write.h>

#include "core/config/configuration_file.h"
#include "core/ecs/coordinator.h"
#include "core/globals/globals.h"
#include "core/startup/ecs_registration.h"
#include "core/startup/engine_state.h"
#include "render/camera/camera_system.h"
#include "render/graphics/graphics_math.h"
#include "render/graphics/graphics_sys.h"
#include "render/graphics/graphics_system.h"
#include "render/graphics/shader.h"
#include "render/layer/layer_system.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSprites = 300;

// The folder holding resources/shaders: the build's run directory when it
// has a copy, else the first parent of the program's folder that has one.
bool enterResourceRoot() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec) return false;
    if (fs::exists(dir / "../run/resources/shaders/shader.vert")) return chdir((dir / "../run").c_str()) == 0;
    for (; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        if (fs::exists(dir / "resources/shaders/shader.vert")) return chdir(dir.c_str()) == 0;
    }
    return false;
}

// A 4 x 2 sheet of 32 x 32 frames: a ring whose colour changes per frame.
unsigned makeSheet() {
    const int w = 128;
    const int h = 64;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int fx = x / 32;
            const int fy = y / 32;
            const float dx = static_cast<float>(x % 32) - 15.5f;
            const float dy = static_cast<float>(y % 32) - 15.5f;
            const float r2 = dx * dx + dy * dy;
            if (r2 > 225.0f) continue;
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(50 + 50 * fx);
            p[1] = static_cast<std::uint8_t>(120 + 100 * fy);
            p[2] = static_cast<std::uint8_t>(r2 < 100.0f ? 240 : 90);
            p[3] = 255;
        }
    }
    const std::string path = (std::filesystem::temp_directory_path() / "render_bench_sheet.png").string();
    stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4);
    const unsigned tex = GraphicsSys::LoadTexture(path);
    std::filesystem::remove(path);
    return tex;
}

// An opaque w x h picture in two shades, tiled in 8-texel squares.
unsigned makeTiles(int w, int h, std::uint8_t shade) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 255);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            p[0] = dark ? shade : static_cast<std::uint8_t>(shade + 40);
            p[1] = static_cast<std::uint8_t>(p[0] - 20);
            p[2] = static_cast<std::uint8_t>(p[0] / 2);
        }
    }
    const std::string path = (std::filesystem::temp_directory_path() / "render_bench_tiles.png").string();
    stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4);
    const unsigned tex = GraphicsSys::LoadTexture(path);
    std::filesystem::remove(path);
    return tex;
}

std::shared_ptr<GraphicsMesh> quad() {
    GraphicsSys::MeshStart();
    GraphicsSys::AddTri(-0.5f, -0.5f, 0.0f, 1.0f, 0.5f, -0.5f, 1.0f, 1.0f, 0.5f, 0.5f, 1.0f, 0.0f);
    GraphicsSys::AddTri(-0.5f, -0.5f, 0.0f, 1.0f, 0.5f, 0.5f, 1.0f, 0.0f, -0.5f, 0.5f, 0.0f, 0.0f);
    return GraphicsSys::MeshEnd();
}

struct Scene {
    GLFWwindow* window = nullptr;
    std::vector<Entity> sprites;
    // The ground of a kitchen: an opaque surround larger than the window
    // and an opaque floor over half of it.
    unsigned surround = 0;
    unsigned floor = 0;
};

bool buildScene(Scene& scene) {
    if (!enterResourceRoot() || !glfwInit()) return false;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    scene.window = glfwCreateWindow(kWidth, kHeight, "render bench", nullptr, nullptr);
    if (!scene.window) return false;
    glfwMakeContextCurrent(scene.window);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) return false;

    configurationFile& cfg = configurationFile::getInstance();
    cfg.width = kWidth;
    cfg.height = kHeight;
    cfg.cellWidth = 16.0f;
    cfg.cellHeight = 9.0f;
    cfg.aspectRatio = static_cast<float>(kWidth) / kHeight;
    EngineState::values().window = scene.window;
    EngineState::values().windowWidth = kWidth;
    EngineState::values().windowHeight = kHeight;

    registerComponents();
    LayerSystem& layers = LayerSystem::getInstance();
    GraphicsSystem& gfx = GraphicsSystem::getInstance();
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
    gfx.Init();
    Camera::getInstance().SetZoom(0.7f);
    Camera::getInstance().SetViewportSize(kWidth, kHeight);
    Camera::getInstance().SetViewportPos(Vector2D(kWidth / 2.0f, kHeight / 2.0f), 0);
    Camera::getInstance().SetPosition(Vector2D(0, 0));
    glViewport(0, 0, kWidth, kHeight);

    const unsigned sheet = makeSheet();
    if (sheet == 0) return false;
    const std::shared_ptr<GraphicsMesh> mesh = quad();
    scene.surround = makeTiles(64, 36, 30);
    scene.floor = makeTiles(480, 270, 150);
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> across(-1300.0f, 1300.0f);
    std::uniform_real_distribution<float> down(-750.0f, 750.0f);
    std::uniform_real_distribution<float> size(0.8f, 1.6f);
    for (int i = 0; i < kSprites; ++i) {
        const Entity e = ECS.createEntity();
        Default d;
        d.mLayerGroup = static_cast<unsigned>(i % 4);
        ECS.addComponent(e, d);
        Transform t;
        const bool ui = d.mLayerGroup == 3;
        t.mPosition = ui ? Vector2D(across(rng) * 0.7f + 960.0f, down(rng) * 0.7f + 540.0f)
                         : Vector2D(across(rng), down(rng));
        const float s = size(rng);
        t.mScale = Vector2D(s, s);
        t.mRotation = static_cast<float>(i * 7 % 360);
        ECS.addComponent(e, t);
        Render r;
        r.mMesh = mesh;
        r.mTexture = sheet;
        ECS.addComponent(e, r);
        Animation a;
        a.mFrameX = static_cast<float>(i % 4);
        a.mFrameY = static_cast<float>(i % 2);
        a.mMaxX = 4;
        a.mMaxY = 2;
        ECS.addComponent(e, a);
        scene.sprites.push_back(e);
    }
    layers.LevelInit();
    return true;
}

// With RENDER_BENCH_PICTURE=<file.png> in the environment, one pass over a
// cleared picture is written to that file before the timings, so two builds
// can be checked to draw the very same picture (compare the files byte for
// byte, e.g. with cmp).
void writePicture(const char* path) {
    GraphicsSys::BindBuffer();
    glClearColor(0.1f, 0.1f, 0.15f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    GraphicsSys::Update();
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    GraphicsSys::UnbindBuffer();
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(path, kWidth, kHeight, 4, px.data(), kWidth * 4)) {
        std::fprintf(stderr, "render_bench: could not write %s\n", path);
    }
}

// The scene, built on first use; nullptr when there is no display.
Scene* scene() {
    static Scene built;
    static const bool ready = buildScene(built);
    static const bool written = [] {
        const char* path = std::getenv("RENDER_BENCH_PICTURE");
        if (ready && path && *path) writePicture(path);
        return true;
    }();
    (void)written;
    return ready ? &built : nullptr;
}

// The scene, or nullptr with the benchmark marked skipped.
Scene* sceneOrSkip(benchmark::State& state) {
    Scene* s = scene();
    if (!s) state.SkipWithError("no display, GL context or shader folder (run under Xvfb)");
    return s;
}

// CPU seconds used so far by every thread of the process (the software
// rasteriser's threads included): unlike the wall time, hardly affected by
// other work on the machine.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void reportCpu(benchmark::State& state, double startCpu) {
    state.counters["all_threads_cpu_ms"] = benchmark::Counter((processCpuSeconds() - startCpu) * 1e3,
                                                              benchmark::Counter::kAvgIterations);
}

// Every sprite from the first'th on steps to its next frame.
void animate(const Scene& s, std::size_t first = 0) {
    for (std::size_t i = first; i < s.sprites.size(); ++i) {
        const Entity e = s.sprites[i];
        Animation& a = ECS.getComponent<Animation>(e);
        a.mFrameX = static_cast<float>((static_cast<int>(a.mFrameX) + 1) % 4);
    }
}

// What a game state's draw callback does each frame: the pass into the
// off-screen picture, then the copy to the window.
void BM_RenderFrame(benchmark::State& state) {
    Scene* s = sceneOrSkip(state);
    if (!s) return;
    g_dt = 1.0 / 60.0;
    const double startCpu = processCpuSeconds();
    for (auto _ : state) {
        animate(*s);
        GraphicsSys::BindBuffer();
        GraphicsSys::Update();
        GraphicsSys::UnbindBuffer();
        GraphicsSys::GlitchTransition();
        glFinish();
    }
    reportCpu(state, startCpu);
}

// The two halves alone, to see where a frame's time goes.
void BM_DrawPassOnly(benchmark::State& state) {
    Scene* s = sceneOrSkip(state);
    if (!s) return;
    g_dt = 1.0 / 60.0;
    const double startCpu = processCpuSeconds();
    for (auto _ : state) {
        animate(*s);
        GraphicsSys::BindBuffer();
        GraphicsSys::Update();
        GraphicsSys::UnbindBuffer();
        glFinish();
    }
    reportCpu(state, startCpu);
}

// The engine's own work in the pass: the time until the 300 sprites are
// handed to the driver, without waiting for the rasteriser (the glFinish
// after each pass is left out of the time).
void BM_DrawPassSubmit(benchmark::State& state) {
    Scene* s = sceneOrSkip(state);
    if (!s) return;
    g_dt = 1.0 / 60.0;
    for (auto _ : state) {
        animate(*s);
        const auto start = std::chrono::steady_clock::now();
        GraphicsSys::BindBuffer();
        GraphicsSys::Update();
        GraphicsSys::UnbindBuffer();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        glFinish();
    }
}

// A kitchen's frame: the first sprite (the first drawn) becomes the
// surround and the second (the first of the next group) the floor, both
// opaque and still; the other 298 sprites step on as in BM_DrawPassOnly.
void BM_KitchenPass(benchmark::State& state) {
    Scene* s = sceneOrSkip(state);
    if (!s) return;
    struct Kept {
        Transform transform;
        Render render;
        Animation animation;
    };
    const Entity ground[2] = {s->sprites[0], s->sprites[1]};
    const unsigned textures[2] = {s->surround, s->floor};
    const Vector2D places[2] = {Vector2D(0, 0), Vector2D(250, -80)};
    const Vector2D sizes[2] = {Vector2D(44.0f, 25.5f), Vector2D(16, 10)};
    Kept kept[2];
    for (int i = 0; i < 2; ++i) {
        kept[i] = {ECS.getComponent<Transform>(ground[i]), ECS.getComponent<Render>(ground[i]),
                   ECS.getComponent<Animation>(ground[i])};
        Transform& t = ECS.getComponent<Transform>(ground[i]);
        t.mPosition = places[i];
        t.mScale = sizes[i];
        t.mRotation = 0.0f;
        ECS.getComponent<Render>(ground[i]).mTexture = textures[i];
        Animation& a = ECS.getComponent<Animation>(ground[i]);
        a.mFrameX = a.mFrameY = 0.0f;
        a.mMaxX = a.mMaxY = 1;
    }
    g_dt = 1.0 / 60.0;
    const double startCpu = processCpuSeconds();
    for (auto _ : state) {
        animate(*s, 2);
        GraphicsSys::BindBuffer();
        GraphicsSys::Update();
        GraphicsSys::UnbindBuffer();
        glFinish();
    }
    reportCpu(state, startCpu);
    for (int i = 0; i < 2; ++i) {
        ECS.getComponent<Transform>(ground[i]) = kept[i].transform;
        ECS.getComponent<Render>(ground[i]) = kept[i].render;
        ECS.getComponent<Animation>(ground[i]) = kept[i].animation;
    }
}

void BM_TransitionOnly(benchmark::State& state) {
    if (!sceneOrSkip(state)) return;
    const double startCpu = processCpuSeconds();
    for (auto _ : state) {
        GraphicsSys::GlitchTransition();
        glFinish();
    }
    reportCpu(state, startCpu);
}

// The floor for any batching of the pass: the same 300 sprites, same
// matrices, frames and blending, in ONE instanced draw of a minimal program
// (no per-sprite GL call at all). What this costs is llvmpipe's work per
// pixel, which no change to how the pass submits its sprites can go below.
// The program, built by the engine's Shader from sources written to
// temporary files (the engine builds programs from files only).
std::unique_ptr<Shader> oneDrawProgram() {
    const char* vertex = R"(#version 410 core
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in vec3 aModel0;
layout(location = 4) in vec3 aModel1;
layout(location = 5) in vec3 aModel2;
layout(location = 6) in vec2 aFrame;
uniform mat3 uProjection;
noperspective out vec2 vTexCoord;
void main() {
    vec3 clip = uProjection * mat3(aModel0, aModel1, aModel2) * vec3(aPosition, 1.0);
    gl_Position = vec4(clip.xy, 0.0, 1.0);
    vTexCoord = (aTexCoord + aFrame) / vec2(4.0, 2.0);
}
)";
    const char* fragment = R"(#version 410 core
noperspective in vec2 vTexCoord;
out vec4 FragColor;
uniform sampler2D uTexture;
void main() { FragColor = texture(uTexture, vTexCoord); }
)";
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::string vertexPath = (dir / "render_bench_one_draw.vert").string();
    const std::string fragmentPath = (dir / "render_bench_one_draw.frag").string();
    std::ofstream(vertexPath) << vertex;
    std::ofstream(fragmentPath) << fragment;
    auto program = std::make_unique<Shader>(vertexPath, fragmentPath);
    std::filesystem::remove(vertexPath);
    std::filesystem::remove(fragmentPath);
    GLint linked = GL_FALSE;
    glGetProgramiv(program->GetProgram(), GL_LINK_STATUS, &linked);
    return linked == GL_TRUE ? std::move(program) : nullptr;
}

// Per sprite: its draw matrix (three columns) and its frame, as the pass
// would hand them to GL.
std::vector<float> instanceData(const Scene& s) {
    const configurationFile& cfg = configurationFile::getInstance();
    const Camera& camera = Camera::getInstance();
    std::vector<float> data;
    for (const Entity e : s.sprites) {
        const Transform& t = ECS.getComponent<Transform>(e);
        Matrix3x3 model = GraphicsMath::modelMatrix(t.mPosition, t.mRotation, t.mScale);
        if (ECS.getComponent<Default>(e).mLayerGroup != 3) model = camera.Projection() * camera.View() * model;
        const glm::mat3 m = GraphicsMath::drawMatrix(model, cfg.width, cfg.height, cfg.aspectRatio, cfg.cellHeight);
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 3; ++r) data.push_back(m[c][r]);
        }
        const Animation& a = ECS.getComponent<Animation>(e);
        data.push_back(a.mFrameX);
        data.push_back(a.mFrameY);
    }
    return data;
}

void BM_OneInstancedDraw(benchmark::State& state) {
    Scene* s = sceneOrSkip(state);
    if (!s) return;
    const std::unique_ptr<Shader> program = oneDrawProgram();
    if (!program) {
        state.SkipWithError("the instanced program did not link");
        return;
    }
    const float corners[] = {-0.5f, -0.5f, 0, 1, 0.5f, -0.5f, 1, 1, 0.5f, 0.5f, 1, 0,
                             -0.5f, -0.5f, 0, 1, 0.5f, 0.5f,  1, 0, -0.5f, 0.5f, 0, 0};
    GLuint vao = 0;
    GLuint buffers[2] = {0, 0};
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
    constexpr GLsizei kStride = 11 * sizeof(float);
    for (GLuint k = 0; k < 4; ++k) {
        glEnableVertexAttribArray(3 + k);
        glVertexAttribPointer(3 + k, k < 3 ? 3 : 2, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<void*>(static_cast<std::uintptr_t>(k * 3 * sizeof(float))));
        glVertexAttribDivisor(3 + k, 1);
    }
    glBindVertexArray(0);
    const unsigned texture = ECS.getComponent<Render>(s->sprites[0]).mTexture;
    const double startCpu = processCpuSeconds();
    for (auto _ : state) {
        animate(*s);
        const std::vector<float> data = instanceData(*s);
        GraphicsSys::BindBuffer();
        program->Use();
        glUniformMatrix3fv(program->Location("uProjection"), 1, GL_FALSE,
                           glm::value_ptr(GraphicsSystem::getInstance().Projection()));
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, kSprites);
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        GraphicsSys::UnbindBuffer();
        glFinish();
    }
    reportCpu(state, startCpu);
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vao);
}

BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawPassOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawPassSubmit)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_KitchenPass)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_OneInstancedDraw)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_TransitionOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
