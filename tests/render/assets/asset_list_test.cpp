/*
 * Checks AssetList. parse reads a JSON list of keyed path entries into the per-kind tables of
 * AssetPaths, and scanFolders fills the same tables from fixed folders under the working
 * directory. stderrOf catches what is printed while a lambda runs, so the tests can count error
 * lines. A list that cannot be read returns false and leaves the tables as they were, while bad
 * members or entries are reported and skipped and parsing goes on.
 */
#include <gtest/gtest.h>

#include <string>

#include "asset_test_support.h"
#include "render/assets/asset_list.h"

namespace {

using assettest::stderrOf;
using AssetListTest = assettest::QuietLogTest;

bool parseText(const std::string& text, AssetPaths& paths) {
    return AssetList::parse(text.data(), text.size(), "list.json", paths);
}

TEST_F(AssetListTest, FillsOneTablePerKindAndTheLaterEntryOfAKeyWins) {
    AssetPaths paths;
    const std::string text = R"({
        "texture": [{"key": "bg", "path": "resources\\assets\\art\\old.png"},
                    {"key": "bg", "path": "resources\\assets\\art\\bg.png"}],
        "shader": [{"key": "shadervert", "path": "resources/shaders/shader.vert"}],
        "font": [{"key": "AsepriteFont", "path": "resources/fonts/asepritefont.ttf"}],
        "sound": [{"key": "theme", "path": "music/theme_bgm.wav", "loop": true},
                  {"key": "click", "path": "sfx/click.wav", "loop": "yes"},
                  {"key": "beep", "path": "sfx/beep.wav"}],
        "mesh": [{"key": "quad", "path": "resources/file/data/quad.json"}],
        "script": [{"key": "plug", "path": "resources/scripts/pl\u00fcg.so"}],
        "other": [{"key": "x", "path": "y"}]})";
    ASSERT_TRUE(parseText(text, paths));
    // The later bg entry replaces the first one, and its backslashes come out as slashes.
    EXPECT_EQ(paths.texture, (AssetPathTable{{"bg", "resources/assets/art/bg.png"}}));
    EXPECT_EQ(paths.shader.at("shadervert"), "resources/shaders/shader.vert");
    EXPECT_EQ(paths.font.at("AsepriteFont"), "resources/fonts/asepritefont.ttf");
    // All three sounds get a path whatever their loop member holds; only theme, with loop true,
    // reaches soundLoop below.
    EXPECT_EQ(paths.sound.size(), 3u);
    EXPECT_EQ(paths.mesh.at("quad"), "resources/file/data/quad.json");
    // UTF-8 text stays as it is, byte for byte.
    EXPECT_EQ(paths.script.at("plug"), "resources/scripts/pl\xC3\xBCg.so");
    // Only boolean loop members are taken.
    EXPECT_EQ(paths.soundLoop, (AssetFlagTable{{"theme", true}}));
}

TEST_F(AssetListTest, MalformedMembersAndEntriesAreReportedAndSkipped) {
    AssetPaths paths;
    const std::string text = R"({
        "texture": {"key": "bg", "path": "bg.png"},
        "font": [{"key": "ok", "path": "ok.ttf"}, {"key": "nopath"}, {"path": "nokey.ttf"},
                 {"key": 3, "path": "x.ttf"}, "text", null, {"key": "p", "path": ["x"]}],
        "mesh": 5})";
    const std::string errors = stderrOf([&] { EXPECT_TRUE(parseText(text, paths)); });
    // There are eight lines: texture not an array and mesh not an array, plus, in font, the
    // entries with no path, no key, a numeric key, a string, a null and an array path. parse still
    // returns true.
    EXPECT_EQ(assettest::countLines(errors), 8) << errors;
    EXPECT_TRUE(paths.texture.empty());
    EXPECT_EQ(paths.font, (AssetPathTable{{"ok", "ok.ttf"}}));
    EXPECT_TRUE(paths.mesh.empty());
}

