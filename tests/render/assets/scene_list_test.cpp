/*
 * Tests SceneList, which reads the first element of a JSON "scenes" array into a ScenePathTable
 * mapping state ids to role-to-path entries, and writes such a table back. Parsing merges into the
 * caller's table. A bad entry is reported on its own line and skipped, while a malformed file
 * leaves the table as it was. Output is captured so the tests can count report lines, and the file
 * tests run inside a WorkingDir.
 */
#include <gtest/gtest.h>

#include <string>

#include "asset_test_support.h"
#include "render/assets/scene_list.h"

namespace {

using assettest::stderrOf;
using assettest::stdoutOf;

using SceneListTest = assettest::QuietLogTest;

// Passes the text with its explicit length, so the parser never depends on a terminating NUL;
// "scenes.json" is only the name handed to the parser with the text.
bool parseText(const std::string& text, ScenePathTable& table) {
    return SceneList::parse(text.data(), text.size(), "scenes.json", table);
}

TEST_F(SceneListTest, ReadsRolesPerStateAndOnlyTheFirstScenesElement) {
    ScenePathTable table;
    const std::string text = R"({"scenes": [
        {"0": {"Assets": "resources\\file\\a.json", "Entities": "e.json"},
         "8": {"Dialogue": "d.json", "Minigames": "m.json"},
         "300": {"Assets": "wrapped.json"},
         " 7abc": {"Assets": "seven.json"},
         "-1": {"Assets": "minus.json"},
         "9": {}},
        {"1": {"Assets": "ignored.json"}}]})";
    // Worked keys: "300" becomes 300 - 256 = 44, "-1" becomes 255, and " 7abc" gives 7 because
    // leading blanks are skipped and reading stops at the first non-digit.
    ASSERT_TRUE(parseText(text, table));
    // Paths are stored as written; separators are converted when opened.
    EXPECT_EQ(table[0]["Assets"], "resources\\file\\a.json");
    EXPECT_EQ(table[0]["Entities"], "e.json");
    EXPECT_EQ(table[8].size(), 2u);
    EXPECT_EQ(table[44]["Assets"], "wrapped.json");  // 300 keeps its low eight bits
    EXPECT_EQ(table[7]["Assets"], "seven.json");     // read as std::stoi reads
    EXPECT_EQ(table[255]["Assets"], "minus.json");
    EXPECT_EQ(table.count(1), 0u);  // second element of "scenes"
    EXPECT_EQ(table.count(9), 0u);  // no roles, no entry
}

// A second parse merges: state 0's "Assets" is replaced while its "Entities" stays, and "2": {}
// adds no role, so state 2 keeps "x".
TEST_F(SceneListTest, ASecondReadAddsAndOverwritesButAnEmptyStateRemovesNothing) {
    ScenePathTable table;
    ASSERT_TRUE(parseText(R"({"scenes": [{"0": {"Assets": "old.json", "Entities": "e.json"}, "2": {"Assets": "x"}}]})",
                          table));
    ASSERT_TRUE(parseText(R"({"scenes": [{"0": {"Assets": "new.json"}, "2": {}}]})", table));
    EXPECT_EQ(table[0]["Assets"], "new.json");
    EXPECT_EQ(table[0]["Entities"], "e.json");
    EXPECT_EQ(table[2]["Assets"], "x");
}

TEST_F(SceneListTest, BadEntriesAreReportedOneLineEachAndSkipped) {
    ScenePathTable table;
    const std::string text = R"({"scenes": [{
        "menu": {"Assets": "no-number.json"},
        "99999999999": {"Assets": "too-big.json"},
        "3": "not an object",
        "5": {"Assets": 12, "Entities": "five.json"},
        "6": {"Assets": "six.json"}}]})";
    std::string errors;
    // Four entries are bad: a key with no number, a number too large for an int, a state that is
    // not an object, and a non-string role. Each writes one stderr line, yet parse still returns
    // true.
    errors = stderrOf([&] { EXPECT_TRUE(parseText(text, table)); });
    EXPECT_EQ(assettest::countLines(errors), 4) << errors;
    EXPECT_NE(errors.find("\"menu\""), std::string::npos);
    // Only states 5 and 6 survive, and in state 5 only the bad "Assets" role is dropped.
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table[5].count("Assets"), 0u);
    EXPECT_EQ(table[5]["Entities"], "five.json");
    EXPECT_EQ(table[6]["Assets"], "six.json");
}

