/*
 * Tests writeVolumeBack, which rewrites a JSON file with its top-level defaultVol set to a new
 * value. It also tests removeVolumeWriteBackLeftover, which deletes a stale temporary. Output is
 * compact with key order kept, and failures print one stderr line and leave files untouched. Links
 * are written through, the target's permissions are kept, and no ".tmp" sibling remains.
 */
#include <gtest/gtest.h>

#include "core/config/volume_write_back.h"
#include "support/temp_dir.h"

namespace {

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

TEST(VolumeWriteBack, RewritesCompactlyKeepingOrder) {
    struct Case {
        const char* before;
        float volume;
        const char* after;
    };
    // Without a defaultVol the member is not added, and a non-object top level is only compacted.
    // Both still return true.
    const Case cases[] = {
        {"{\n  \"width\": 1920,\n  \"defaultVol\": 0.5,\n  \"fps\": 60\n}\n", 0.25f,
         R"({"width":1920,"defaultVol":0.25,"fps":60})"},
        {"{\n  \"zeta\": 1,\n  \"alpha\": [1, 2]\n}", 0.25f, R"({"zeta":1,"alpha":[1,2]})"},  // no defaultVol
        {"[1,\n 2]", 0.25f, "[1,2]"},                                                         // not an object
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeFile(dir / "config.json", c.before);
        EXPECT_TRUE(writeVolumeBack((dir / "config.json").string(), c.volume));
        EXPECT_EQ(readFile(dir / "config.json"), c.after);
        EXPECT_FALSE(std::filesystem::exists(dir / "config.json.tmp"));
    }
}

// Parse and open failures each return false with their own message. The broken file keeps its
// bytes, and nothing is created at the missing path.
TEST(VolumeWriteBack, FailuresLeaveTheFileUntouched) {
    TempDir dir;
    const std::string broken = "{\"defaultVol\": 0.5,";
    writeFile(dir / "config.json", broken);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeVolumeBack((dir / "config.json").string(), 1.0f));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to parse JSON.\n");
    EXPECT_EQ(readFile(dir / "config.json"), broken);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeVolumeBack((dir / "missing.json").string(), 1.0f));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to open input file.\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.json"));
}

// The link and its target sit in different folders. The link must stay a link, and the target gets
// the new text while keeping its owner read-write plus group read mode.
TEST(VolumeWriteBack, WritesThroughALinkAndKeepsTheFileMode) {
    namespace fs = std::filesystem;
    TempDir dir;
    writeFile(dir / "real/config.json", R"({"width":1920,"defaultVol":0.5})");
    fs::permissions(dir / "real/config.json", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                    fs::perm_options::replace);
    fs::create_directories(dir / "run");
    fs::create_symlink(dir / "real/config.json", dir / "run/config.json");

    EXPECT_TRUE(writeVolumeBack((dir / "run/config.json").string(), 0.25f));
    EXPECT_TRUE(fs::is_symlink(dir / "run/config.json"));
    EXPECT_EQ(readFile(dir / "real/config.json"), R"({"width":1920,"defaultVol":0.25})");
    EXPECT_EQ(fs::status(dir / "real/config.json").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_FALSE(fs::exists(dir / "run/config.json.tmp"));
    EXPECT_FALSE(fs::exists(dir / "real/config.json.tmp"));
}

TEST(VolumeWriteBack, DeepNestingAByteOrderMarkAndANestedVolume) {
    TempDir dir;
    // A million nested arrays: read and written back without recursion.
    const std::size_t depth = 1000000;
    const std::string nested = std::string(depth, '[') + std::string(depth, ']');
    writeFile(dir / "config.json", "{\"notes\": " + nested + ",\n \"defaultVol\": 0.5}");
    EXPECT_TRUE(writeVolumeBack((dir / "config.json").string(), 0.75f));
    EXPECT_EQ(readFile(dir / "config.json"), R"({"notes":)" + nested + R"(,"defaultVol":0.75})");

    // Only the top-level member is replaced, whatever its kind; a member of
    // that name further down is left alone.
    writeFile(dir / "config.json", "\xEF\xBB\xBF" R"({"a":{"defaultVol":1},"defaultVol":[{"x":[1]},2],"b":3})");
    EXPECT_TRUE(writeVolumeBack((dir / "config.json").string(), 0.5f));
    EXPECT_EQ(readFile(dir / "config.json"), R"({"a":{"defaultVol":1},"defaultVol":0.5,"b":3})");
}

// For the link, the stale ".tmp" sits beside the target in real/, and removal must find it there.
// The JSON files themselves stay unchanged.
TEST(VolumeWriteBack, LeftoverTemporaryFileIsRemoved) {
    namespace fs = std::filesystem;
    TempDir dir;
    writeFile(dir / "config.json", "{}");
    writeFile(dir / "config.json.tmp", "{\"half");
    writeFile(dir / "real/linked.json", "{}");
    writeFile(dir / "real/linked.json.tmp", "{\"half");
    fs::create_symlink(dir / "real/linked.json", dir / "linked.json");
    removeVolumeWriteBackLeftover((dir / "config.json").string());
    removeVolumeWriteBackLeftover((dir / "linked.json").string());
    EXPECT_FALSE(fs::exists(dir / "config.json.tmp"));
    EXPECT_FALSE(fs::exists(dir / "real/linked.json.tmp"));
    EXPECT_EQ(readFile(dir / "config.json"), "{}");
    EXPECT_EQ(readFile(dir / "real/linked.json"), "{}");
}

}  // namespace
