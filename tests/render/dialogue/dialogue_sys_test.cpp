/*
 * Tests DialogueSys and DialogueSequence. DialogueSys loads a JSON "dialogueList" of six-string
 * line objects and steps through them. DialogueSequence is the linked list of DialogueNode that is
 * read and written. Every load replaces the previous dialogue, and a bad node ends the dialogue
 * just before it while earlier lines still play. Failures are written to stderr, which load
 * captures so the tests can compare the exact text. Past the last line, every getter returns an
 * empty string and speaking is false.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/dialogue/dialogue_sequence.h"
#include "render/dialogue/dialogue_sys.h"
#include "support/temp_dir.h"

namespace {

using testsupport::TempDir;
using testsupport::writeFile;

const std::string kFixture = std::string(OMBRELUNE_SOURCE_DIR) + "/tests/render/dialogue/fixtures/kitchen_morning.json";
// The line every failed load writes, either alone or after a more specific report.
const char* const kFailed = "Failed to load dialogue sequence from JSON.\n";

struct Line {
    std::string name, line, left, right, background;
    bool speaking;
};

Line current() {
    return {DialogueSys::getName(), DialogueSys::getLine(), DialogueSys::getLeftChar(), DialogueSys::getRightChar(),
            DialogueSys::getBgName(), DialogueSys::getSpeaking()};
}

void expectLine(const Line& expected) {
    ASSERT_FALSE(DialogueSys::isEnd());
    Line got = current();
    EXPECT_EQ(got.name, expected.name);
    EXPECT_EQ(got.line, expected.line);
    EXPECT_EQ(got.left, expected.left);
    EXPECT_EQ(got.right, expected.right);
    EXPECT_EQ(got.background, expected.background);
    EXPECT_EQ(got.speaking, expected.speaking);
}

void expectEnded() {
    EXPECT_TRUE(DialogueSys::isEnd());
    Line got = current();
    // Joining the five strings checks in one comparison that they are all empty.
    EXPECT_EQ(got.name + got.line + got.left + got.right + got.background, "");
    EXPECT_FALSE(got.speaking);
}

// Loads and returns what the load wrote on the standard error stream.
std::string load(const std::string& path) {
    testing::internal::CaptureStderr();
    DialogueSys::Init(path);
    return testing::internal::GetCapturedStderr();
}

// The speaking value goes in unquoted. The default passes a JSON string, while a bare true or 1
// makes the node invalid.
std::string node(const std::string& name, const std::string& speaking = R"("left")") {
    return R"({"name":")" + name + R"(","line":"l","leftChar":"a","rightChar":"b","background":"bg","speaking":)" +
           speaking + "}";
}

TEST(DialogueSys, StepsTheFixtureToItsEnd) {
    // A good file writes nothing to stderr. Speaking "left" reads as false and "right" as true.
    EXPECT_EQ(load(kFixture), "");
    expectLine({"Mira", "Morning! The stoves are cold again.", "mira_idle", "bram_idle", "kitchen_dawn", false});
    DialogueSys::nextLine();
    expectLine({"Bram", "Then we light them, one by one.", "mira_idle", "bram_talk", "kitchen_dawn", true});
    DialogueSys::nextLine();
    // Member order does not matter, and "Left" is not "left": the right side speaks.
    expectLine({"Mira", "Hand me the matches, \"chef\".", "mira_happy", "", "kitchen_day", true});
    DialogueSys::nextLine();
    expectEnded();
    // Stepping past the end leaves the dialogue ended.
    DialogueSys::nextLine();
    expectEnded();
}

TEST(DialogueSys, ReportsBadFilesAndKeepsTheLinesBeforeABadNode) {
    TempDir dir;
    struct Case {
        const char* label;
        std::string text;
        std::vector<std::string> names;  // the lines that still play
        std::string message;             // the start of what is written
    };
    const std::string list = R"({"dialogueList":[)";
    // A bad second node keeps only "one", even though "three" after it is valid. A bad first node,
    // as in "bool speaking", leaves nothing to play.
    const std::vector<Case> cases = {
        {"empty list", list + "]}", {}, ""},
        {"missing background", list + node("one") + "," +
                                   R"({"name":"two","line":"l","leftChar":"a","rightChar":"b","speaking":"left"})" +
                                   "," + node("three") + "]}",
         {"one"}, kFailed},
        {"bool speaking", list + node("one", "true") + "," + node("two") + "]}", {}, kFailed},
        {"number name", list + node("one") + R"(,{"name":5,"line":"l","leftChar":"a","rightChar":"b",)"
                                              R"("background":"bg","speaking":"left"}]})",
         {"one"}, kFailed},
        {"node not an object", list + node("one") + R"(,"two"]})", {"one"}, kFailed},
        {"list not an array", R"({"dialogueList":{"name":"one"}})", {}, kFailed},
        {"no list", R"({"dialogue":[]})", {}, kFailed},
        {"root an array", "[" + node("one") + "]", {}, kFailed},
        {"root a string", R"("dialogueList")", {}, kFailed},
        {"not JSON", "{\"dialogueList\": [", {}, "Failed to parse the JSON content from: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeFile(dir / "dialogue.json", c.text);
        std::string written = load((dir / "dialogue.json").string());
        // rfind from position 0 tests whether the output begins with the message. The parse
        // failure starts with its own report, so kFailed is searched for anywhere in the text.
        EXPECT_EQ(written.rfind(c.message, 0), 0u) << written;
        if (!c.message.empty()) {
            EXPECT_NE(written.find(kFailed), std::string::npos) << written;
        }
        for (const std::string& name : c.names) {
            ASSERT_FALSE(DialogueSys::isEnd());
            EXPECT_EQ(DialogueSys::getName(), name);
            DialogueSys::nextLine();
        }
        expectEnded();
    }
}

// A file that parses but holds no dialogue, or a bad line, is named after the
// failure line, with what was wrong.
TEST(DialogueSys, NamesTheFileWhoseContentIsRefused) {
    TempDir dir;
    const std::string path = (dir / "scene.json").string();
    const std::string list = R"({"dialogueList":[)";
    const struct {
        std::string text;
        std::string problem;
    } cases[] = {
        {"[" + node("one") + "]", "no \"dialogueList\" array, no dialogue read"},
        {R"("dialogueList")", "no \"dialogueList\" array, no dialogue read"},
        {R"({"dialogueList":{}})", "no \"dialogueList\" array, no dialogue read"},
        {list + node("one") + "," + node("two") + ",7]}",
         "line 3 is not an object of six strings, the dialogue ends before it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        writeFile(dir / "scene.json", c.text);
        EXPECT_EQ(load(path), kFailed + path + ": " + c.problem + "\n");
    }
    // A good file after a refused one says nothing.
    writeFile(dir / "scene.json", list + node("one") + "]}");
    EXPECT_EQ(load(path), "");
}

TEST(DialogueSys, ASecondLoadDiscardsTheFirstEvenWhenItFails) {
    TempDir dir;
    ASSERT_EQ(load(kFixture), "");
    DialogueSys::nextLine();
    // The failed open discards the fixture that had been advanced to its second line, so the
    // dialogue is ended rather than resumed.
    std::string written = load((dir / "missing.json").string());
    EXPECT_EQ(written, "Failed to open the file for loading: " + (dir / "missing.json").string() + "\n" + kFailed);
    expectEnded();

    // A load that fails part-way also replaces the whole earlier dialogue.
    ASSERT_EQ(load(kFixture), "");
    writeFile(dir / "short.json", R"({"dialogueList":[)" + node("only") + "," + node("bad", "1") + "]}");
    // LoadNewDialogue loads the same way as Init: "bad" has a non-string speaking, so only "only"
    // plays.
    DialogueSys::LoadNewDialogue((dir / "short.json").string());
    EXPECT_EQ(DialogueSys::getName(), "only");
    DialogueSys::nextLine();
    expectEnded();
}

TEST(DialogueSys, ReadsBackslashPathsAndCutsStringsAtNul) {
    TempDir dir;
    writeFile(dir / "nul.json",
              R"({"dialogueList":[{"name":"Mi\u0000ra","line":"l","leftChar":"a","rightChar":"b","background":"bg",)"
              R"("speaking":"left\u0000"}]})");
    std::string path = (dir / "nul.json").string();
    // Every '/' becomes '\\'. The load still succeeds and the name is read, so backslash
    // separators are accepted.
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    EXPECT_EQ(load(path), "");
    EXPECT_EQ(DialogueSys::getName(), "Mi");
    EXPECT_FALSE(DialogueSys::getSpeaking());  // "left" once cut at the NUL
}

TEST(DialogueSys, AcceptsAByteOrderMarkAndDeepNestingWithoutRecursion) {
    TempDir dir;
    // The three-byte prefix is the byte order mark, and the object after it is still read.
    writeFile(dir / "bom.json", "\xEF\xBB\xBF" R"({"dialogueList":[)" + node("Mira") + "]}");
    EXPECT_EQ(load((dir / "bom.json").string()), "");
    EXPECT_EQ(DialogueSys::getName(), "Mira");

    // A million nested arrays beside the list: read without exhausting the
    // stack, and the list is still found.
    const std::size_t depth = 1000000;
    writeFile(dir / "deep.json", R"({"notes":)" + std::string(depth, '[') + std::string(depth, ']') +
                                     R"(,"dialogueList":[)" + node("Bram") + "]}");
    EXPECT_EQ(load((dir / "deep.json").string()), "");
    EXPECT_EQ(DialogueSys::getName(), "Bram");
}

TEST(DialogueSequence, WritesWhatItReadsBack) {
    TempDir dir;
    DialogueSequence written;
    DialogueNode first;
    first.name = "Mira";
    first.line = "Salt, then \"pepper\".";
    first.leftChar = "mira";
    first.background = "bg";
    first.speaking = true;
    written.append(first);
    written.append(DialogueNode());
    const std::string path = (dir / "out.json").string();
    // saveFile takes the sequence to write as an argument, here the sequence itself.
    written.saveFile(written, path);

    const std::string text = testsupport::readFile(path);
    EXPECT_LT(text.find("\"name\""), text.find("\"line\""));
    // Speaking true is written as "right", and the default node's false as "left".
    EXPECT_LT(text.find("\"background\""), text.find("\"speaking\": \"right\""));
    EXPECT_NE(text.find("\"speaking\": \"left\""), std::string::npos);

    DialogueSequence read;
    DialogueNode stale;
    stale.name = "stale";
    read.append(stale);
    // LoadFromFile returns 1 on success and replaces the stale node rather than appending after
    // it.
    ASSERT_EQ(read.LoadFromFile(path), 1);
    ASSERT_EQ(read.size(), 2u);
    const DialogueNode& a = read.first()->node;
    EXPECT_EQ(a.name, "Mira");
    EXPECT_EQ(a.line, first.line);
    EXPECT_EQ(a.leftChar, "mira");
    EXPECT_EQ(a.rightChar, "");
    EXPECT_EQ(a.background, "bg");
    EXPECT_TRUE(a.speaking);
    // The unset rightChar reads back as an empty string, and the default node's speaking reads
    // back as false.
    EXPECT_FALSE(read.first()->next->node.speaking);
}

TEST(DialogueSequence, AMalformedNodeLeavesTheNodeUntouched) {
    DialogueNode target;
    target.name = "kept";
    rapidjson::Document doc;
    doc.Parse(R"({"name":"new","line":"l","leftChar":"a","rightChar":"b","background":"bg","speaking":true})");
    // A bool speaking makes deserialize return 0 with no field changed, so a node is updated all
    // or nothing.
    EXPECT_EQ(target.deserialize(doc), 0);
    EXPECT_EQ(target.name, "kept");
    // A root that is not an object is refused the same way.
    doc.Parse(R"([1])");
    EXPECT_EQ(target.deserialize(doc), 0);
    EXPECT_EQ(target.name, "kept");
}

}  // namespace
