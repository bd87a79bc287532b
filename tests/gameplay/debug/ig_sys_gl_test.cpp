/*
 * Runs the debug layer against a real GLFW window and OpenGL context. The fixture opens the
 * window, creates the ImGui context with its GLFW and OpenGL3 back ends, and resets the console.
 * drawFrame runs one IGSys::Update and reads the back buffer. Tests check which ImGui windows were
 * active in the last frame, the console's size, line colours counted by exact RGB, facade calls
 * made outside a frame, and calls made after the back ends or the context are gone.
 */
#include "gameplay/debug/ig_sys.h"
#include "support/gl_window.h"

#include <cstdint>
#include <vector>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>
#include <imgui_internal.h>

#include "gameplay/debug/console_sys.h"
#include "gameplay/debug/console_system.h"

namespace {

// drawFrame clears, reads and counts pixels over exactly this area.
constexpr int kDebugWidth = 1280;
constexpr int kDebugHeight = 720;

// A window with a 4.1 core context and the ImGui context and back ends set up
// the way the engine's start-up does.
class DebugLayerGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = testsupport::openGlWindow(kDebugWidth, kDebugHeight, "debug layer test");
        ASSERT_NE(window, nullptr);

        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // no imgui.ini beside the test
        io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
#ifdef IMGUI_HAS_DOCK
        io.ConfigFlags |= ImGuiConfigFlags_DockingEnable;
#endif
        ASSERT_TRUE(ImGui_ImplGlfw_InitForOpenGL(window, true));
        // The GLSL version string the OpenGL3 back end builds its shaders with.
        ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 130"));

        Console::getInstance().Reset();
    }

    void TearDown() override {
        // One test shuts down the back ends and destroys the context itself, so shutdown runs only
        // while a context remains.
        if (ImGui::GetCurrentContext() != nullptr) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplGlfw_Shutdown();
            ImGui::DestroyContext();
        }
        if (window != nullptr) glfwDestroyWindow(window);
        glfwTerminate();
    }

    // Clears the back buffer, runs one debug frame and returns its pixels.
    std::vector<std::uint8_t> drawFrame() {
        glViewport(0, 0, kDebugWidth, kDebugHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glfwPollEvents();
        IGSys::Update();
        // The GL error check comes before glReadPixels, so it covers only the debug frame.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kDebugWidth) * kDebugHeight * 4);
        // Pixels are read before the swap, since the back buffer's contents are undefined
        // afterwards.
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kDebugWidth, kDebugHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glfwSwapBuffers(window);
        return pixels;
    }

    static int countColour(const std::vector<std::uint8_t>& pixels, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        int count = 0;
        // RGBA layout, four bytes per pixel; alpha is ignored and colours must match exactly.
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
            if (pixels[i] == r && pixels[i + 1] == g && pixels[i + 2] == b) ++count;
        return count;
    }

    static bool windowDrawnLastFrame(const char* name) {
        const ImGuiWindow* w = ImGui::FindWindowByName(name);
        // Active is set only for a window that Begin submitted in the latest frame.
        return w != nullptr && w->Active;
    }

    GLFWwindow* window = nullptr;
};

TEST_F(DebugLayerGlTest, UpdateDrawsTheThreeWindowsWithoutGlErrors) {
    // Auto-sized windows settle over the first frames.
    for (int i = 0; i < 3; ++i) drawFrame();
    const std::vector<std::uint8_t> pixels = drawFrame();

    EXPECT_TRUE(windowDrawnLastFrame("Console:"));
    EXPECT_TRUE(windowDrawnLastFrame("FrameRates Display"));
    EXPECT_TRUE(windowDrawnLastFrame("Perforamnce Display: "));
    const ImGuiWindow* console = ImGui::FindWindowByName("Console:");
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->Size.x, 520.0f);
    EXPECT_EQ(console->Size.y, 600.0f);

    int drawn = 0;
    // The clear colour is black, so any pixel with a nonzero colour channel was drawn by ImGui.
    for (std::size_t i = 0; i < pixels.size(); i += 4) drawn += pixels[i] | pixels[i + 1] | pixels[i + 2] ? 1 : 0;
    // More than half of the console's 520 by 600 area, that is more than 156000 pixels.
    EXPECT_GT(drawn, 520 * 600 / 2);
    EXPECT_FALSE(ImGui::GetCurrentContext()->WithinFrameScope);
}

TEST_F(DebugLayerGlTest, ErrorAndEchoLinesHaveTheirColours) {
    const std::vector<std::uint8_t> plain = drawFrame();
    // After Reset only the welcome line is shown, so neither line colour may appear.
    EXPECT_EQ(countColour(plain, 255, 102, 102), 0);
    EXPECT_EQ(countColour(plain, 255, 204, 153), 0);

    ConsoleSys::AddLog("[error] something went wrong");
    // The "[error]" line and the "# classify" echo each give the test one line in each of the two
    // colours it counts.
    Console::getInstance().RunCommand("classify");
    drawFrame();
    const std::vector<std::uint8_t> coloured = drawFrame();
    EXPECT_GT(countColour(coloured, 255, 102, 102), 50);
    EXPECT_GT(countColour(coloured, 255, 204, 153), 50);
}

TEST_F(DebugLayerGlTest, FacadeCallsBuildAFrameAndIgnoreCallsOutsideIt) {
    // Before NewFrame these calls must neither render nor create the FrameRates window.
    IGSys::Render();  // no frame started: nothing happens
    IGSys::FrameRateDisplay(30.0);
    EXPECT_EQ(ImGui::FindWindowByName("FrameRates Display"), nullptr);

    IGSys::NewFrame();
    EXPECT_TRUE(ImGui::GetCurrentContext()->WithinFrameScope);
    IGSys::FrameRateDisplay(30.0);
    IGSys::PerformanceDisplay();
    bool open = true;
    ConsoleSys::Draw("Console:", &open);
    IGSys::Render();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_FALSE(ImGui::GetCurrentContext()->WithinFrameScope);
    EXPECT_TRUE(windowDrawnLastFrame("FrameRates Display"));
    EXPECT_TRUE(windowDrawnLastFrame("Perforamnce Display: "));
    EXPECT_TRUE(windowDrawnLastFrame("Console:"));
    EXPECT_TRUE(open);
}

TEST_F(DebugLayerGlTest, NothingHappensOnceTheBackEndsAreGone) {
    drawFrame();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    IGSys::Update();
    IGSys::NewFrame();
    // With the back ends shut down, NewFrame must not open a frame.
    EXPECT_FALSE(ImGui::GetCurrentContext()->WithinFrameScope);
    ImGui::DestroyContext();
    // Here the current context is null, and Update must still issue no GL calls that fail.
    IGSys::Update();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
