#include <gtest/gtest.h>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/globals/globals.h"
#include "render/text/font_sys.h"
#include "render/text/font_system.h"
#include "support/gl_window.h"

namespace {

const std::string kAseprite = "resources/fonts/asepritefont.ttf";
const std::string kVT323 = "resources/fonts/VT323.ttf";
constexpr int kFontWidth = 640;
constexpr int kFontHeight = 480;

struct Rgb {
    int r, g, b;
};

// Inked area of the frame in window pixels (origin top-left).
struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN, count = 0;
    bool empty() const { return count == 0; }
};

// FreeType's own view of a glyph at a size, for the expected positions.
struct Metrics {
    int left, top, width, rows, advance;
    std::vector<unsigned char> coverage;  // width x rows, top row first
};

class Frame {
public:
    Frame() : pixels(static_cast<std::size_t>(kFontWidth) * kFontHeight * 4) {
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kFontWidth, kFontHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    Rgb at(int x, int y) const {
        const unsigned char* p = &pixels[(static_cast<std::size_t>(kFontHeight - 1 - y) * kFontWidth + x) * 4];
        return {p[0], p[1], p[2]};
    }
    template <typename Pred>
    Box box(Pred inked, int yFrom = 0, int yTo = kFontHeight) const {
        Box b;
        for (int y = yFrom; y < yTo; ++y) {
            for (int x = 0; x < kFontWidth; ++x) {
                if (inked(at(x, y))) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y);
                    ++b.count;
                }
            }
        }
        return b;
    }
    Box ink(int yFrom = 0, int yTo = kFontHeight) const {
        return box([](Rgb c) { return c.r + c.g + c.b > 0; }, yFrom, yTo);
    }
    bool operator==(const Frame& other) const { return pixels == other.pixels; }

private:
    std::vector<unsigned char> pixels;
};

class FontDrawing : public testing::Test {
protected:
    static void SetUpTestSuite() {
        window = testsupport::openGlWindow(kFontWidth, kFontHeight, "text test");
        ASSERT_NE(window, nullptr);
        int fbWidth = 0, fbHeight = 0;
        glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
        ASSERT_EQ(fbWidth, kFontWidth);
        ASSERT_EQ(fbHeight, kFontHeight);
    }
    static void TearDownTestSuite() {
        FontSystem::getInstance().free();
        if (window) {
            glfwDestroyWindow(window);
            window = nullptr;
        }
        glfwTerminate();
    }

    void SetUp() override {
        ASSERT_NE(window, nullptr);
        // The text program and the fonts are read relative to the working
        // directory, as the game reads them.
        char cwd[4096] = {};
        ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
        savedDir = cwd;
        ASSERT_EQ(chdir(OMBRELUNE_SOURCE_DIR), 0);
        glViewport(0, 0, kFontWidth, kFontHeight);
        clear();
        fonts.setScale(2.0f / kFontWidth, 2.0f / kFontHeight);
        FontSys::Init();
        FontSys::Load(kAseprite);
        FontSys::Load(kVT323);
        FontSys::SetType(kAseprite);
        FontSys::SetWidth(2300);
    }
    void TearDown() override {
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        fonts.free();
        ASSERT_EQ(chdir(savedDir.c_str()), 0);
    }

    static void clear() {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Metrics of a character of the font at a pixel size, straight from FreeType.
    static Metrics metrics(const std::string& font, int size, char c) {
        FT_Library library = nullptr;
        FT_Face face = nullptr;
        Metrics m{};
        if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, font.c_str(), 0, &face) == 0 &&
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) == 0 &&
            FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_RENDER) == 0) {
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            m = {face->glyph->bitmap_left, face->glyph->bitmap_top, static_cast<int>(bitmap.width),
                 static_cast<int>(bitmap.rows), static_cast<int>(face->glyph->advance.x >> 6), {}};
            for (unsigned int row = 0; row < bitmap.rows; ++row) {
                const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                m.coverage.insert(m.coverage.end(), line, line + bitmap.width);
            }
        }
        if (face) {
            FT_Done_Face(face);
        }
        if (library) {
            FT_Done_FreeType(library);
        }
        return m;
    }
    // The tallest top of the character set: the baseline lies this far below y.
    static int ascent(const std::string& font, int size) {
        int top = 0;
        for (char c : FontSystem::getInstance().characterSet()) {
            top = std::max(top, metrics(font, size, c).top);
        }
        return top;
    }

    static GLFWwindow* window;
    FontSystem& fonts = FontSystem::getInstance();
    std::string savedDir;
};

