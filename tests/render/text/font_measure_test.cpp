#include <gtest/gtest.h>

#include <string>

#include "render/text/font_sys.h"
#include "render/text/font_system.h"
#include "render/text/glyph_atlas.h"

namespace {

const std::string kFonts = std::string(OMBRELUNE_SOURCE_DIR) + "/resources/fonts/";
const std::string kVT323 = kFonts + "VT323.ttf";
const std::string kAseprite = kFonts + "asepritefont.ttf";
const std::string kE1234 = kFonts + "E1234.ttf";

// FreeType only: loading, measuring and the atlas, with no OpenGL context.
class FontFaces : public testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    void reset() {
        fonts.free();
        fonts.setType("");
        fonts.setSize(10);
        fonts.setWidth(2300);
    }
    FontSystem& fonts = FontSystem::getInstance();
};

TEST_F(FontFaces, OneLibraryServesEveryLoadUntilFree) {
    EXPECT_EQ(fonts.library(), nullptr);
    ASSERT_TRUE(fonts.load(kVT323));
    FT_Library library = fonts.library();
    ASSERT_NE(library, nullptr);

    // Loading the same path again opens nothing new.
    EXPECT_TRUE(fonts.load(kVT323));
    EXPECT_EQ(fonts.faceCount(), 1u);
    EXPECT_EQ(fonts.library(), library);

    // Further faces and failed loads share the same library.
    EXPECT_TRUE(fonts.load(kAseprite));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(fonts.load(kFonts + "missing.ttf"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Could not open font file " + kFonts + "missing.ttf\n");
    EXPECT_EQ(fonts.faceCount(), 2u);
    EXPECT_EQ(fonts.library(), library);
    EXPECT_TRUE(fonts.hasFace(kAseprite));

    fonts.free();
    EXPECT_EQ(fonts.faceCount(), 0u);
    EXPECT_EQ(fonts.library(), nullptr);
    fonts.free();  // a second free has nothing left to close

    // Loading after free starts FreeType again.
    FontSys::Load(kE1234);
    EXPECT_NE(fonts.library(), nullptr);
    EXPECT_TRUE(fonts.hasFace(kE1234));
}

TEST_F(FontFaces, AFirstLoadThatFailsLeavesNoLibrary) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(fonts.load(kFonts + "README.md"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(fonts.faceCount(), 0u);
    EXPECT_EQ(fonts.library(), nullptr);
}

TEST_F(FontFaces, BackslashPathsNameTheSameFace) {
    std::string windowsStyle = kVT323;
    for (char& c : windowsStyle) {
        if (c == '/') {
            c = '\\';
        }
    }
    ASSERT_TRUE(fonts.load(kVT323));
    EXPECT_TRUE(fonts.load(windowsStyle));
    EXPECT_EQ(fonts.faceCount(), 1u);
    fonts.setType(windowsStyle);
    EXPECT_GT(fonts.measureWidth("A"), 0.0f);
}

TEST_F(FontFaces, WithoutTheCurrentFontMeasuresNothing) {
    fonts.setType(kVT323);
    testing::internal::CaptureStderr();
    EXPECT_EQ(fonts.measureWidth("Hello"), 0.0f);
    EXPECT_EQ(fonts.measureWidth("Hello"), 0.0f);  // said once, not on every measure
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Font " + kVT323 + " not loaded.\n");
}

TEST_F(FontFaces, MeasuresAtTheTextSizeSetLast) {
    ASSERT_TRUE(fonts.load(kVT323));
    fonts.setType(kVT323);
    fonts.setSize(20);
    float small = fonts.measureWidth("Hello there");
    fonts.setSize(80);
    float large = fonts.measureWidth("Hello there");
    EXPECT_GT(small, 0.0f);
    EXPECT_GT(large, 3.0f * small);
    EXPECT_GT(fonts.measureHeight("Hello"), fonts.measureHeight("ace"));

    // Wrapping right after a change of size measures at the new size: at 80
    // the two words no longer share a line that held them at 20.
    fonts.setSize(20);
    fonts.setWidth(static_cast<unsigned long long>(small * 2.0f));
    EXPECT_EQ(fonts.wrapLines("Hello there").size(), 1u);
    fonts.setSize(80);
    EXPECT_EQ(fonts.wrapLines("Hello there"), (std::vector<std::string>{"Hello", "there"}));
}

TEST_F(FontFaces, EachCharacterIsLoadedOncePerFaceAndSize) {
    ASSERT_TRUE(fonts.load(kVT323));
    ASSERT_TRUE(fonts.load(kE1234));
    fonts.setType(kVT323);
    fonts.setSize(20);
    const std::size_t start = fonts.measureLoads();
    const float width = fonts.measureWidth("Hello there");
    const float height = fonts.measureHeight("Hello there");
    // Eight distinct characters (the blank included).
    EXPECT_EQ(fonts.measureLoads(), start + 8);

    // Again, in another order, wrapped, and after other sizes and faces:
    // the same figures and no further loads at this size.
    fonts.setSize(80);
    const float large = fonts.measureWidth("Hello");
    fonts.setType(kE1234);
    fonts.measureWidth("Hello");
    const std::size_t afterOthers = fonts.measureLoads();
    fonts.setType(kVT323);
    fonts.setSize(20);
    EXPECT_EQ(fonts.measureWidth("Hello there"), width);
    EXPECT_EQ(fonts.measureHeight("Hello there"), height);
    EXPECT_EQ(fonts.measureWidth("there Hello"), width);
    fonts.setWidth(2300);
    EXPECT_EQ(fonts.wrapLines("Hello there hello"), (std::vector<std::string>{"Hello there hello"}));
    fonts.setSize(80);
    EXPECT_EQ(fonts.measureWidth("Hello"), large);
    EXPECT_EQ(fonts.measureLoads(), afterOthers);

    // A face loaded again after free is measured afresh, to the same figures.
    fonts.free();
    ASSERT_TRUE(fonts.load(kVT323));
    fonts.setSize(20);
    EXPECT_EQ(fonts.measureWidth("Hello there"), width);
    EXPECT_EQ(fonts.measureLoads(), afterOthers + 8);
}

TEST_F(FontFaces, CharactersOutsideTheSetTakeWidthButAreNotPlaced) {
    ASSERT_TRUE(fonts.load(kAseprite));
    fonts.setType(kAseprite);
    fonts.setSize(32);
    fonts.setScale(2.0f / 640.0f, 2.0f / 480.0f);
    EXPECT_GT(fonts.measureWidth("\""), 0.0f);
    EXPECT_GT(fonts.measureWidth("\\"), 0.0f);

    GlyphAtlas atlas = fonts.buildAtlas(16384);
    ASSERT_FALSE(atlas.empty());
    EXPECT_EQ(atlas.glyphs.size(), fonts.characterSet().size());
    EXPECT_EQ(atlas.find('"'), nullptr);
    EXPECT_EQ(atlas.find('\\'), nullptr);

    auto plain = layoutLine(atlas, "AB", 10, 20, fonts.margin(), fonts.scaleX(), fonts.scaleY());
    auto quoted = layoutLine(atlas, "\"A\\\"B\"", 10, 20, fonts.margin(), fonts.scaleX(), fonts.scaleY());
    ASSERT_EQ(plain.size(), 48u);  // two quads of six vertices
    EXPECT_EQ(quoted, plain);
}

TEST_F(FontFaces, TheAtlasHoldsTheSetInTwoRows) {
    ASSERT_TRUE(fonts.load(kE1234));
    fonts.setType(kE1234);
    fonts.setSize(40);
    fonts.setScale(2.0f / 640.0f, 2.0f / 480.0f);
    GlyphAtlas atlas = fonts.buildAtlas(16384);
    ASSERT_FALSE(atlas.empty());
    // 90 characters at 60 to a row.
    EXPECT_EQ(atlas.height, 2u * static_cast<unsigned int>(atlas.maxRows + 2 * 7));
    EXPECT_GT(atlas.maxRows, 0);
    for (const GlyphInfo& g : atlas.glyphs) {
        for (float t : g.uv) {
            EXPECT_GE(t, 0.0f);
            EXPECT_LE(t, 1.0f);
        }
    }
    // Too large for the texture limit: no atlas at all.
    EXPECT_TRUE(fonts.buildAtlas(64).empty());
}

}  // namespace
