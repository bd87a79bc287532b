/*
 * Exercises the debug console singleton through its public state and its ImGui input callback.
 * RunCommand echoes the line and dispatches commands without regard to letter case, and the
 * history keeps one entry per line. Tab completion and up/down history act on a real
 * ImGuiInputTextCallbackData over a fixed buffer, SubmitInput trims and clears the line, and
 * ConsoleSys::AddLog formats and cuts text. The console is shared, so the fixture resets it before
 * each test and most checks compare only the lines logged after a saved count. The last test runs
 * the ImGui facade with no context at all.
 */
#include "gameplay/debug/console_system.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/debug/console_sys.h"
#include "gameplay/debug/ig_sys.h"

namespace {

using Lines = std::vector<std::string>;

class ConsoleTest : public ::testing::Test {
protected:
    // Console is one process-wide instance, so without this reset the log, history and history
    // position would carry over from earlier tests.
    void SetUp() override { console.Reset(); }

    // The log lines added since the given count.
    Lines linesFrom(std::size_t first) const {
        const Lines& items = console.Items();
        // The count must not exceed the current log size; it is always taken just before the call
        // being checked.
        return Lines(items.begin() + static_cast<long>(first), items.end());
    }

    // A reference, so every test works on the same singleton that the static callback and
    // ConsoleSys reach.
    Console& console = Console::getInstance();
};

// An input line as ImGui hands it to the callback, over a real buffer.
struct InputLine {
    // A cursor of -1 places it at the end of the text. The buffer starts zeroed, so copying at
    // most kInputSize-1 characters always leaves a terminator and cuts longer text.
    InputLine(Console& console, const char* text, int cursor = -1) {
        std::strncpy(buffer, text, sizeof buffer - 1);
        data.Buf = buffer;
        data.BufTextLen = static_cast<int>(std::strlen(buffer));
        data.BufSize = sizeof buffer;
        data.CursorPos = cursor < 0 ? data.BufTextLen : cursor;
        data.Flags = ImGuiInputTextFlags_CallbackCompletion | ImGuiInputTextFlags_CallbackHistory;
        data.UserData = &console;
    }
    void tab() { press(ImGuiInputTextFlags_CallbackCompletion, ImGuiKey_Tab); }
    void up() { press(ImGuiInputTextFlags_CallbackHistory, ImGuiKey_UpArrow); }
    void down() { press(ImGuiInputTextFlags_CallbackHistory, ImGuiKey_DownArrow); }
    // Besides the return value, each press checks that BufTextLen still matches the buffer's real
    // length, which catches an edit that changes the text without updating the length.
    void press(ImGuiInputTextFlags event, ImGuiKey key) {
        data.EventFlag = event;
        data.EventKey = key;
        EXPECT_EQ(Console::InputCallbackStub(&data), 0);
        EXPECT_EQ(data.BufTextLen, static_cast<int>(std::strlen(buffer)));
    }
    std::string text() const { return buffer; }

