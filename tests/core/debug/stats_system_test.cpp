/*
 * Tests StatsSystem, a store of named std::any values printed as key-value blocks or CSV rows to
 * the console or a numbered file. It also tests the StatsSys facade over the shared instance.
 * Helpers make throwaway folders, override environment variables for a scope, and capture stdout
 * or stderr around a call. The cases cover picking the next file number, opening the file under
 * the user data folder, type-checked increments that wrap like the stored type, store editing and
 * the printed formats.
 */
#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/debug/stats_sys.h"
#include "core/debug/stats_system.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

const std::string kRule = "==============================\n";
// This is the exact text a fresh StatsSystem prints around its stats, and its number stays 0. The
// facade test writes these back onto the shared instance.
const std::string kDefaultHeader = kRule + "    \nPrinting Number: 0\n\n" + kRule;
const std::string kDefaultFooter = kRule + "         End of Print\n\n" + kRule;
const std::string kMismatch = "Error: Increment value type does not match the type of the stat\n";

// A fresh empty folder under the system temp folder, removed afterwards.
class TempFolder {
public:
    // mkdtemp rewrites the XXXXXX suffix in place and creates the folder, so it needs the writable
    // buffer from pattern.data().
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "stats_test_XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    // The error_code overload of remove_all does not throw, so failed cleanup cannot escape the
    // destructor.
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    void touch(const std::string& name) const { std::ofstream(path / name) << "x"; }

    fs::path path;
};

