// The tuning-section reader shared by the six plug-ins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "core/flags/type_flags.h"
#include "shared/tuning_reader.h"

namespace {

// Each test gets its own file in the temporary directory, named with a random number so names
// rarely repeat; TearDown deletes it, and std::filesystem::remove just returns false when the file
// is already gone, as it is after the bad-file cases delete it themselves.
class TuningReader : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        mFile = std::filesystem::temp_directory_path() / ("tuning_" + std::to_string(seed()) + ".json");
    }
    void TearDown() override { std::filesystem::remove(mFile); }
    // The temporary ofstream truncates the file and is closed at the end of this statement, so the
    // whole text is on disk before the reader opens it, and each call replaces what an earlier
    // call wrote.
    void write(const std::string& json) { std::ofstream(mFile) << json; }

    std::filesystem::path mFile;
};

TEST_F(TuningReader, TableOfGoodMissingAndWronglyTypedValues) {
    struct Case {
        const char* json;  // the value of "k" in the "chopping" section, or nothing
        Tuning::Kind kind;
        float number;      // expected after the read, starting from 7
        int integer;
        bool complains;
    };
    // Both variables start at 7 and only the one of the case's kind is bound to "k", so the other
    // must come back as 7; a refused or missing value leaves the bound one at 7 too, and
    // "complains" records whether anything reached stderr.
    const Case cases[] = {
        {"2", Tuning::Kind::Number, 2.0f, 7, false},          // an integer is a number
        {"2.5", Tuning::Kind::Number, 2.5f, 7, false},
        {"-0.25", Tuning::Kind::Number, -0.25f, 7, false},
        {"\"2\"", Tuning::Kind::Number, 7.0f, 7, true},      // a string is not
        {"true", Tuning::Kind::Number, 7.0f, 7, true},
        {nullptr, Tuning::Kind::Number, 7.0f, 7, true},      // missing: default kept
        {"30", Tuning::Kind::Integer, 7.0f, 30, false},
        {"-4", Tuning::Kind::Integer, 7.0f, -4, false},
        {"30.0", Tuning::Kind::Integer, 7.0f, 7, true},      // a real is not an integer
        {"4294967296", Tuning::Kind::Integer, 7.0f, 7, true},  // does not fit an int
        {"null", Tuning::Kind::Integer, 7.0f, 7, true},
        {nullptr, Tuning::Kind::Integer, 7.0f, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json ? c.json : "(missing)");
        // For "2.5" this writes {"minigames":[{"chopping":{"k": 2.5}}]}; a null json leaves the
        // section as {} so the key is absent.
        write(std::string(R"({"minigames":[{"chopping":{)") + (c.json ? std::string("\"k\": ") + c.json : "") + "}}]}");
        float number = 7.0f;
        int integer = 7;
        const Tuning::Key key = c.kind == Tuning::Kind::Number ? Tuning::number("k", number) : Tuning::integer("k", integer);
        testing::internal::CaptureStderr();
        // The read is expected to succeed in every row, missing and wrongly typed keys included: a
        // bad key only costs a line on stderr, while the return value reports whether the section
        // was found.
        EXPECT_TRUE(Tuning::ReadKeysFrom(mFile.string(), "chopping", {key}));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FLOAT_EQ(number, c.number);
        EXPECT_EQ(integer, c.integer);
        EXPECT_EQ(!err.empty(), c.complains) << err;
    }
}

