/*
 * Checks the table that maps flag names to single-bit 64-bit masks, and the helpers built on it.
 * The table must cover bits 0 to 58 once each, and the sampled names must sit on their stated
 * bits. Iteration must follow byte order of the names. checkFlag must report any shared bit
 * without losing the upper 32 bits, and the name/word conversions must drop unknown names and
 * unowned bits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/flags/type_flags.h"

namespace {

TEST(TypeFlagNames, HoldsFiftyNineDistinctBitsZeroToFiftyEight) {
    ASSERT_EQ(TypeFlagNames.size(), 59u);
    // seen collects every bit. At the end it must equal (1 << 59) - 1, bits 0 through 58 all set,
    // so together with 59 single-bit, never-repeated entries no bit in range is left out.
    unsigned long long seen = 0;
    for (const auto& [name, bit] : TypeFlagNames) {
        SCOPED_TRACE(name);
        EXPECT_NE(bit, 0u);
        // bit & (bit - 1) clears the lowest set bit, so zero means exactly one bit was set: 8 & 7
        // is 0, but 12 & 11 is 8.
        EXPECT_EQ(bit & (bit - 1), 0u) << "more than one bit set";
        EXPECT_EQ(seen & bit, 0u) << "bit used twice";
        seen |= bit;
    }
    EXPECT_EQ(seen, (1ULL << 59) - 1);
}

TEST(TypeFlagNames, NamesSitOnTheirBits) {
    struct Case {
        const char* name;
        int bit;
    };
    // Positions are turned into masks as 1ULL << bit, so the entries above bit 31 also check masks
    // beyond a 32-bit value.
    const Case cases[] = {
        {"OBJECT_PLAYER", 0},        {"OBJECT_UI", 3},         {"OBJECT_INGREDIENTS", 5},
        {"INGREDIENTS_GARLIC", 14},  {"OCCUPIED", 16},         {"GLITCH", 21},
        {"PLATING_TABLE", 31},       {"MINIGAME_MAINOBJ", 32}, {"CRATE", 36},
        {"UI_XMARK", 44},            {"OBJECT_THOUGHT", 47},   {"INGREDIENTS_BEEF", 53},
        {"QELMETER_GRADER", 54},     {"OBJECT_SIDECHAR", 57},  {"MM_UI", 58},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ASSERT stops the test on a missing name before at() below could throw std::out_of_range.
        ASSERT_EQ(TypeFlagNames.count(c.name), 1u);
        EXPECT_EQ(TypeFlagNames.at(c.name), 1ULL << c.bit);
    }
    // Ties the table to the named constants, so the two cannot drift apart.
    EXPECT_EQ(TypeFlagNames.at("MM_UI"), MM_UI);
    EXPECT_EQ(TypeFlagNames.at("STATION_FRY"), STATION_FRY);
}

TEST(TypeFlagNames, WalksInByteOrderOfNames) {
    std::string previous;
    for (const auto& entry : TypeFlagNames) {
        // A strict less-than against the previous name also rejects a repeated name, not only a
        // wrong order.
        EXPECT_LT(previous, entry.first);
        previous = entry.first;
    }
    EXPECT_EQ(TypeFlagNames.begin()->first, "COOKING_BOILED");
}

TEST(CheckFlag, AnySharedBit) {
    struct Case {
        unsigned long long a;
        unsigned long long b;
        bool expected;
    };
    // Zero on either side gives false even against all ones, because only bits set in both count.
    const Case cases[] = {
        {0, 0, false},
        {~0ULL, 0, false},
        {0, ~0ULL, false},
        {OBJECT_PLAYER | OBJECT_UI, OBJECT_UI, true},
        {OBJECT_PLAYER | OBJECT_UI, OBJECT_INGREDIENTS, false},
        {OBJECT_UI, OBJECT_PLAYER | OBJECT_UI | CRATE, true},
        // The high bits must survive: a 32-bit truncation would lose them.
        {MM_UI, MM_UI, true},
        {1ULL << 63, 1ULL << 63, true},
        {1ULL << 32, 1ULL, false},
    };
    for (const Case& c : cases) {
        // Prints the failing pair in hex, so it is plain which bits were involved.
        SCOPED_TRACE(testing::Message() << std::hex << c.a << " & " << c.b);
        EXPECT_EQ(checkFlag(c.a, c.b), c.expected);
    }
}

TEST(FlagWords, NamesToWordAndBack) {
    // An unknown name is skipped rather than failing the call, so only OBJECT_PLAYER's bit
    // remains; an empty list gives 0.
    EXPECT_EQ(flagNamesToWord({"OBJECT_PLAYER", "NOT_A_FLAG"}), OBJECT_PLAYER);
    EXPECT_EQ(flagNamesToWord({"INGREDIENTS_BEEF", "COOKING_FRIED"}), INGREDIENTS_BEEF | COOKING_FRIED);
    EXPECT_EQ(flagNamesToWord({}), 0u);

    // Names come back in table (name) order, not bit order: bit 53's INGREDIENTS_BEEF precedes bit
    // 5's OBJECT_INGREDIENTS.
    EXPECT_EQ(flagWordToNames((1ULL << 5) | (1ULL << 53)),
              (std::vector<std::string>{"INGREDIENTS_BEEF", "OBJECT_INGREDIENTS"}));
    // This mask sets only bits 59 to 63, which no name owns, so nothing is returned; all ones
    // yields exactly the 59 named bits.
    EXPECT_TRUE(flagWordToNames(0xF800000000000000ULL).empty());
    EXPECT_EQ(flagWordToNames(~0ULL).size(), 59u);
}

}  // namespace