    char buffer[Console::kInputSize] = {};
    ImGuiInputTextCallbackData data;
};

TEST_F(ConsoleTest, StartsWithTheWelcomeLineAndNoHistory) {
    EXPECT_EQ(console.Items(), Lines{"Welcome to Ombrelune"});
    EXPECT_TRUE(console.History().empty());
    EXPECT_EQ(console.HistoryPos(), -1);
    EXPECT_STREQ(console.InputBuf, "");
}

TEST_F(ConsoleTest, CommandsIgnoreLetterCaseAndEchoTheLine) {
    struct Case {
        const char* line;
        Lines logged;
    };
    // "classify" is listed by help but is not a command of its own, and "100% %s" shows the line
    // is echoed and quoted as text, not used as a format string.
    const Case cases[] = {
        {"help", {"# help\n", "Commands:", "- HELP", "- HISTORY", "- CLEAR", "- CLASSIFY"}},
        {"HeLp", {"# HeLp\n", "Commands:", "- HELP", "- HISTORY", "- CLEAR", "- CLASSIFY"}},
        {"classify", {"# classify\n", "Unknown command: 'classify'\n"}},
        {"helpme", {"# helpme\n", "Unknown command: 'helpme'\n"}},
        {"100% %s", {"# 100% %s\n", "Unknown command: '100% %s'\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::size_t before = console.Items().size();
        // The flag is cleared first so the check below proves that RunCommand itself sets it.
        console.ScrollToBottom = false;
        console.RunCommand(c.line);
        EXPECT_EQ(linesFrom(before), c.logged);
        EXPECT_TRUE(console.ScrollToBottom);
    }
}

TEST_F(ConsoleTest, ClearEmptiesTheLogIncludingItsEchoButKeepsHistory) {
    console.AddLog("[error] something went wrong");
    // The "# clear" echo is removed along with the earlier line, while the history still records
    // the command.
    console.RunCommand("clear");
    EXPECT_TRUE(console.Items().empty());
    EXPECT_EQ(console.History(), Lines{"clear"});
}

TEST_F(ConsoleTest, OneHistoryEntryPerLineSpelledAsTheLastOne) {
    // Case by case: [help], then [help, other]; "Help" drops the earlier "help" and is appended as
    // [other, Help]; "HELP" then gives [other, HELP].
    console.RunCommand("help");
    console.RunCommand("other");
    console.RunCommand("Help");
    console.RunCommand("HELP");
    EXPECT_EQ(console.History(), (Lines{"other", "HELP"}));
}

TEST_F(ConsoleTest, HistoryListsTheLastTenEntriesWithWidthThree) {
    // Eleven lines plus HISTORY make 12 entries, indices 0 to 11, so the last ten are 2 to 11 and
    // entry i holds line i+1.
    for (int i = 1; i <= 11; ++i) console.RunCommand(("line" + std::to_string(i)).c_str());
    const std::size_t before = console.Items().size();
    console.RunCommand("HISTORY");

    Lines expected{"# HISTORY\n"};
    // Indices below 10 get two leading spaces and 10 gets one, so every index fills three columns.
    for (int i = 2; i <= 10; ++i) expected.push_back((i < 10 ? "  " : " ") + std::to_string(i) + ": line" + std::to_string(i + 1) + "\n");
    expected.push_back(" 11: HISTORY\n");
    EXPECT_EQ(linesFrom(before), expected);
    ASSERT_EQ(console.History().size(), 12u);
}

TEST_F(ConsoleTest, HistoryWithFewEntriesListsThemAll) {
    console.RunCommand("abc");
    const std::size_t before = console.Items().size();
    console.RunCommand("history");
    // With only two entries the listing starts at index 0 and includes the HISTORY line itself.
    EXPECT_EQ(linesFrom(before), (Lines{"# history\n", "  0: abc\n", "  1: history\n"}));
}

TEST_F(ConsoleTest, TabCompletesTheWordBeforeTheCursor) {
    struct Case {
        const char* line;
        int cursor;
        const char* after;
        Lines logged;
    };
    // The word runs back from the cursor to a space, comma or semicolon. One match replaces it
    // with the full name plus a space, several matches with their shared beginning in upper case
    // plus a listing, and no match only logs. With cursor 2, "hi" becomes "HISTORY " in front of "
    // there", giving two spaces.
    const Case cases[] = {
        {"h", -1, "H", {"Possible matches:\n", "- HELP\n", "- HISTORY\n"}},
        {"he", -1, "HELP ", {}},
        {"xyz", -1, "xyz", {"No match for \"xyz\"!\n"}},
        {"foo,cl", -1, "foo,CL", {"Possible matches:\n", "- CLEAR\n", "- CLASSIFY\n"}},
        {"a;cLe", -1, "a;CLEAR ", {}},
        {"hi there", 2, "HISTORY  there", {}},
        {"say x", -1, "say x", {"No match for \"x\"!\n"}},
        // An empty word matches every command; they share no beginning.
        {"", -1, "", {"Possible matches:\n", "- HELP\n", "- HISTORY\n", "- CLEAR\n", "- CLASSIFY\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::size_t before = console.Items().size();
        InputLine input(console, c.line, c.cursor);
        input.tab();
        EXPECT_EQ(input.text(), c.after);
        EXPECT_EQ(linesFrom(before), c.logged);
    }
}

TEST_F(ConsoleTest, CompletionThatWouldOverflowTheInputLeavesItAlone) {
    // A full buffer (255 characters) ending in a word that would grow.
    const std::string kept = std::string(Console::kInputSize - 4, 'x') + " he";
    // kInputSize-4 x's plus " he" fill all kInputSize-1 characters, and "HELP " would need two
    // more.
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(Console::kInputSize - 1));
    InputLine input(console, kept.c_str());
    input.tab();
    EXPECT_EQ(input.text(), kept);
}

TEST_F(ConsoleTest, UpAndDownWalkTheHistory) {
    // With no history, up and down leave both the text and the position at -1 untouched.
    InputLine empty(console, "typed");
    empty.up();
    EXPECT_EQ(console.HistoryPos(), -1);
    EXPECT_EQ(empty.text(), "typed");
    empty.down();
    EXPECT_EQ(console.HistoryPos(), -1);
    EXPECT_EQ(empty.text(), "typed");

    for (const char* line : {"one", "two", "three"}) console.RunCommand(line);
    InputLine input(console, "typed");
    struct Step {
        bool up;
        int position;
        const char* text;
    };
    // Up starts at the newest entry (2) and stops at the oldest (0). Down past the newest returns
    // to -1 with an empty line and stays there.
    const Step steps[] = {{true, 2, "three"}, {true, 1, "two"}, {true, 0, "one"}, {true, 0, "one"},
                          {false, 1, "two"},  {false, 2, "three"}, {false, -1, ""},  {false, -1, ""}};
    for (const Step& s : steps) {
        s.up ? input.up() : input.down();
        EXPECT_EQ(console.HistoryPos(), s.position);
        EXPECT_EQ(input.text(), s.text);
        EXPECT_EQ(input.data.CursorPos, input.data.BufTextLen);
    }
    // Running a line resets the position.
    input.up();
    // The preceding up leaves the position at 2, so the -1 afterwards comes from RunCommand.
    console.RunCommand("four");
    EXPECT_EQ(console.HistoryPos(), -1);
}

TEST_F(ConsoleTest, LongHistoryEntryIsShownCutToTheInputLine) {
    const std::string longLine(600, 'q');
    console.RunCommand(longLine.c_str());
    InputLine input(console, "");
    input.up();
    // History keeps all 600 characters, but the input line holds only kInputSize-1 of them plus
    // the terminator.
    EXPECT_EQ(input.text(), longLine.substr(0, Console::kInputSize - 1));
}

TEST_F(ConsoleTest, EnterTrimsRunsAndEmptiesTheInput) {
    char buffer[Console::kInputSize] = "help   ";
    // Trailing blanks are dropped before the line runs and is stored; Items()[1] is the echo that
    // follows the welcome line.
    EXPECT_TRUE(console.SubmitInput(buffer));
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(console.History(), Lines{"help"});
    EXPECT_EQ(console.Items()[1], "# help\n");

    char blanks[Console::kInputSize] = "    ";
    const std::size_t before = console.Items().size();
    // A line of blanks returns false and still clears the buffer, but neither logs nor adds
    // history.
    EXPECT_FALSE(console.SubmitInput(blanks));
    EXPECT_STREQ(blanks, "");
    EXPECT_EQ(console.Items().size(), before);
    EXPECT_EQ(console.History().size(), 1u);
}

TEST_F(ConsoleTest, AddLogFormatsAndCutsLongTexts) {
    ConsoleSys::AddLog("%d some text", 7);
    EXPECT_EQ(console.Items().back(), "7 some text");

    const std::string longText(2000, 'a');
    ConsoleSys::AddLog("%s", longText.c_str());
    // Formatted text longer than 1023 characters is cut to that length.
    EXPECT_EQ(console.Items().back(), longText.substr(0, 1023));

    const std::size_t before = console.Items().size();
    // A null format adds no line at all.
    ConsoleSys::AddLog(nullptr);
    EXPECT_EQ(console.Items().size(), before);
}

TEST(DebugLayerWithoutContext, DrawingCallsDoNothing) {
    // No fixture here and no ImGui context; each call must return without creating one, and Draw
    // must leave the open flag as it was.
    ASSERT_EQ(ImGui::GetCurrentContext(), nullptr);
    IGSys::NewFrame();
    IGSys::FrameRateDisplay(60.0);
    IGSys::PerformanceDisplay();
    IGSys::Update();
    IGSys::Render();
    bool open = true;
    ConsoleSys::Draw("Console:", &open);
    EXPECT_TRUE(open);
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
}

}  // namespace