// Four array elements, of which the third and fourth hold "chopping": the reader stops at the
// third, so k becomes 2 not 3, and each of the two elements before it prints one line.
TEST_F(TuningReader, FirstElementHoldingTheSectionCountsAndEachOneBeforeItComplains) {
    write(R"({"minigames":[{"boiling":{"k":1}}, {"fixing":{}}, {"chopping":{"k":2}}, {"chopping":{"k":3}}]})");
    float k = 0.0f;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Tuning::ReadKeysFrom(mFile.string(), "chopping", {Tuning::number("k", k)}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error loading data (chopping)\nerror loading data (chopping)\n");
    EXPECT_FLOAT_EQ(k, 2.0f);
    // The boiling reader finds its section first and says nothing.
    testing::internal::CaptureStderr();
    // The same file read for "boiling" matches element 0, so no line is printed and k is
    // overwritten with 1.
    EXPECT_TRUE(Tuning::ReadKeysFrom(mFile.string(), "boiling", {Tuning::number("k", k)}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FLOAT_EQ(k, 1.0f);
}

TEST_F(TuningReader, EachPluginPrintsItsOwnLineWhenNoElementHoldsItsSection) {
    write(R"({"minigames":[{"other":{}}]})");
    // The table pins each section's exact line, spelling included; chopping and frying print a
    // different first word from boiling, tasks and fixing.
    const std::pair<const char*, const char*> lines[] = {
        {"chopping", "error loading data (chopping)\n"},  {"frying", "error loading data (frying)\n"},
        {"boiling", "errorv loading data (boiling)\n"},   {"tasks", "errorv loading data (tasks)\n"},
        {"fixing", "errorv loading data (fixing)\n"},
    };
    for (const auto& [section, line] : lines) {
        float k = 5.0f;
        testing::internal::CaptureStderr();
        // With no element holding the section the read returns false and leaves k at its starting
        // 5.
        EXPECT_FALSE(Tuning::ReadKeysFrom(mFile.string(), section, {Tuning::number("k", k)}));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), line);
        EXPECT_FLOAT_EQ(k, 5.0f);
    }
}

TEST_F(TuningReader, BadFilesReadNothingAndSayWhy) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message is matched as a substring because the line goes on with the file name; the
    // three "no minigames array" rows cover a missing key, an object in its place and a top level
    // that is an array.
    const Case cases[] = {
        {nullptr, "Failed to open the file for loading: "},
        {"{\"minigames\": [", "Failed to parse the JSON content from: "},
        {"{\"other\": []}", "no \"minigames\" array"},
        {"{\"minigames\": {}}", "no \"minigames\" array"},
        {"[1, 2]", "no \"minigames\" array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Deleting first makes the null row read a file that does not exist; every other row
        // writes its text afresh.
        std::filesystem::remove(mFile);
        if (c.json) write(c.json);
        float k = 5.0f;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Tuning::ReadKeysFrom(mFile.string(), "chopping", {Tuning::number("k", k)}));
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.message), std::string::npos);
        EXPECT_FLOAT_EQ(k, 5.0f);
    }
    // A missing file prints both lines, as a failed open parses as nothing.
    std::filesystem::remove(mFile);
    testing::internal::CaptureStderr();
    Tuning::ReadTasksFrom(mFile.string());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Failed to open"), std::string::npos);
    EXPECT_NE(err.find("Failed to parse"), std::string::npos);
}

TEST_F(TuningReader, TasksArePairsOfFlagNames) {
    struct Case {
        const char* names;
        std::vector<unsigned long long> words;
    };
    // A task is one word made by OR-ing the flags of two consecutive string names: an unknown name
    // adds no bits, so the first row gives COOKING_BOILED alone, and the non-string 3 is skipped,
    // leaving two names and one task.
    const Case cases[] = {
        {R"("NOT_A_FLAG", "COOKING_BOILED")", {COOKING_BOILED}},
        {R"("INGREDIENTS_RICE", "COOKING_BOILED", "INGREDIENTS_VEG", "COOKING_SLICED")",
         {INGREDIENTS_RICE | COOKING_BOILED, INGREDIENTS_VEG | COOKING_SLICED}},
        {R"("INGREDIENTS_RICE", 3, "COOKING_BOILED")", {INGREDIENTS_RICE | COOKING_BOILED}},  // non-string skipped
        // Empty or odd lists are refused whole: one task from three names
        // (or none from one, a level won at once) is not what was meant.
        {"", {}},
        {R"("INGREDIENTS_BEEF", "COOKING_FRIED", "INGREDIENTS_RICE")", {}},
        {R"("INGREDIENTS_BEEF")", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        // The names become the "tasks" array, so the empty row writes "tasks":[].
        write(std::string(R"({"minigames":[{"tasks":[)") + c.names + "]}]}");
        testing::internal::CaptureStderr();
        EXPECT_EQ(Tuning::ReadTasksFrom(mFile.string()), c.words);
        const std::string err = testing::internal::GetCapturedStderr();
        // Refused lists come back empty, and the line explaining why starts with the file path.
        if (c.words.empty()) {
            EXPECT_NE(err.find(mFile.string() + ": the task list holds"), std::string::npos) << err;
        }
    }
    // "tasks" holding an object instead of an array gives an empty list; the stderr it prints is
    // captured only to be discarded.
    write(R"({"minigames":[{"tasks":{"a":1}}]})");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Tuning::ReadTasksFrom(mFile.string()).empty());
    testing::internal::GetCapturedStderr();
}

