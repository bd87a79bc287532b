#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals/globals.h"
#include "render/text/font_sys.h"
#include "render/text/font_system.h"
#include "render/text/text_layout.h"

namespace {

using Lines = std::vector<std::string>;

// Every character 10 pixels wide, so a four-letter word is 40 and a blank 10.
float tenPerChar(const std::string& s) { return 10.0f * static_cast<float>(s.size()); }

TEST(TextLayoutWrap, BreaksWhereTheNextWordWouldPassTheWidth) {
    struct Case {
        const char* text;
        float width;
        Lines lines;
    };
    const Case cases[] = {
        // 40 + 10 + 40 = 90 fits in 100; the third word would make 140.
        {"aaaa bbbb cccc", 100.0f, {"aaaa bbbb", "cccc"}},
        // Exactly the width still fits.
        {"aaaa bbbb", 90.0f, {"aaaa bbbb"}},
        {"aaaa bbbb", 89.0f, {"aaaa", "bbbb"}},
        // Runs of white space and line breaks are one separator and are not kept.
        {"  aa   bb\ncc\t\tdd  ", 1000.0f, {"aa bb cc dd"}},
        // A word wider than the width stands alone on its line.
        {"ab wordwiderthanwidth cd", 100.0f, {"ab", "wordwiderthanwidth", "cd"}},
        {"wordwiderthanwidth", 100.0f, {"wordwiderthanwidth"}},
        {"", 100.0f, {}},
        {" \n\t ", 100.0f, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextLayout::splitLines(c.text, c.width, tenPerChar), c.lines) << '"' << c.text << '"';
    }
}

TEST(TextLayoutWrap, MeasuresTheBlankOnlyBetweenWords) {
    std::vector<std::string> measured;
    auto measure = [&](const std::string& s) {
        measured.push_back(s);
        return 40.0f;
    };
    TextLayout::splitLines("aaaa bbbb", 1000.0f, measure);
    EXPECT_EQ(measured, (Lines{"aaaa", "bbbb", " "}));
}

TEST(TextLayoutAlign, StartsTheLineFromItsAlignment) {
    struct Case {
        unsigned int alignment;
        float width;
        int startX;
    };
    const Case cases[] = {
        {3, 301.0f, 850},    // centre: 301 / 2 rounds toward zero to 150
        {3, 301.9f, 850},    // the width's whole part is taken first
        {2, 301.0f, 699},    // right: the line ends at x
        {2, 301.9f, 699},
        {0, 301.0f, 1000},   // left
        {1, 301.0f, 1000},
        {7, 301.0f, 1000},   // any other value is left
        {3, 0.0f, 1000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextLayout::alignedStartX(1000, c.width, c.alignment), c.startX)
            << "alignment " << c.alignment << " width " << c.width;
    }
    EXPECT_EQ(TextLayout::alignedStartX(100, 301.0f, 3), -50);
}

TEST(TextLayoutLines, NextLineStartsTenPixelsBelowTheTallestCharacter) {
    EXPECT_EQ(TextLayout::nextLineY(810, 50.0f), 870);
    EXPECT_EQ(TextLayout::nextLineY(0, 0.0f), 10);
    EXPECT_EQ(TextLayout::nextLineY(100, 33.0f), 143);
}

TEST(TextLayoutTypewriter, RevealsOneCharacterPerThirtiethAtSpeedThirty) {
    const std::size_t length = 5;
    EXPECT_EQ(TextLayout::typewriterCount(0.0f, 30.0f, length), 0u);
    EXPECT_EQ(TextLayout::typewriterCount(1.0f / 60.0f, 30.0f, length), 0u);
    EXPECT_EQ(TextLayout::typewriterCount(0.034f, 30.0f, length), 1u);
    EXPECT_EQ(TextLayout::typewriterCount(0.1f, 30.0f, length), 3u);
    EXPECT_EQ(TextLayout::typewriterCount(10.0f, 30.0f, length), 5u);
    EXPECT_EQ(TextLayout::typewriterCount(1.0f, -30.0f, length), 0u);

    EXPECT_FALSE(TextLayout::typewriterDone(0.1f, 30.0f, length));
    EXPECT_TRUE(TextLayout::typewriterDone(0.17f, 30.0f, length));
    EXPECT_TRUE(TextLayout::typewriterDone(0.0f, 30.0f, 0));
}

class TypewriterClock : public testing::Test {
protected:
    void SetUp() override {
        g_typewriterText.clear();
        g_typewriterTime = 0.0f;
        savedDt = g_dt;
    }
    void TearDown() override { g_dt = savedDt; }
    double savedDt = 0.0;
};

TEST_F(TypewriterClock, CountsAcrossFramesAndRestartsForANewText) {
    FontSystem& fonts = FontSystem::getInstance();
    const std::string text = "Hello";

    // A 60 Hz frame at speed 30 shows nothing in the first frame.
    g_dt = 1.0 / 60.0;
    EXPECT_EQ(fonts.revealTypewriter(text, 30.0f), "");
    EXPECT_EQ(g_typewriterText, text);
    EXPECT_EQ(fonts.revealTypewriter(text, 30.0f), "H");
    EXPECT_FALSE(FontSys::TypewriterChecker(text, 30.0f));

    std::string shown;
    int frames = 2;
    while (!FontSys::TypewriterChecker(text, 30.0f)) {
        shown = fonts.revealTypewriter(text, 30.0f);
        ++frames;
        ASSERT_LT(frames, 100);
    }
    EXPECT_EQ(shown, text);
    // Five characters at two frames each; the float clock may need one more.
    EXPECT_NEAR(frames, 10, 1);
    // Typing on past the end keeps the whole text.
    EXPECT_EQ(fonts.revealTypewriter(text, 30.0f), text);

    // A different text starts from nothing again.
    g_dt = 1.0 / 30.0 + 0.001;
    EXPECT_EQ(fonts.revealTypewriter("Next line", 30.0f), "N");
    EXPECT_FLOAT_EQ(g_typewriterTime, static_cast<float>(g_dt));
    EXPECT_FALSE(FontSys::TypewriterChecker("Next line", 30.0f));
    // The checker only reads the clock; it does not restart it.
    EXPECT_TRUE(FontSys::TypewriterChecker("X", 30.0f));
    EXPECT_EQ(g_typewriterText, "Next line");
}

}  // namespace