// Sets or unsets an environment variable for one scope.
class EnvOverride {
public:
    // The old value is saved first so the destructor can restore it, or unset the variable if it
    // was absent. A null value unsets the variable for the scope.
    EnvOverride(const char* name, const char* value) : mName(name) {
        if (const char* old = std::getenv(name)) {
            mOld = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvOverride() {
        if (mOld) {
            setenv(mName, mOld->c_str(), 1);
        } else {
            unsetenv(mName);
        }
    }

private:
    const char* mName;
    std::optional<std::string> mOld;
};

using testsupport::readFile;

template <typename F>
std::string stderrOf(F&& action) {
    testing::internal::CaptureStderr();
    action();
    return testing::internal::GetCapturedStderr();
}

template <typename F>
std::string stdoutOf(F&& action) {
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

// Each row gives the files to create, the number NextFileNumber must return and its exact stderr.
// The result is one past the highest number found, not a file count. The number ends at the first
// dot or at the end of the name, and letters after the digits are ignored. A negative number
// yields 0. A name that does not parse prints the exception message and is skipped. A number whose
// successor would pass LLONG_MAX is reported as out of range.
TEST(StatsFileNumber, NextNumberFromTheFolder) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        long long expected;
        std::string errors;
    };
    const Case cases[] = {
        {"empty folder", {}, 0, ""},
        {"eleven files, highest counts",
         {"game_stats10.csv", "game_stats3.csv", "game_stats0.csv", "game_stats1.csv", "game_stats2.csv",
          "game_stats4.csv", "game_stats5.csv", "game_stats6.csv", "game_stats7.csv", "game_stats8.csv",
          "game_stats9.csv"},
         11, ""},
        {"number ends at the first dot", {"game_stats7.txt.bak"}, 8, ""},
        {"no dot at all", {"game_stats12"}, 13, ""},
        {"foreign name is skipped", {"old_game_stats3.csv", "game_stats2.csv"}, 3, "invalid stoi argument\n"},
        {"no number", {"game_stats.csv"}, 0, "invalid stoi argument\n"},
        {"digits then letters", {"game_stats5abc.csv"}, 6, ""},
        {"leading blank and sign", {"game_stats +4.csv"}, 5, ""},
        {"negative number", {"game_stats-4.csv"}, 0, ""},
        {"unrelated files", {"log.txt", "performance.log"}, 0, ""},
        {"beyond 32 bits", {"game_stats2147483647.csv"}, 2147483648LL, ""},
        {"largest usable", {"game_stats9223372036854775806.csv"}, LLONG_MAX, ""},
        {"would overflow the next number", {"game_stats9223372036854775807.csv"}, 0, "stoi argument out of range\n"},
        {"huge", {"game_stats99999999999999999999999999.csv", "game_stats4.csv"}, 5, "stoi argument out of range\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        for (const std::string& file : c.files) {
            folder.touch(file);
        }
        long long next = -1;
        const std::string errors = stderrOf([&] { next = StatsSystem::NextFileNumber(folder.path); });
        EXPECT_EQ(next, c.expected);
        EXPECT_EQ(errors, c.errors);
    }
}

// A directory named like a stats file is not counted, so the result stays 0.
TEST(StatsFileNumber, FoldersAreNotFiles) {
    TempFolder folder;
    fs::create_directory(folder.path / "game_stats40");
    EXPECT_EQ(StatsSystem::NextFileNumber(folder.path), 0);
}

// A missing folder prints one line starting "Error accessing directory: " and yields 0 instead of
// throwing.
TEST(StatsFileNumber, UnreadableFolderReportsAndGivesZero) {
    TempFolder folder;
    long long next = -1;
    const std::string errors = stderrOf([&] { next = StatsSystem::NextFileNumber(folder.path / "missing"); });
    EXPECT_EQ(next, 0);
    EXPECT_EQ(errors.rfind("Error accessing directory: ", 0), 0u) << errors;
    EXPECT_EQ(errors.back(), '\n');
}

// XDG_DATA_HOME points at a temp folder, so Init creates its data folder there and opens
// game_stats0.csv. A new object later picks game_stats1.csv. The key-value block and the CSV rows
// share one file, and the CSV name line is written once, so two CSV prints give "score" and then
// two value lines.
TEST(StatsFile, InitOpensTheNextNumberedFileInTheUserFolder) {
    TempFolder base;
    EnvOverride xdg("XDG_DATA_HOME", base.path.c_str());
    const fs::path folder = base.path / "Vornhale";

    StatsSystem first;
    first.Init();
    ASSERT_TRUE(first.IsFileOpen());
    EXPECT_TRUE(fs::exists(folder / "game_stats0.csv"));

    // A second Init keeps writing to the same file.
    first.Init();
    EXPECT_TRUE(first.IsFileOpen());
    EXPECT_FALSE(fs::exists(folder / "game_stats1.csv"));

    first.AddStat("score", 12);
    first.PrintStatsToFile();
    first.PrintStatsToCSVFile();
    first.PrintStatsToCSVFile();
    first.Terminate();
    EXPECT_FALSE(first.IsFileOpen());
    EXPECT_EQ(readFile(folder / "game_stats0.csv"),
              kDefaultHeader + "score: 12\n" + kDefaultFooter + "score\n12\n12\n");

    // After closing, printing into the file writes nothing.
    first.PrintStatsToFile();
    EXPECT_EQ(readFile(folder / "game_stats0.csv").size(),
              (kDefaultHeader + "score: 12\n" + kDefaultFooter + "score\n12\n12\n").size());

    StatsSystem second;
    second.Init();
    EXPECT_TRUE(fs::exists(folder / "game_stats1.csv"));
    second.Terminate();
}

// With neither XDG_DATA_HOME nor HOME set, no file opens, yet adding and printing still run.
TEST(StatsFile, NoUserFolderLeavesTheStoreUsable) {
    EnvOverride xdg("XDG_DATA_HOME", nullptr);
    EnvOverride home("HOME", nullptr);
    StatsSystem stats;
    stats.Init();
    EXPECT_FALSE(stats.IsFileOpen());
    stats.AddStat("a", 1);
    stats.PrintStatsToFile();
    stats.PrintStatsToCSVFile();
    stats.Terminate();
}

// Each row applies an operand of the stored type and checks that the type is unchanged and how the
// result prints. INT_MAX plus 1 prints INT_MIN, unsigned 3 minus 5 prints 4294967294, and 'a' plus
// 2 prints c. Bools print 1 or 0, and strings concatenate.
TEST(StatsValues, IncrementAndDecrement) {
    struct Case {
        const char* name;
        std::any start;
        std::any operand;
        bool increment;
        std::string expected;  // printed form of the result
    };
    const Case cases[] = {
        {"int", 5, 3, true, "8"},
        {"int down", 5, 3, false, "2"},
        {"int wraps without overflow", INT_MAX, 1, true, std::to_string(INT_MIN)},
        {"long long wraps", LLONG_MIN, 1LL, false, std::to_string(LLONG_MAX)},
        {"float", 1.5f, 0.25f, true, "1.75"},
        {"double", 2.5, 1.0, false, "1.5"},
        {"string", std::string("ab"), std::string("cd"), true, "abcd"},
        {"bool true + false", true, false, true, "1"},
        {"bool false + false", false, false, true, "0"},
        {"bool true - true", true, true, false, "0"},
        {"bool false - true", false, true, false, "1"},
        {"unsigned wraps", 3u, 5u, false, "4294967294"},
        {"unsigned long", 7ul, 8ul, true, "15"},
        {"unsigned long long", 1ull, 2ull, true, "3"},
        {"long", -4l, 6l, true, "2"},
        {"short", short(30000), short(10000), true, std::to_string(short(-25536))},
        {"unsigned short", static_cast<unsigned short>(1), static_cast<unsigned short>(2), false, "65535"},
        {"char", 'a', char(2), true, "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatsSystem stats;
        stats.AddStat("s", c.start);
        const std::string errors = stderrOf([&] {
            if (c.increment) {
                stats.IncrementStats("s", c.operand);
            } else {
                stats.DecrementStats("s", c.operand);
            }
        });
        EXPECT_EQ(errors, "");
        ASSERT_NE(stats.FindStat("s"), nullptr);
        EXPECT_EQ(stats.FindStat("s")->type(), c.start.type());
        stats.SetHeader("");
        stats.SetFooter("");
        EXPECT_EQ(stdoutOf([&] { stats.PrintStatsToConsole(); }), "s: " + c.expected + "\n");
    }
}

// The operand's exact type must match the stored one, so a float or unsigned operand on an int is
// refused and the value stays 5. Strings can be incremented but never decremented.
TEST(StatsValues, MismatchesAndStringsAreRejected) {
    StatsSystem stats;
    stats.AddStat("count", 5);
    EXPECT_EQ(stderrOf([&] { stats.IncrementStats("count", 3.0f); }), kMismatch);
    EXPECT_EQ(stderrOf([&] { stats.DecrementStats("count", 3u); }), kMismatch);
    EXPECT_EQ(std::any_cast<int>(*stats.FindStat("count")), 5);

    stats.AddStat("text", std::string("ab"));
    EXPECT_EQ(stderrOf([&] { stats.DecrementStats("text", std::string("b")); }),
              "Error: Cannot decrement a string\n");
    EXPECT_EQ(std::any_cast<std::string>(*stats.FindStat("text")), "ab");
    // A string literal is a const char*, not a std::string.
    EXPECT_EQ(stderrOf([&] { stats.IncrementStats("text", "cd"); }), kMismatch);
}

// Incrementing an absent name inserts an empty std::any under it before the type check fails, so
// FindStat then finds an entry with no value.
TEST(StatsValues, IncrementingAMissingStatLeavesAnEmptyOne) {
    StatsSystem stats;
    EXPECT_EQ(stderrOf([&] { stats.IncrementStats("ghost", 1); }), kMismatch);
    ASSERT_NE(stats.FindStat("ghost"), nullptr);
    EXPECT_FALSE(stats.FindStat("ghost")->has_value());
    EXPECT_EQ(stderrOf([&] { stats.DecrementStats("ghost", 1); }), kMismatch);

    // Printed as its name and ": " with no value and no line end.
    EXPECT_EQ(stdoutOf([&] { stats.PrintStatsToConsole(); }), kDefaultHeader + "ghost: " + kDefaultFooter);
}

// SetStats replaces a value even with a different type. Removing an unknown name changes nothing,
// and ClearStats empties the store.
TEST(StatsStore, AddReplaceRemoveClear) {
    StatsSystem stats;
    stats.AddStat("a", 1);
    stats.SetStats("a", std::string("one"));
    EXPECT_EQ(std::any_cast<std::string>(*stats.FindStat("a")), "one");
    stats.AddStat("b", 2);
    stats.RemoveStat("a");
    stats.RemoveStat("never there");
    EXPECT_EQ(stats.FindStat("a"), nullptr);
    ASSERT_NE(stats.FindStat("b"), nullptr);
    stats.ClearStats();
    EXPECT_EQ(stats.FindStat("b"), nullptr);
}

// Values print with stream defaults: six significant digits for the float, 1e+07 for the large
// double, bool as 1 and char as the character. An unknown type or an empty std::any prints nothing
// after "v: ", not even a line end.
TEST(StatsPrint, KeyValueFormatting) {
    struct Case {
        std::any value;
        std::string printed;
    };
    struct Unknown {};
    const Case cases[] = {
        {3.14159265f, "3.14159\n"},
        {10000000.0, "1e+07\n"},
        {true, "1\n"},
        {'x', "x\n"},
        {static_cast<unsigned short>(7), "7\n"},
        {-12L, "-12\n"},
        {std::string("hi there"), "hi there\n"},
        {Unknown{}, ""},
        {std::any(), ""},
    };
    for (const Case& c : cases) {
        StatsSystem stats;
        stats.AddStat("v", c.value);
        EXPECT_EQ(stdoutOf([&] { stats.PrintStatsToConsole(); }), kDefaultHeader + "v: " + c.printed + kDefaultFooter);
    }
}

TEST(StatsPrint, HeaderAndFooterAreReplaceable) {
    StatsSystem stats;
    stats.SetHeader("<<\n");
    stats.SetFooter(">>\n");
    stats.AddStat("n", 2);
    EXPECT_EQ(stdoutOf([&] { stats.PrintStatsToConsole(); }), "<<\nn: 2\n>>\n");
    // The default header always shows the same number.
    StatsSystem fresh;
    EXPECT_EQ(stdoutOf([&] { fresh.PrintStatsToConsole(); }), kDefaultHeader + kDefaultFooter);
    EXPECT_EQ(stdoutOf([&] { fresh.PrintStatsToConsole(); }), kDefaultHeader + kDefaultFooter);
}

// The first CSV print writes the name line and then the value line, and later prints write values
// only. An empty store therefore prints two blank lines, then one.
TEST(StatsPrint, CsvNamesOnlyTheFirstTime) {
    StatsSystem empty;
    EXPECT_EQ(stdoutOf([&] { empty.PrintStatsToCSVConsole(); }), "\n\n");
    EXPECT_EQ(stdoutOf([&] { empty.PrintStatsToCSVConsole(); }), "\n");

    StatsSystem stats;
    stats.AddStat("only", 4);
    EXPECT_EQ(stdoutOf([&] { stats.PrintStatsToCSVConsole(); }), "only\n4\n");
    stats.AddStat("only", 5);
    EXPECT_EQ(stdoutOf([&] { stats.PrintStatsToCSVConsole(); }), "5\n");

    // A later statistic gets a value column the name line never listed; an
    // unknown type leaves an empty field.
    struct Unknown {};
    stats.AddStat("other", Unknown{});
    const std::string line = stdoutOf([&] { stats.PrintStatsToCSVConsole(); });
    EXPECT_TRUE(line == "5,\n" || line == ",5\n") << line;
}

// Names and values come from the same ordering, so each name must sit over its own value across
// all three columns.
TEST(StatsPrint, CsvColumnsFollowOneOrder) {
    StatsSystem stats;
    stats.AddStat("a", 1);
    stats.AddStat("b", 2.5);
    stats.AddStat("c", std::string("x"));
    std::stringstream out(stdoutOf([&] { stats.PrintStatsToCSVConsole(); }));
    std::string names;
    std::string values;
    std::getline(out, names);
    std::getline(out, values);
    // Each name must sit over its own value.
    std::stringstream nameCells(names);
    std::stringstream valueCells(values);
    std::string name;
    std::string value;
    int columns = 0;
    while (std::getline(nameCells, name, ',') && std::getline(valueCells, value, ',')) {
        const std::string expected = name == "a" ? "1" : name == "b" ? "2.5" : "x";
        EXPECT_EQ(value, expected) << name;
        ++columns;
    }
    EXPECT_EQ(columns, 3);
}

// StatsSys calls act on StatsSystem::getInstance(), so 1 plus 2 minus 1 prints 2 and removal shows
// there too. The default header and footer are written back because the shared instance outlives
// the test.
TEST(StatsSys, FacadeUsesTheSharedStore) {
    StatsSys::ClearStats();
    StatsSys::AddStat("facade", 1);
    StatsSys::IncrementStats("facade", 2);
    StatsSys::DecrementStats("facade", 1);
    StatsSys::SetHeader("");
    StatsSys::SetFooter("");
    EXPECT_EQ(stdoutOf([] { StatsSys::PrintStatsToConsole(); }), "facade: 2\n");
    ASSERT_NE(StatsSystem::getInstance()->FindStat("facade"), nullptr);
    StatsSys::RemoveStat("facade");
    EXPECT_EQ(StatsSystem::getInstance()->FindStat("facade"), nullptr);
    StatsSys::SetHeader(kDefaultHeader);
    StatsSys::SetFooter(kDefaultFooter);
}

}  // namespace