TEST_F(SceneListTest, MalformedFilesLeaveTheTableAsItWas) {
    struct Case {
        const char* text;
        const char* message;
        bool onStdout;
    };
    const Case cases[] = {
        {R"({"scenes": [{"0": {"Assets": "a.json"}})", "Invalid .json format in reading Asset Manager", false},
        {R"([{"scenes": []}])", "Invalid .json format in reading Asset Manager", false},
        {"", "Invalid .json format in reading Asset Manager", false},
        {R"({"scenes": {"0": {}}})", "Failed to find 'scenes' or 'scenes' is not an array.", true},
        {R"({"scene": []})", "Failed to find 'scenes' or 'scenes' is not an array.", true},
        {R"({"scenes": []})", "empty 'scenes' array", false},
        {R"({"scenes": [7, {"0": {"Assets": "a"}}]})", "is not an object", false},
        {R"({"scenes": [{"0": {"Assets": 1e999}}]})", "Invalid .json format", false},
    };
    // Each case starts from a table holding state 4, so a failed parse can be seen to change
    // nothing. Exactly one line is written, and only a missing or non-array "scenes" goes to
    // stdout. A non-object element or a number beyond double range fails the whole file.
    for (const Case& c : cases) {
        ScenePathTable table;
        table[4]["Assets"] = "kept.json";
        std::string out;
        const std::string errors = stderrOf([&] { out = stdoutOf([&] { EXPECT_FALSE(parseText(c.text, table)); }); });
        const std::string& where = c.onStdout ? out : errors;
        EXPECT_NE(where.find(c.message), std::string::npos) << c.text << "\nstdout: " << out << "\nstderr: " << errors;
        EXPECT_EQ(assettest::countLines(out + errors), 1) << c.text;
        ASSERT_EQ(table.size(), 1u) << c.text;
        EXPECT_EQ(table[4]["Assets"], "kept.json");
    }
}

TEST_F(SceneListTest, MissingFileIsReportedAndChangesNothing) {
    assettest::WorkingDir dir;
    ScenePathTable table;
    // A fresh WorkingDir has no file at kPath, so read fails and the table stays empty.
    const std::string errors = stderrOf([&] { EXPECT_FALSE(SceneList::read(SceneList::kPath, table)); });
    EXPECT_NE(errors.find("Unable to load .json asset file"), std::string::npos);
    EXPECT_TRUE(table.empty());
}

TEST_F(SceneListTest, WriteThenReadGivesTheSameTable) {
    assettest::WorkingDir dir;
    dir.write("resources/scene_manager/.keep", "");
    ScenePathTable table;
    table[10]["Assets"] = "resources/file/asset_list/ten.json";
    table[2]["Entities"] = "e2.json";
    table[2]["Assets"] = "a2.json";
    ASSERT_TRUE(SceneList::write(SceneList::kPath, table));
    const std::string text = testsupport::readFile(dir.path() / SceneList::kPath);
    // Ids ascending numerically, roles ascending, four blanks a level.
    EXPECT_LT(text.find("\"2\""), text.find("\"10\""));
    EXPECT_LT(text.find("\"Assets\": \"a2.json\""), text.find("\"Entities\""));
    EXPECT_NE(text.find("\n    \"scenes\": ["), std::string::npos);
    ScenePathTable back;
    ASSERT_TRUE(SceneList::read(SceneList::kPath, back));
    EXPECT_EQ(back, table);
}

TEST_F(SceneListTest, WriterReportsAFolderThatDoesNotExist) {
    assettest::WorkingDir dir;
    ScenePathTable table;
    table[0]["Assets"] = "a.json";
    // Nothing creates the output folder here, so write cannot open its file and returns false.
    const std::string errors = stderrOf([&] { EXPECT_FALSE(SceneList::write(SceneList::kPath, table)); });
    EXPECT_NE(errors.find("failed to open output file for writing"), std::string::npos);
}

}  // namespace
