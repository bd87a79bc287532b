/*
 * Checks how configurationFile loads a JSON object. Each test writes text through load, then
 * asserts on the fields, the returned code and stderr. The cases pin which JSON kinds each field
 * accepts, the derived cellSize and aspectRatio, and that failures return 0 and keep the defaults.
 * They also check that deep nesting parses without recursion and what saveFile writes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/config/configuration_file.h"
#include "support/temp_dir.h"

namespace {

using testsupport::TempDir;
using testsupport::writeFile;

// Writes text as config.json in a fresh TempDir and loads it into a default configurationFile. The
// load result is stored through result only when a pointer is given.
configurationFile load(const std::string& text, int* result = nullptr) {
    TempDir dir;
    writeFile(dir / "config.json", text);
    configurationFile cfg;
    int r = cfg.loadFile(cfg, (dir / "config.json").string());
    if (result) *result = r;
    return cfg;
}

// The expected cellSize of 120 equals both 1920/16 and 1080/9, and aspectRatio is width over
// height. The unknown "other" key is ignored, and the load still returns 1.
TEST(ConfigurationFile, ReadsTheKeysAndDerivesCellSizeAndAspect) {
    int result = 0;
    configurationFile cfg = load(R"({"width":1920,"height":1080,"cellWidth":16,"cellHeight":9,
        "defaultVol":0.5,"fps":60,"customCursor":"a/b.png","customCursorX":3,"customCursorY":4,"other":1})",
                                 &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(cfg.width, 1920);
    EXPECT_EQ(cfg.height, 1080);
    EXPECT_FLOAT_EQ(cfg.cellWidth, 16.0f);
    EXPECT_FLOAT_EQ(cfg.cellHeight, 9.0f);
    EXPECT_FLOAT_EQ(cfg.cellSize, 120.0f);
    EXPECT_FLOAT_EQ(cfg.aspectRatio, 1920.0f / 1080.0f);
    EXPECT_FLOAT_EQ(cfg.defaultVol, 0.5f);
    EXPECT_EQ(cfg.fps, 60);
    EXPECT_EQ(cfg.customCursor, "a/b.png");
    EXPECT_EQ(cfg.customCursorX, 3);
    EXPECT_EQ(cfg.customCursorY, 4);
}

TEST(ConfigurationFile, KindRules) {
    struct Case {
        const char* json;
        int width;
        float cellWidth;
        float defaultVol;
        int fps;
    };
    // Each row gives width, cellWidth, defaultVol and fps after loading. A value of the wrong kind
    // or range leaves its field at 0, while the other keys still load. -3.4028234e38 lies inside
    // the float range and is kept, unlike 1e39.
    const Case cases[] = {
        {R"({"width":1920.0,"cellWidth":16})", 0, 16.0f, 0.0f, 0},     // int field rejects a fraction
        {R"({"width":1920,"cellWidth":16.5})", 1920, 16.5f, 0.0f, 0},  // float field takes a double
        {R"({"defaultVol":1e39})", 0, 0.0f, 0.0f, 0},                  // beyond the float range
        {R"({"defaultVol":-3.4028234e38})", 0, 0.0f, -3.4028234e38f, 0},
        {R"({"fps":"60","width":true})", 0, 0.0f, 0.0f, 0},           // wrong kinds skipped
        {R"({"fps":3000000000})", 0, 0.0f, 0.0f, 0},                   // does not fit an int
        {R"({"fps":1e2})", 0, 0.0f, 0.0f, 0},                          // exponent form is not an int
    };
    for (const Case& c : cases) {
        configurationFile cfg = load(c.json);
        EXPECT_EQ(cfg.width, c.width) << c.json;
        EXPECT_FLOAT_EQ(cfg.cellWidth, c.cellWidth) << c.json;
        EXPECT_FLOAT_EQ(cfg.defaultVol, c.defaultVol) << c.json;
        EXPECT_EQ(cfg.fps, c.fps) << c.json;
    }
}

// Every case leaves cellWidth or height at 0, yet cellSize and aspectRatio must still come out
// finite rather than infinite or NaN.
TEST(ConfigurationFile, ZeroDivisorsKeepDerivedValuesFinite) {
    for (const char* json : {R"({"width":1920.0})", R"({"width":1920})", R"({"cellWidth":0,"height":0})"}) {
        configurationFile cfg = load(json);
        EXPECT_TRUE(std::isfinite(cfg.cellSize)) << json;
        EXPECT_TRUE(std::isfinite(cfg.aspectRatio)) << json;
    }
}

// A non-object top level fails with no message, while malformed or trailing text prints the parse
// message. Each returns 0 and keeps width at 0. A missing file prints its path on one line.
TEST(ConfigurationFile, FailuresKeepTheDefaults) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"[1,2,3]", ""},
        {R"({"width":1920)", "Failed to parse the JSON content from: "},
        {"{} trailing", "Failed to parse the JSON content from: "},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        int result = -1;
        configurationFile cfg = load(c.json, &result);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, 0) << c.json;
        EXPECT_EQ(cfg.width, 0) << c.json;
        if (*c.message) {
            EXPECT_NE(err.find(c.message), std::string::npos) << err;
        } else {
            EXPECT_EQ(err, "");
        }
    }
    configurationFile cfg;
    testing::internal::CaptureStderr();
    EXPECT_EQ(cfg.loadFile(cfg, "/nonexistent/config.json"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Failed to open the file for loading: /nonexistent/config.json\n");
}

TEST(ConfigurationFile, AcceptsAByteOrderMarkAndDeepNestingWithoutRecursion) {
    configurationFile bom = load("\xEF\xBB\xBF" R"({"width":1280,"height":720})");
    EXPECT_EQ(bom.width, 1280);
    EXPECT_EQ(bom.height, 720);

    // A member nested a million levels deep: the parse must not recurse.
    const std::size_t depth = 1000000;
    int result = 0;
    // The deep array sits between two known keys, so reading fps after it shows the parse resumes
    // past the nesting.
    configurationFile deep = load(R"({"width":1280,"notes":)" + std::string(depth, '[') + std::string(depth, ']') +
                                      R"(,"fps":30})",
                                  &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(deep.width, 1280);
    EXPECT_EQ(deep.fps, 30);

    // A document that is nothing but nesting is refused like any other
    // non-object, without a crash.
    configurationFile nested = load(std::string(depth, '[') + std::string(depth, ']'), &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(nested.width, 0);
}

// The saved text holds only width and height, indented four spaces with no final newline.
// Reloading over the same object restores width but leaves fps at 30, since absent keys do not
// reset fields.
TEST(ConfigurationFile, SaveWritesOnlyTheSizeAndReloadKeepsTheRest) {
    TempDir dir;
    configurationFile cfg = load(R"({"width":800,"height":600,"fps":30,"cellWidth":8})");
    cfg.saveFile(cfg, (dir / "saved.json").string());
    EXPECT_EQ(testsupport::readFile(dir / "saved.json"), "{\n    \"width\": 800,\n    \"height\": 600\n}");
    cfg.width = 1;
    cfg.loadFile(cfg, (dir / "saved.json").string());
    EXPECT_EQ(cfg.width, 800);
    EXPECT_EQ(cfg.fps, 30);
}

}  // namespace