GLFWwindow* FontDrawing::window = nullptr;

TEST_F(FontDrawing, DrawCoversTheGlyphBoxInTheTextColour) {
    const int size = 48;
    FontSys::SetSize(size);
    FontSys::SetColor(1.0f, 0.5f, 0.25f);
    FontSys::Draw("HI", 100, 80, 0);
    Frame frame;

    const Metrics h = metrics(kAseprite, size, 'H');
    const Metrics i = metrics(kAseprite, size, 'I');
    const int baseline = 80 + ascent(kAseprite, size);
    const int iLeft = 100 - h.left + h.advance + i.left;
    Box ink = frame.ink();
    ASSERT_FALSE(ink.empty());
    EXPECT_NEAR(ink.left, 100, 1);
    EXPECT_NEAR(ink.right, iLeft + i.width - 1, 1);
    EXPECT_NEAR(ink.top, baseline - std::max(h.top, i.top), 1);
    EXPECT_NEAR(ink.bottom, baseline - std::min(h.top - h.rows, i.top - i.rows) - 1, 1);

    // Fully covered pixels carry the colour itself, and most of the ink is such.
    Box solid = frame.box(
        [](Rgb c) { return std::abs(c.r - 255) <= 1 && std::abs(c.g - 128) <= 1 && std::abs(c.b - 64) <= 1; });
    EXPECT_GT(solid.count, ink.count / 2);
    Box other = frame.box([](Rgb c) { return c.g > c.r || c.b > c.g; });
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(fonts.textColour(), Vec3(1.0f, 0.5f, 0.25f));
}

TEST_F(FontDrawing, EachPixelCarriesTheGlyphsCoverage) {
    // VT323 is smoothed at its edges, so partial coverage shows too; 'F' and
    // 'g' would show a flipped or shifted atlas cell.
    const int size = 48;
    FontSys::SetType(kVT323);
    FontSys::SetSize(size);
    FontSys::SetColor(1.0f, 1.0f, 1.0f);
    FontSys::Draw("Fg", 200, 150, 0);
    Frame frame;

    const int baseline = 150 + ascent(kVT323, size);
    const Metrics f = metrics(kVT323, size, 'F');
    const Metrics g = metrics(kVT323, size, 'g');
    ASSERT_GT(f.rows, 0);
    struct Placed {
        const Metrics& m;
        int left;
    };
    const Placed placed[] = {{f, 200}, {g, 200 - f.left + f.advance + g.left}};
    int compared = 0;
    for (const Placed& p : placed) {
        for (int row = 0; row < p.m.rows; ++row) {
            for (int col = 0; col < p.m.width; ++col) {
                const int expected = p.m.coverage[static_cast<std::size_t>(row * p.m.width + col)];
                const Rgb got = frame.at(p.left + col, baseline - p.m.top + row);
                ASSERT_NEAR(got.r, expected, 2) << "column " << col << " row " << row;
                ++compared;
            }
        }
    }
    // Nothing is drawn outside the two bitmaps (which do not overlap).
    int covered = 0;
    for (const Placed& p : placed) {
        covered += static_cast<int>(
            std::count_if(p.m.coverage.begin(), p.m.coverage.end(), [](unsigned char c) { return c > 0; }));
    }
    EXPECT_EQ(frame.ink().count, covered);
    EXPECT_GT(compared, 0);
}

