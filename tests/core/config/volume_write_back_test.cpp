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

}  // namespace