TEST_F(TuningReader, ValuesBeyondWhatTheGameServesKeepTheDefaultWithOneLine) {
    struct Case {
        const char* section;
        const char* key;
        const char* json;
        bool accepted;
    };
    // A "false" row is refused with one line and keeps the default; "other" has no range, so even
    // -1e38 is taken, and numbered keys such as fixingTime3 and glitchAlpha0 are held to the range
    // of their base name.
    const Case cases[] = {
        {"fixing", "minDistanceOverall", "1e39", false},  // beyond float: an infinity once read
        {"fixing", "minCoordinatePossibleX", "-1e39", false},
        {"fixing", "minCoordinatePossibleX", "16.5", false},  // off the screen
        {"fixing", "minCoordinatePossibleX", "4.5", true},
        {"fixing", "glitchTime", "0", false},
        {"fixing", "glitchTime", "-5", false},
        {"fixing", "qelMeterMaxTime", "0", false},
        {"fixing", "fixingTime3", "-1", false},  // numbered keys share their base's range
        {"fixing", "glitchAlpha0", "1.5", false},
        {"chopping", "TimeLimit", "0", false},
        {"chopping", "BracketIncrementSpd", "1e300", false},
        {"chopping", "BracketIncrementSpd", "50", true},  // parks the target at the track's end
        {"frying", "minibar_Width2", "0.22", true},
        {"boiling", "numOfHeat", "100000000", false},
        {"boiling", "numOfHeat", "30", true},
        {"boiling", "minibar_width", "2", true},  // the minigame narrows it itself
        {"boiling", "minibar_width", "1e39", false},
        {"other", "k", "-1e38", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "." + c.key + " = " + c.json);
        write(std::string(R"({"minigames":[{")") + c.section + R"(":{")" + c.key + "\": " + c.json + "}}]}");
        // Only numOfHeat and TimeLimit are read as integers; every other key in the table is bound
        // to the float.
        const bool integer = std::string(c.key) == "numOfHeat" || std::string(c.key) == "TimeLimit";
        float number = 7.0f;
        int whole = 7;
        const Tuning::Key key = integer ? Tuning::integer(c.key, whole) : Tuning::number(c.key, number);
        // The same file is read twice with the same key: a refused value prints its line on the
        // first read only, and the second read must be silent whether or not the value was
        // accepted.
        for (int read = 0; read < 2; ++read) {
            testing::internal::CaptureStderr();
            EXPECT_TRUE(Tuning::ReadKeysFrom(mFile.string(), c.section, {key}));
            const std::string err = testing::internal::GetCapturedStderr();
            if (c.accepted || read == 1) {
                EXPECT_EQ(err, "");  // said once, not on every read
            } else {
                // For fixing.glitchTime = 0 the line must hold "<path>: tuning "fixing.glitchTime"
                // = " and name the kept default, here 7.
                EXPECT_NE(err.find(mFile.string() + ": tuning \"" + c.section + "." + c.key + "\" = "),
                          std::string::npos) << err;
                EXPECT_NE(err.find("the default 7 is used"), std::string::npos) << err;
            }
        }
        if (c.accepted) {
            // No accepted value in the table is 7, so an accepted read always moves one of the two
            // variables away from its default.
            EXPECT_TRUE(number != 7.0f || whole != 7);
        } else {
            EXPECT_EQ(number, 7.0f);
            EXPECT_EQ(whole, 7);
        }
    }
}

TEST_F(TuningReader, AByteOrderMarkIsAccepted) {
    // The three leading bytes are the UTF-8 byte order mark; the reader is expected to skip them
    // and parse the rest.
    write("\xEF\xBB\xBF{\"minigames\":[{\"frying\":{\"k\":4}}]}");
    float k = 0.0f;
    EXPECT_TRUE(Tuning::ReadKeysFrom(mFile.string(), "frying", {Tuning::number("k", k)}));
    EXPECT_FLOAT_EQ(k, 4.0f);
}

}  // namespace