TEST_F(FontDrawing, CentredTextIsMeasuredAtItsOwnSize) {
    // Draw small first so the face was last sized at 20.
    FontSys::SetSize(20);
    FontSys::SetColor(1.0f, 1.0f, 1.0f);
    FontSys::Draw("warm up", 0, 0, 0);
    clear();

    FontSys::SetSize(64);
    FontSys::Draw("Soup", 320, 200, 3);
    Frame frame;
    const float width = fonts.measureWidth("Soup");
    EXPECT_EQ(fonts.alignment(), 3u);
    EXPECT_NEAR(frame.ink().left, 320 - static_cast<int>(width) / 2, 1);
}

TEST_F(FontDrawing, WrappedLinesStepDownByTheTallestCharacterPlusTen) {
    const int size = 40;
    FontSys::SetSize(size);
    FontSys::SetColor(1.0f, 1.0f, 1.0f);
    // Each word alone is narrower than the width, two together are not.
    FontSys::SetWidth(static_cast<unsigned long long>(fonts.measureWidth("Tomato") + 5.0f));
    FontSys::Draw("Tomato  Tomato", 50, 40, 0);
    Frame frame;

    const int ascentPx = ascent(kAseprite, size);
    int tallest = 0;
    int highest = 0;
    for (char c : std::string("Tomato")) {
        tallest = std::max(tallest, metrics(kAseprite, size, c).rows);
        highest = std::max(highest, metrics(kAseprite, size, c).top);
    }
    const int secondY = 40 + tallest + 10;
    const int firstTop = 40 + ascentPx - highest;
    const int secondTop = secondY + ascentPx - highest;
    Box first = frame.ink(0, secondTop);
    Box second = frame.ink(secondTop, kFontHeight);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NEAR(first.top, firstTop, 1);
    EXPECT_NEAR(second.top, secondTop, 1);
    EXPECT_EQ(first.left, second.left);
    EXPECT_EQ(first.right, second.right);
}

TEST_F(FontDrawing, CharactersOutsideTheSetDrawNothing) {
    FontSys::SetSize(40);
    FontSys::SetColor(1.0f, 1.0f, 1.0f);
    FontSys::Draw("\"\\\"", 100, 100, 0);
    EXPECT_TRUE(Frame().ink().empty());

    FontSys::Draw("A\"B", 100, 100, 0);
    Frame quoted;
    clear();
    FontSys::Draw("AB", 100, 100, 0);
    EXPECT_TRUE(Frame() == quoted);
}

TEST_F(FontDrawing, TheTypewriterShowsOneMoreCharacterPerThirtieth) {
    const double savedDt = g_dt;
    FontSys::SetSize(40);
    FontSys::SetColor(1.0f, 1.0f, 1.0f);

    g_dt = 1.0 / 60.0;
    FontSys::DrawTypeWriter("Bake bread", 60, 60, 30.0f);
    EXPECT_TRUE(Frame().ink().empty());
    EXPECT_EQ(fonts.alignment(), 0u);

    FontSys::DrawTypeWriter("Bake bread", 60, 60, 30.0f);
    Frame typed;
    clear();
    FontSys::Draw("B", 60, 60, 0);
    EXPECT_TRUE(Frame() == typed);
    EXPECT_FALSE(FontSys::TypewriterChecker("Bake bread", 30.0f));
    g_dt = savedDt;
}

TEST_F(FontDrawing, TheQueueDrawsEachEntryWithItsOwnSettings) {
    FontSys::SetType(kVT323);
    FontSys::AddToQueue("RED", 40, 40, Vec3(1.0f, 0.0f, 0.0f), 40, kAseprite, 1);
    FontSys::AddToQueue("GREEN", 40, 300, Vec3(0.0f, 1.0f, 0.0f), 30, "", 0);
    EXPECT_EQ(fonts.queueSize(), 2u);
    FontSys::DrawFromQueue();
    EXPECT_EQ(fonts.queueSize(), 0u);
    Frame frame;

    Box red = frame.box([](Rgb c) { return c.r > 0 && c.g == 0; });
    Box green = frame.box([](Rgb c) { return c.g > 0 && c.r == 0; });
    ASSERT_FALSE(red.empty());
    ASSERT_FALSE(green.empty());
    EXPECT_LT(red.bottom, 300);
    EXPECT_GE(green.top, 300);
    EXPECT_EQ(red.left, 40);
    EXPECT_EQ(green.left, 40);
    // The second entry kept the font the first one chose; its settings stay.
    EXPECT_EQ(fonts.currentFont(), kAseprite);
    EXPECT_EQ(fonts.textSize(), 30);
    EXPECT_EQ(fonts.textColour(), Vec3(0.0f, 1.0f, 0.0f));
    const Metrics g = metrics(kAseprite, 30, 'G');
    EXPECT_NEAR(green.top, 300 + ascent(kAseprite, 30) - g.top, 1);
}

