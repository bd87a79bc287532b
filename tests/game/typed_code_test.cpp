// The letter codes typed in the cooking levels.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/input/input_sys.h"
#include "core/platform/key_state.h"
#include "typed_code.h"

namespace {

std::set<int> down;

bool fakeKeys(int code) { return down.count(code) > 0; }

class TypedCodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        down.clear();
        InputSys::reset();
        Platform::setKeyStateSource(fakeKeys);
    }
    void TearDown() override { Platform::setKeyStateSource(nullptr); }

    // Holds the letters for one frame and lets them go in the next; the
    // step runs in the frame they are released.
    void type(const std::string& letters, std::queue<char>& pending, const std::string& code) {
        down.clear();
        for (char c : letters) down.insert(c - 'a' + 'A');
        InputSys::pollKeys();
        TypedCode::Step(pending, code);
        down.clear();
        InputSys::pollKeys();
        TypedCode::Step(pending, code);
    }

    void typeEach(const std::string& word, std::queue<char>& pending, const std::string& code) {
        for (char c : word) type(std::string(1, c), pending, code);
    }

    static std::string rest(std::queue<char> pending) {
        std::string s;
        for (; !pending.empty(); pending.pop()) s += pending.front();
        return s;
    }
};

TEST_F(TypedCodeTest, WholeCodeEmptiesTheQueue) {
    std::queue<char> skip;
    TypedCode::Reset(skip, "gowonky");
    typeEach("gowonky", skip, "gowonky");
    EXPECT_TRUE(skip.empty());
}

TEST_F(TypedCodeTest, WrongLetterStartsAgainAndDoesNotCountAsTheFirst) {
    const std::string code = "gowonky";
    struct Case {
        const char* typed;
        const char* left;
    };
    const Case cases[] = {
        {"gox", "gowonky"},           // a wrong letter resets
        {"gog", "gowonky"},           // the code's first letter, typed wrongly, must be typed again
        {"goggowonky", ""},           // ... and then the whole code completes it
        {"gowxgowonky", ""},          // first letters, a wrong one, then the code
        {"gowon", "ky"},
    };
    for (const Case& c : cases) {
        std::queue<char> skip;
        TypedCode::Reset(skip, code);
        typeEach(c.typed, skip, code);
        EXPECT_EQ(rest(skip), c.left) << c.typed;
    }
}

TEST_F(TypedCodeTest, OneLetterAFrameAndTheLowestKeyFirst) {
    const std::string code = "gowonky";
    std::queue<char> skip;
    TypedCode::Reset(skip, code);
    // G and O let go together: G (lower index) is taken, O is ignored.
    type("go", skip, code);
    EXPECT_EQ(rest(skip), "owonky");
    // A (index 0, wrong) and O released together: A resets first, then O is
    // looked at against the restarted code and resets again.
    type("ao", skip, code);
    EXPECT_EQ(rest(skip), "gowonky");
}

TEST_F(TypedCodeTest, CheatCodeTypedTwiceTogglesBack) {
    // The level inverts cheat mode each time the queue empties and refills it.
    const std::string code = "plumtreeharvests";
    std::queue<char> cheat;
    TypedCode::Reset(cheat, code);
    bool cheatMode = false;
    for (int round = 0; round < 2; ++round) {
        for (char c : code) {
            type(std::string(1, c), cheat, code);
            if (cheat.empty()) {
                cheatMode = !cheatMode;
                TypedCode::Reset(cheat, code);
            }
        }
        EXPECT_EQ(cheatMode, round == 0);
    }
}

}  // namespace