namespace {

// The game's own tuning files carry every key each reader asks for, with
// its kind, so no reader falls back on a default.
TEST(ShippedTuningFiles, HoldEveryKeyWithItsKind) {
    using Tuning::integer;
    using Tuning::number;
    // f and i are shared by every key, so each read just overwrites them; the check after the
    // boiling read relies on minibar_width being the last number key in that list.
    float f = 0.0f;
    int i = 0;
    const std::vector<Tuning::Key> chopping{
        number("BracketIncrementSpd", f), number("BracketDecrementSpd", f), number("BarMoveTimeMin", f),
        number("BarMoveTimeMax", f),      number("BarStopTimeMin", f),      number("BarStopTimeMax", f),
        number("SliderIncrementSpd", f),  number("SliderDecrementSpd", f),  integer("timeTextX", i),
        integer("timeTextY", i),          integer("TimeLimit", i),          integer("SuccessTimerLimit", i),
        number("ProgressIncrementSpd", f), number("ProgressDecrementSpd", f)};
    const std::vector<Tuning::Key> boiling{
        number("SliderDecrementSpd", f), number("SliderIncrementSpd", f), number("minibar_width", f),
        integer("timeTextX", i),         integer("timeTextY", i),         integer("HeatLvlTxtX", i),
        integer("HeatLvlTxtY", i),       integer("TimeLimit", i),         integer("SuccessTimerLimit", i),
        integer("numOfHeat", i)};
    const std::vector<Tuning::Key> frying{
        number("SliderIncrementSpd", f), number("SliderDecrementSpd", f), number("minibar_originalWidth", f),
        number("minibar_Width2", f),     number("minibar_Width3", f),     integer("timeTextX", i),
        integer("timeTextY", i),         integer("TimeLimit", i),         integer("SuccessTimerLimit", i)};
    std::vector<Tuning::Key> fixing{number("qelMeterMaxTime", f)};
    // Levels 1 to 5 each have a max count, a min count and a time, and glitchAlpha runs from 0 to
    // 5, so fixing asks for 32 keys in all.
    for (int l = 1; l <= 5; ++l) {
        fixing.push_back(integer("fixingMaxNum" + std::to_string(l), i));
        fixing.push_back(integer("fixingMinNum" + std::to_string(l), i));
        fixing.push_back(number("fixingTime" + std::to_string(l), f));
    }
    for (int l = 0; l <= 5; ++l) fixing.push_back(number("glitchAlpha" + std::to_string(l), f));
    for (const char* k : {"glitchTime", "minCoordinatePossibleX", "minCoordinatePossibleY", "maxCoordinatePossibleX",
                          "maxCoordinatePossibleY", "minDistanceOverall", "minDistanceX", "SuccessTimerLimit",
                          "glitchSoundMin", "glitchSoundMax"}) {
        fixing.push_back(number(k, f));
    }
    // Each shipped scene file must serve all four sections; a missing key, a wrong kind or a
    // refused value would print a line and fail the empty-stderr check at the end.
    for (const char* scene : {"tutorial", "level1", "level2"}) {
        SCOPED_TRACE(scene);
        const std::string path = std::string(OMBRELUNE_SOURCE_DIR) + "/resources/file/minigames/" + scene + ".json";
        testing::internal::CaptureStderr();
        EXPECT_TRUE(Tuning::ReadKeysFrom(path, "chopping", chopping));
        EXPECT_TRUE(Tuning::ReadKeysFrom(path, "boiling", boiling));
        EXPECT_LT(f, 0.25f);  // minibar_width leaves room for three zones
        EXPECT_TRUE(Tuning::ReadKeysFrom(path, "frying", frying));
        EXPECT_TRUE(Tuning::ReadKeysFrom(path, "fixing", fixing));
        // At least three tasks, each a pair of flag names, must come out of each scene.
        EXPECT_GE(Tuning::ReadTasksFrom(path).size(), 3u);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

}  // namespace