TEST_F(AssetListTest, UnreadableListsChangeNothing) {
    // Each text fails as a whole: truncated, an array root, a string root, trailing text, or
    // nothing at all.
    const char* const bad[] = {
        R"({"texture": [{"key": "bg", "path": "bg.png"})",  // truncated
        R"([{"texture": []}])",                            // root is not an object
        "\"texture\"",
        "{\"texture\": [{\"key\": \"a\", \"path\": \"b\"}]} trailing",
        "",
    };
    for (const char* text : bad) {
        AssetPaths paths;
        // A key set before parsing shows that a failed parse writes nothing into the tables.
        paths.texture["kept"] = "kept.png";
        const std::string errors = stderrOf([&] { EXPECT_FALSE(parseText(text, paths)); });
        EXPECT_NE(errors.find("Invalid .json format in reading Asset Manager"), std::string::npos) << text;
        EXPECT_EQ(paths.texture, (AssetPathTable{{"kept", "kept.png"}})) << text;
    }
    // The message also reaches the game log, not just stderr.
    EXPECT_NE(log.text().find("Invalid .json format in reading Asset Manager"), std::string::npos);
}

TEST_F(AssetListTest, FolderScanKeysEachFolderByItsRule) {
    assettest::WorkingDir dir;
    // The files are empty; only their names and places count.
    dir.write("resources/assets/art/bg.png", "");
    dir.write("resources/assets/art/tiles.v2.png", "");
    dir.write("resources/assets/art/ui/inner.png", "");
    dir.write("resources/assets/sound/theme_bgm.wav", "");
    dir.write("resources/fonts/VT323.ttf", "");
    dir.write("resources/shaders/shader.vert", "");
    dir.write("resources/shaders/shader.frag", "");
    dir.write("resources/file/data/quad.json", "");
    dir.write("resources/scripts/qelgauge.so", "");
    AssetPaths paths;
    AssetList::scanFolders(paths);
    // Texture keys drop only the last extension, so tiles.v2.png becomes tiles.v2. The subfolder
    // ui is entered as a path of its own, and inner.png inside it gets no key.
    EXPECT_EQ(paths.texture, (AssetPathTable{{"bg", "resources/assets/art/bg.png"},
                                             {"tiles.v2", "resources/assets/art/tiles.v2.png"},
                                             {"ui", "resources/assets/art/ui"}}));
    EXPECT_EQ(paths.sound, (AssetPathTable{{"theme_bgm", "resources/assets/sound/theme_bgm.wav"}}));
    EXPECT_EQ(paths.font, (AssetPathTable{{"VT323", "resources/fonts/VT323.ttf"}}));
    // Shader keys join the stem and the extension without the dot, so the vert and frag files of
    // one name get different keys.
    EXPECT_EQ(paths.shader, (AssetPathTable{{"shaderfrag", "resources/shaders/shader.frag"},
                                            {"shadervert", "resources/shaders/shader.vert"}}));
    EXPECT_EQ(paths.mesh, (AssetPathTable{{"quad", "resources/file/data/quad.json"}}));
    // Script keys keep the full file name with its extension.
    EXPECT_EQ(paths.script, (AssetPathTable{{"qelgauge.so", "resources/scripts/qelgauge.so"}}));
}

TEST_F(AssetListTest, FolderScanSkipsMissingFoldersWithOneLineEach) {
    assettest::WorkingDir dir;
    dir.write("resources/fonts/VT323.ttf", "");
    AssetPaths paths;
    const std::string errors = stderrOf([&] { AssetList::scanFolders(paths); });
    // Only fonts exists, so the art, sound, shaders, data and scripts folders each give one line,
    // five in all.
    EXPECT_EQ(assettest::countLines(errors), 5) << errors;
    EXPECT_NE(errors.find("resources/assets/art"), std::string::npos);
    EXPECT_EQ(paths.font.size(), 1u);
}

}  // namespace