TEST_F(FontDrawing, WithoutAFontNothingIsDrawn) {
    FontSys::SetType("resources/fonts/not_loaded.ttf");
    FontSys::SetColor(1.0f, 1.0f, 1.0f);
    testing::internal::CaptureStderr();
    // Text is drawn every frame: the missing font is said once, not per draw.
    for (int frame = 0; frame < 60; ++frame) FontSys::Draw("Hello", 10, 10, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: Font not loaded for path resources/fonts/not_loaded.ttf\n");
    EXPECT_TRUE(Frame().ink().empty());
}

// How many names of a kind are alive in the current context: counted by the
// driver, not by the text system's own bookkeeping.
template <typename IsName>
int liveNames(IsName isName) {
    int live = 0;
    for (GLuint name = 1; name < 4096; ++name) {
        if (isName(name) == GL_TRUE) ++live;
    }
    return live;
}
int liveTextures() { return liveNames([](GLuint n) { return glIsTexture(n); }); }
int livePrograms() { return liveNames([](GLuint n) { return glIsProgram(n); }); }

TEST_F(FontDrawing, DrawingAgainOrInAnotherColourMakesNoNewGlObject) {
    FontSys::SetSize(32);
    FontSys::SetColor(1.0f, 1.0f, 1.0f);
    FontSys::Draw("Pie crust", 60, 60, 0);
    const Frame first;
    const unsigned program = fonts.glObjects().programName();
    const int textures = liveTextures();
    const int programs = livePrograms();
    ASSERT_NE(program, 0u);
    EXPECT_EQ(fonts.glObjects().atlasCount(), 1u);

    // The same text again: the same picture from the same program and atlas.
    clear();
    FontSys::SetColor(1.0f, 1.0f, 1.0f);
    FontSys::Draw("Pie crust", 60, 60, 0);
    EXPECT_TRUE(Frame() == first);
    EXPECT_EQ(fonts.glObjects().programName(), program);
    EXPECT_EQ(liveTextures(), textures);
    EXPECT_EQ(livePrograms(), programs);

    // Another colour: the same program, the same glyphs, in the new colour.
    clear();
    FontSys::SetColor(0.0f, 1.0f, 0.0f);
    FontSys::Draw("Pie crust", 60, 60, 0);
    const Frame green;
    EXPECT_EQ(fonts.glObjects().programName(), program);
    EXPECT_EQ(liveTextures(), textures);
    EXPECT_EQ(livePrograms(), programs);
    const Box white = first.ink();
    const Box greenInk = green.box([](Rgb c) { return c.g > 0 && c.r == 0 && c.b == 0; });
    EXPECT_EQ(greenInk.count, white.count);
    EXPECT_EQ(greenInk.left, white.left);
    EXPECT_EQ(greenInk.bottom, white.bottom);
}

TEST_F(FontDrawing, EachFaceAndSizeHasItsOwnAtlas) {
    FontSys::SetColor(1.0f, 1.0f, 1.0f);
    const auto drawAt = [&](const std::string& font, int size) {
        clear();
        FontSys::SetType(font);
        FontSys::SetSize(size);
        FontSys::Draw("Garlic 42", 30, 30, 0);
        return Frame();
    };
    const Frame small = drawAt(kAseprite, 20);
    const Frame large = drawAt(kAseprite, 36);
    const Frame other = drawAt(kVT323, 20);
    EXPECT_EQ(fonts.glObjects().atlasCount(), 3u);
    EXPECT_FALSE(small == large);
    EXPECT_FALSE(small == other);
    EXPECT_GT(large.ink().bottom - large.ink().top, small.ink().bottom - small.ink().top);

    // Back to the first face and size: its own atlas again, the same picture.
    const int textures = liveTextures();
    EXPECT_TRUE(drawAt(kAseprite, 20) == small);
    EXPECT_TRUE(drawAt(kVT323, 20) == other);
    EXPECT_EQ(fonts.glObjects().atlasCount(), 3u);
    EXPECT_EQ(liveTextures(), textures);
}

TEST_F(FontDrawing, FreeDeletesTheProgramAndTheAtlases) {
    const int texturesBefore = liveTextures();
    const int programsBefore = livePrograms();
    FontSys::SetSize(24);
    FontSys::SetColor(1.0f, 1.0f, 1.0f);
    FontSys::Draw("Salt", 10, 10, 0);
    FontSys::SetSize(30);
    FontSys::Draw("Salt", 10, 100, 0);
    EXPECT_EQ(liveTextures(), texturesBefore + 2);
    EXPECT_GT(livePrograms(), programsBefore);

    // Gone at once, though the program was the one in use.
    FontSys::Free();
    EXPECT_EQ(liveTextures(), texturesBefore);
    EXPECT_EQ(livePrograms(), programsBefore);
    EXPECT_EQ(fonts.glObjects().atlasCount(), 0u);
    EXPECT_EQ(fonts.glObjects().programName(), 0u);

    // Loaded again, the text draws as before.
    FontSys::Load(kAseprite);
    FontSys::SetType(kAseprite);
    FontSys::SetColor(1.0f, 1.0f, 1.0f);
    clear();
    FontSys::Draw("Salt", 10, 10, 0);
    EXPECT_FALSE(Frame().ink().empty());
}

// A context that goes away takes the text's GL objects with it; the next
// context gets its own, and the text draws there as in the first.
TEST(FontContexts, ANewContextGetsItsOwnProgramAndAtlas) {
    char cwd[4096] = {};
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    ASSERT_EQ(chdir(OMBRELUNE_SOURCE_DIR), 0);
    FontSystem& fonts = FontSystem::getInstance();
    fonts.setScale(2.0f / kFontWidth, 2.0f / kFontHeight);
    std::vector<Frame> frames;
    for (int round = 0; round < 3; ++round) {
        GLFWwindow* window = testsupport::openGlWindow(kFontWidth, kFontHeight, "text context test");
        ASSERT_NE(window, nullptr);
        glViewport(0, 0, kFontWidth, kFontHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Buffers the renderer would make first: from the second round on the
        // earlier context's buffer names exist again, holding other things.
        std::vector<GLuint> others(static_cast<std::size_t>(round) * 3);
        glGenBuffers(static_cast<GLsizei>(others.size()), others.data());
        for (GLuint b : others) glBindBuffer(GL_ARRAY_BUFFER, b);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        FontSys::Init();
        FontSys::Load(kAseprite);
        FontSys::SetType(kAseprite);
        FontSys::SetSize(28);
        FontSys::SetColor(1.0f, 0.5f, 0.0f);
        FontSys::Draw("Onion soup", 40, 40, 0);
        frames.emplace_back();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // The objects in use are this context's own.
        EXPECT_EQ(glIsProgram(fonts.glObjects().programName()), GL_TRUE);
        EXPECT_EQ(fonts.glObjects().atlasCount(), 1u);
        EXPECT_EQ(liveTextures(), 1);
        // The window (and its context) goes away without Free, as it does
        // when a test or the game closes it.
        glfwDestroyWindow(window);
    }
    glfwTerminate();
    EXPECT_FALSE(frames[0].ink().empty());
    EXPECT_TRUE(frames[1] == frames[0]);
    EXPECT_TRUE(frames[2] == frames[0]);
    fonts.free();
    ASSERT_EQ(chdir(cwd), 0);
}

}  // namespace
