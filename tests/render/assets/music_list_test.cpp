/*
 * MusicList maps a list path to its BGM save path, writes a key-to-path table with loop flags, and
 * reads it back. savePathFor puts a "bgm" folder before the file name, using the path's own
 * separator, and adds "_bgm" before a .json extension. write orders entries by key and writes
 * false for keys without a flag. read skips bad entries and leaves the tables untouched when a
 * file cannot be used, reporting it on one stderr line.
 */
#include <gtest/gtest.h>

#include <string>

#include "asset_test_support.h"
#include "render/assets/music_list.h"

namespace {

using assettest::stderrOf;

TEST(MusicListTest, SavePathGetsABgmFolderAndSuffix) {
    EXPECT_EQ(MusicList::savePathFor("resources\\file\\list.json"), "resources\\file\\bgm\\list_bgm.json");
    EXPECT_EQ(MusicList::savePathFor("resources/file/list.json"), "resources/file/bgm/list_bgm.json");
    // With no separator, no folder is added, only the suffix.
    EXPECT_EQ(MusicList::savePathFor("list.json"), "list_bgm.json");
    // A non-.json extension gets the folder but no suffix.
    EXPECT_EQ(MusicList::savePathFor("music/list.txt"), "music/bgm/list.txt");
    // Only the last separator splits folder from file, so the ".json" in the folder name is left
    // alone.
    EXPECT_EQ(MusicList::savePathFor("a.json/b.json"), "a.json/bgm/b_bgm.json");
}

TEST(MusicListTest, WriteThenReadKeepsPathsAndLoopFlags) {
    assettest::WorkingDir dir;
    // The empty file creates the bgm folder; the last test shows write does not create folders
    // that do not exist.
    dir.write("file/bgm/.keep", "");
    const AssetPathTable paths{{"menu", "music/menu_bgm.wav"}, {"level", "music/level_bgm.wav"}};
    const AssetFlagTable loops{{"menu", true}};
    ASSERT_TRUE(MusicList::write(MusicList::savePathFor("file/list.json"), paths, loops));
    const std::string text = testsupport::readFile(dir.path() / "file/bgm/list_bgm.json");
    EXPECT_LT(text.find("\"level\""), text.find("\"menu\""));
    EXPECT_NE(text.find("\"loop\": false"), std::string::npos);

    AssetPathTable readPaths;
    AssetFlagTable readLoops;
    ASSERT_TRUE(MusicList::read("file/bgm/list_bgm.json", readPaths, readLoops));
    EXPECT_EQ(readPaths, paths);
    EXPECT_EQ(readLoops, (AssetFlagTable{{"level", false}, {"menu", true}}));
}

TEST(MusicListTest, ReadTakesOnlyTheLiteralTrueAndSkipsBadEntries) {
    assettest::WorkingDir dir;
    dir.write("m.json", R"({"bgms": [{"key": "a", "path": "a.wav"}, {"key": "b", "path": "b.wav", "loop": 1},
        {"key": "c", "path": "c.wav", "loop": true}, {"key": "d"}, {"path": "e.wav"}, 7]})");
    AssetPathTable paths;
    AssetFlagTable loops;
    const std::string errors = stderrOf([&] { MusicList::read("m.json", paths, loops); });
    // One line per skipped entry: the one without a path, the one without a key and the bare 7.
    // "loop": 1 keeps its entry but counts as false.
    EXPECT_EQ(assettest::countLines(errors), 3) << errors;
    EXPECT_EQ(paths.size(), 3u);
    EXPECT_EQ(loops, (AssetFlagTable{{"a", false}, {"b", false}, {"c", true}}));
}

TEST(MusicListTest, UnreadableListsChangeNothingAndSay) {
    assettest::WorkingDir dir;
    dir.write("truncated.json", R"({"bgms": [{"key": "a")");
    dir.write("object.json", R"({"bgms": {"key": "a", "path": "a.wav"}})");
    dir.write("array.json", R"([{"key": "a", "path": "a.wav"}])");
    for (const char* file : {"missing.json", "truncated.json", "object.json", "array.json"}) {
        AssetPathTable paths{{"kept", "kept.wav"}};
        AssetFlagTable loops;
        const std::string errors = stderrOf([&] { EXPECT_FALSE(MusicList::read(file, paths, loops)); });
        EXPECT_EQ(assettest::countLines(errors), 1) << file;
        EXPECT_NE(errors.find(file), std::string::npos) << errors;
        EXPECT_EQ(paths.size(), 1u);
        EXPECT_TRUE(loops.empty());
    }
    const std::string errors =
        stderrOf([&] { EXPECT_FALSE(MusicList::write("no/such/folder/x.json", AssetPathTable{}, AssetFlagTable{})); });
    EXPECT_NE(errors.find("Failed to open the file for saving"), std::string::npos);
}

}  // namespace
