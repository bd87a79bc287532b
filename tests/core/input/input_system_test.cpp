/*
 * Tests InputSys against a fake keyboard. Platform::setKeyStateSource sends key-state queries to
 * fakeKeys, which reports the codes held in down, and each pollKeys samples them. Key indices 0 to
 * 71 map to virtual-key codes. Pressed means held at this poll, triggered means held now but not
 * at the previous poll, and released is the reverse. Mouse buttons, the scaling of cursor
 * positions and scroll are checked as well.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/input/input_sys.h"
#include "core/platform/key_state.h"

namespace {

std::set<int> down;  // virtual-key codes held in the fake keyboard

bool fakeKeys(int code) { return down.count(code) > 0; }

class Input : public ::testing::Test {
protected:
    void SetUp() override {
        down.clear();
        // Clears the previous-poll state, so a key left held by an earlier test does not look
        // already held. TearDown's nullptr restores the normal source for later tests.
        InputSys::reset();
        Platform::setKeyStateSource(fakeKeys);
    }
    void TearDown() override { Platform::setKeyStateSource(nullptr); }
};

TEST_F(Input, HeldKeyTriggersOnceAndReleasesOnce) {
    constexpr unsigned kA = 0;
    struct Frame {
        bool held;
        bool pressed, triggered, released;
    };
    // Held for three polls, then released for two: triggered only on the first poll, and released
    // only on the fourth.
    const Frame frames[] = {
        {true, true, true, false},
        {true, true, false, false},
        {true, true, false, false},
        {false, false, false, true},
        {false, false, false, false},
    };
    int n = 0;
    for (const Frame& f : frames) {
        down.clear();
        if (f.held) down.insert('A');
        InputSys::pollKeys();
        EXPECT_EQ(InputSys::isKeyPressed(kA), f.pressed) << "frame " << n;
        EXPECT_EQ(InputSys::isKeyTriggered(kA), f.triggered) << "frame " << n;
        EXPECT_EQ(InputSys::isKeyReleased(kA), f.released) << "frame " << n;
        ++n;
    }
}

TEST_F(Input, KeyIndexTable) {
    struct Case {
        unsigned index;
        int code;
    };
    // Letters fill indices 0 to 25 and digits 26 to 35 in order. The sampled function-key entries,
    // 51, 55 and 62 with codes 112, 116 and 123, are consecutive.
    const Case cases[] = {
        {0, 'A'},  {25, 'Z'},  {26, '0'},  {35, '9'},  {36, 38},  {37, 40},  {38, 37},  {39, 39},
        {40, 189}, {41, 187},  {42, 16},   {43, 17},   {44, 18},  {45, 32},  {46, 27},  {47, 20},
        {48, 9},   {49, 13},   {50, 8},    {51, 112},  {55, 116}, {62, 123}, {63, 219}, {64, 220},
        {65, 221}, {66, 186},  {67, 222},  {68, 188},  {69, 190}, {70, 191}, {71, 46},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InputSys::keyCode(c.index), c.code) << c.index;
        // Resetting before each poll makes triggered mean the code was not held at a previous
        // poll, whatever the last case held.
        InputSys::reset();
        down = {c.code};
        InputSys::pollKeys();
        EXPECT_TRUE(InputSys::isKeyTriggered(c.index)) << c.index;
    }
}

TEST_F(Input, OutOfRangeIndicesAnswerFalse) {
    // Index 72 is the first past the table, and 0xFFFFFFFF is the largest unsigned value. They
    // answer false even while codes are held.
    down = {'A', 1, 2, 4};
    InputSys::pollKeys();
    for (unsigned bad : {72u, 100u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(InputSys::isKeyPressed(bad));
        EXPECT_FALSE(InputSys::isKeyTriggered(bad));
        EXPECT_FALSE(InputSys::isKeyReleased(bad));
    }
    EXPECT_FALSE(InputSys::isMousePressed(3));
    EXPECT_FALSE(InputSys::isMouseTriggered(3));
}

TEST_F(Input, MouseButtons) {
    // Code 2 reads as mouse button 1 and code 4 as button 2, while button 0 stays unpressed.
    down = {2};
    InputSys::pollKeys();
    EXPECT_TRUE(InputSys::isMouseTriggered(1));
    EXPECT_FALSE(InputSys::isMousePressed(0));
    down = {};
    InputSys::pollKeys();
    EXPECT_TRUE(InputSys::isMouseReleased(1));
    down = {4};
    InputSys::pollKeys();
    EXPECT_TRUE(InputSys::isMousePressed(2));
}

TEST(MouseScaling, ToConfiguredUnitsWithYUp) {
    // Framebuffer twice the configured size.
    Vector2D right = InputSys::scaleMouse(3840, 0, 3840, 2160, 1920, 1080);
    EXPECT_FLOAT_EQ(right.x, 1920.0f);
    EXPECT_FLOAT_EQ(right.y, 1080.0f);  // top edge
    Vector2D bottom = InputSys::scaleMouse(0, 2160, 3840, 2160, 1920, 1080);
    EXPECT_FLOAT_EQ(bottom.y, 0.0f);
    Vector2D mid = InputSys::scaleMouse(960, 540, 1920, 1080, 1920, 1080);
    EXPECT_FLOAT_EQ(mid.x, 960.0f);
    EXPECT_FLOAT_EQ(mid.y, 540.0f);
}

TEST(MouseScroll, DeliversTheLastOffsetOnce) {
    InputSys::reset();
    // The later offset replaces the earlier rather than adding to it, which would give -1. Reading
    // it clears it to 0.
    InputSys::scrollEvent(1.0);
    InputSys::scrollEvent(-2.0);
    EXPECT_FLOAT_EQ(InputSys::mouseScroll(), -2.0f);
    EXPECT_FLOAT_EQ(InputSys::mouseScroll(), 0.0f);
}

}  // namespace
