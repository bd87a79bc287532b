// The asset manager's tables, loaders and clearing, without a window: the
// texture loader then reports every image as unloadable (name 0), which is
// enough to follow which keys it visits.
#include <dlfcn.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../sound/openal/audio_test_support.h"
#include "asset_test_support.h"
#include "gameplay/scripting/scripting_system.h"
#include "render/assets/asset_manager_system.h"
#include "render/sound/openal/audio_sound.h"
#include "render/sound/sound_system.h"
#include "render/text/font_system.h"
#include "support/wav_writer.h"

namespace {

using assettest::stderrOf;

// Two triangles of twelve numbers each, read as three vertices of x, y, u, v, so a loaded quad has
// 2 × 3 = 6 vertices with corners at ±0.5.
const std::string kQuad = R"({"triNum": [[-0.5, -0.5, 0, 1, 0.5, -0.5, 1, 1, 0.5, 0.5, 1, 0],
                                         [-0.5, -0.5, 0, 1, 0.5, 0.5, 1, 0, -0.5, 0.5, 0, 0]]})";

// Each test gets a fresh temporary working directory, a sound system built with the silent-only
// option and the fake clock, and a manager bound to that sound system. The log capture comes from
// the base class.
class AssetManagerTest : public assettest::QuietLogTest {
protected:
    void SetUp() override {
        Audio::AudioOptions options;
        options.silentOnly = true;
        options.clock = audiotest::FakeClock::read;
        sound = std::make_unique<BaseSoundSystem>(options);
        // The manager takes the sound system by reference; sound is declared before manager, so it
        // is destroyed after it.
        manager = std::make_unique<AssetManager>(*sound);
    }

    void TearDown() override {
        // Clear goes first so the manager releases its tables and loaded modules. The scripting
        // system is reached through getInstance, so its table outlives this fixture and would
        // carry entries into the next test.
        manager->Clear();
        // Modules that failed to load stay as empty entries; drop them.
        ScriptingSystem::getInstance().unloadAll();
    }

    assettest::WorkingDir dir;
    std::unique_ptr<BaseSoundSystem> sound;
    std::unique_ptr<AssetManager> manager;
};

// One blank scans the resource folders and keys each file by its stem, so
// resources/file/data/quad.json becomes mesh "quad". Two blanks or an empty string are opened as
// list files instead; they fail and are reported on stderr and in the log.
TEST_F(AssetManagerTest, OneBlankScansTheFoldersAnyOtherPathIsAnAssetList) {
    dir.write("resources/file/data/quad.json", kQuad);
    manager->Init(" ");
    ASSERT_EQ(manager->mPaths.mesh.count("quad"), 1u);
    ASSERT_TRUE(manager->mMeshList["quad"]);
    EXPECT_EQ(manager->mMeshList["quad"]->mVertices.size(), 6u);

    for (const std::string path : {"  ", ""}) {
        manager->Clear();
        // Seeded after Clear and before Init, so this key can only be reached through the loaders
        // that Init still runs after the failed list read.
        manager->mPaths.texture["left"] = "left.png";
        const std::string errors = stderrOf([&] { manager->Init(path); });
        EXPECT_NE(errors.find("Unable to load .json asset file"), std::string::npos) << "'" << path << "'";
        EXPECT_TRUE(manager->mPaths.mesh.empty());
        // The loaders still ran over what the tables held.
        EXPECT_EQ(manager->mTextureList.count("left"), 1u) << "'" << path << "'";
    }
    EXPECT_NE(log.text().find("Unable to load .json asset file"), std::string::npos);
}

// Four cases. A .png is tried and, with no window, stored as 0. A .jpg is rejected on stderr and
// in the log and gets no key. A path with no dot is tried like a .png. A key already in the
// texture list is skipped even though its path changed, so its name 7 stays.
TEST_F(AssetManagerTest, TextureLoaderChecksTheExtensionAndSkipsLoadedKeys) {
    manager->mPaths.texture = {{"bg", "art/bg.png"},
                               {"photo", "art/photo.jpg"},
                               {"ui", "resources/assets/art/ui"},
                               {"kept", "art/changed.png"}};
    manager->mTextureList["kept"] = 7;
    const std::string errors = stderrOf([&] { manager->LoadTextures(); });
    EXPECT_NE(errors.find("Failed to load art asset - 'Wrong art file format (must be .png)'"), std::string::npos);
    EXPECT_NE(log.text().find("FAILED TO LOAD ART ASSET - Wrong art file format has to be .png"), std::string::npos);
    EXPECT_NE(log.text().find("kept texture has been loaded already"), std::string::npos);
    // A failed image keeps its key with name 0; a path without a dot is tried.
    EXPECT_EQ(manager->mTextureList, (std::map<std::string, unsigned>{{"bg", 0}, {"kept", 7}, {"ui", 0}}));
}

// The list mixes a backslash path, explicit loop flags, an absent flag, a file that is not WAV
// data, a path with no dot and an .mp3. Each must end as a sound, a report, or nothing.
TEST_F(AssetManagerTest, SoundsStreamByPathAndLoopByTheirListFlag) {
    std::filesystem::create_directories(dir.path() / "music");
    std::filesystem::create_directories(dir.path() / "sfx");
    testsupport::writeToneWav(dir.path() / "music/theme_bgm.wav", 0.2);
    testsupport::writeToneWav(dir.path() / "sfx/click.wav", 0.05);
    dir.write("sfx/broken.wav", "RIFF....this is not a wave file");
    dir.write("list.json", R"({"sound": [
        {"key": "theme", "path": "music\\theme_bgm.wav", "loop": true},
        {"key": "click", "path": "sfx/click.wav", "loop": false},
        {"key": "broken", "path": "sfx/broken.wav"},
        {"key": "nodot", "path": "sfx/click"},
        {"key": "mp3", "path": "sfx/click.mp3"}]})");
    const std::string errors = stderrOf([&] { manager->Init("list.json"); });

    ASSERT_TRUE(sound->mSounds["theme"]) << errors << log.text();
    // theme_bgm.wav under music opens as a stream and click.wav under sfx opens as a sample; the
    // loop mode follows each entry's "loop" flag.
    EXPECT_EQ(sound->mSounds["theme"]->getMode(), unsigned(Audio::ModeStream | Audio::ModeLoopNormal));
    ASSERT_TRUE(sound->mSounds["click"]);
    EXPECT_EQ(sound->mSounds["click"]->getMode(), unsigned(Audio::ModeSample | Audio::ModeLoopOff));
    // Not a WAV: reported, and the key holds no sound.
    EXPECT_NE(errors.find("sfx/broken.wav"), std::string::npos);
    EXPECT_FALSE(sound->mSounds["broken"]);
    // No dot: left alone silently; a wrong extension is reported.
    EXPECT_EQ(sound->mSounds.count("nodot"), 0u);
    // The trailing space keeps this search from matching "sfx/click.wav" or "sfx/click.mp3", so it
    // can only find a message about the dotless path itself.
    EXPECT_EQ(errors.find("sfx/click "), std::string::npos);
    EXPECT_NE(errors.find("Failed to load sound - sfx/click.mp3 ('Wrong sound file format (must be .wav))'"),
              std::string::npos);
    EXPECT_EQ(sound->mSounds.count("mp3"), 0u);
}

// Mesh keys are visited in map order a, b, c, and a failure stops the run. First b cannot be
// opened, so c is not read; then b is truncated JSON; finally b parses and c loads. Key a is
// skipped each time as already loaded.
TEST_F(AssetManagerTest, AnUnreadableMeshEndsTheRunAndLaterKeysWaitForTheNext) {
    dir.write("a.json", kQuad);
    dir.write("c.json", kQuad);
    manager->mPaths.mesh = {{"a", "a.json"}, {"b", "b.json"}, {"c", "c.json"}};
    std::string errors = stderrOf([&] { manager->LoadMeshes(); });
    EXPECT_NE(errors.find("Failed to open the file for loading: b.json"), std::string::npos);
    EXPECT_EQ(manager->mMeshList.count("a"), 1u);
    EXPECT_EQ(manager->mMeshList.count("b"), 0u);
    EXPECT_EQ(manager->mMeshList.count("c"), 0u);

    dir.write("b.json", R"({"triNum": [[0, 0, 0, 0, 1, 0)");
    errors = stderrOf([&] { manager->LoadMeshes(); });
    EXPECT_NE(errors.find("Parse error: "), std::string::npos);
    EXPECT_EQ(manager->mMeshList.count("c"), 0u);

    dir.write("b.json", "\xEF\xBB\xBF" + kQuad);  // a byte order mark is skipped
    manager->LoadMeshes();
    EXPECT_EQ(manager->mMeshList.size(), 3u);
}

// Every "triNum" element yields three vertices. The first twelve numbers give vertices 0 to 2. The
// number 5, the short array and the array with a string each give three zero vertices (3 to 11).
// The thirteen-number array fills vertices 12 to 14, where 1e300 overflows float to infinity. That
// makes 5 × 3 = 15 vertices and one stderr line in all.
TEST_F(AssetManagerTest, MeshFileTrianglesAreValidatedOneByOne) {
    dir.write("m.json", R"({"triNum": [
        [0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1],
        5,
        [1, 2, 3],
        [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, "12"],
        [1e300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 99]]})");
    manager->mPaths.mesh["m"] = "m.json";
    const std::string errors = stderrOf([&] { manager->LoadMeshes(); });
    EXPECT_EQ(assettest::countLines(errors), 1) << errors;
    const auto& v = manager->mMeshList.at("m")->mVertices;
    ASSERT_EQ(v.size(), 15u);
    EXPECT_EQ(v[1].x, 1.0f);
    EXPECT_EQ(v[2].v, 1.0f);
    for (std::size_t i = 3; i < 12; ++i) EXPECT_EQ(v[i].x + v[i].y + v[i].u + v[i].v, 0.0f) << i;
    EXPECT_TRUE(std::isinf(v[12].x));

    // The key is erased first because loaded keys are skipped. A wrong key name, an object and a
    // top-level array each report the absent "triNum" array, yet each still leaves an empty mesh
    // under "m".
    for (const char* text : {R"({"tris": []})", R"({"triNum": {}})", "[]"}) {
        manager->mMeshList.erase("m");
        dir.write("m.json", text);
        const std::string report = stderrOf([&] { manager->LoadMeshes(); });
        EXPECT_NE(report.find("has no \"triNum\" array"), std::string::npos) << text;
        ASSERT_TRUE(manager->mMeshList.at("m")) << text;
        EXPECT_TRUE(manager->mMeshList.at("m")->mVertices.empty()) << text;
    }
}

// Clear empties the six path tables and the texture list. It leaves the scene paths, BGM paths,
// sound loop flags, loaded sounds and loaded meshes in place.
TEST_F(AssetManagerTest, ClearEmptiesTheStateTablesAndKeepsTheRest) {
    dir.write("quad.json", kQuad);
    testsupport::writeToneWav(dir.path() / "loop.wav", 0.05);
    dir.write("list.json", R"({"texture": [{"key": "bg", "path": "bg.png"}],
        "shader": [{"key": "s", "path": "s.vert"}], "font": [{"key": "f", "path": "none.ttf"}],
        "sound": [{"key": "loop", "path": "loop.wav", "loop": true}],
        "mesh": [{"key": "quad", "path": "quad.json"}], "script": [{"key": "p", "path": "none.so"}]})");
    manager->mScenePath[0]["Assets"] = "list.json";
    manager->mBGMPath["theme"] = "theme.wav";
    stderrOf([&] { manager->Init("list.json"); });
    const std::shared_ptr<GraphicsMesh> quad = manager->mMeshList.at("quad");

    manager->Clear();
    const AssetPaths& p = manager->mPaths;
    EXPECT_TRUE(p.texture.empty() && p.shader.empty() && p.font.empty() && p.sound.empty() && p.mesh.empty() &&
                p.script.empty());
    EXPECT_TRUE(manager->mTextureList.empty());
    EXPECT_EQ(manager->mScenePath[0]["Assets"], "list.json");
    EXPECT_EQ(p.soundLoop.at("loop"), true);
    EXPECT_EQ(manager->mBGMPath.size(), 1u);
    EXPECT_TRUE(sound->mSounds["loop"]);

    // The mesh stays and is not read again, even from a changed file.
    dir.write("quad.json", R"({"triNum": []})");
    // Clear emptied the mesh path table, so the key is added again to make LoadMeshes visit it.
    manager->mPaths.mesh["quad"] = "quad.json";
    manager->LoadMeshes();
    EXPECT_EQ(manager->mMeshList.at("quad"), quad);
    EXPECT_NE(log.text().find("quad mesh has been loaded already"), std::string::npos);
}

TEST_F(AssetManagerTest, ScriptPathsReachTheModuleLoaderAsUtf8) {
    // Any real shared object will do as a module: copy one that is loaded.
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&FT_Init_FreeType), &info), 0);
    const std::filesystem::path module = dir.path() / "plug-ins \xC3\xA9t\xC3\xA9" / "s\xC3\xBBr.so";
    std::filesystem::create_directories(module.parent_path());
    std::filesystem::copy_file(info.dli_fname, module);

    dir.write("list.json", R"({"script": [
        {"key": "utf8", "path": "plug-ins \u00e9t\u00e9\\s\u00fbr.so"},
        {"key": "missing", "path": "plug-ins/missing.so"},
        {"key": "windows", "path": "plug-ins/old.dll"}]})");
    const std::string errors = stderrOf([&] { manager->Init("list.json"); });
    const ScriptingSystem::ModuleTable& modules = ScriptingSystem::getInstance().Modules();
    ASSERT_EQ(modules.count("utf8"), 1u) << errors;
    EXPECT_NE(modules.at("utf8"), nullptr) << errors;
    ASSERT_EQ(modules.count("missing"), 1u);
    // A .so that cannot be opened still gets a key holding nullptr. The .dll entry is rejected
    // before loading and gets no key at all.
    EXPECT_EQ(modules.at("missing"), nullptr);
    EXPECT_NE(errors.find("plug-ins/missing.so"), std::string::npos);
    EXPECT_EQ(modules.count("windows"), 0u);
    EXPECT_NE(errors.find("Failed to load script asset - 'Wrong art file format (must be .so)'"), std::string::npos);

    manager->Clear();
    EXPECT_EQ(modules.count("utf8"), 0u);
}

// The real font from the source tree is registered with the font system under its full path; the
// .md file is rejected on stderr and in the log.
TEST_F(AssetManagerTest, FontsLoadByPathAndOtherFilesAreRejected) {
    const std::string face = std::string(OMBRELUNE_SOURCE_DIR) + "/resources/fonts/VT323.ttf";
    manager->mPaths.font = {{"VT323", face}, {"readme", "resources/fonts/README.md"}};
    const std::string errors = stderrOf([&] { manager->LoadFonts(); });
    EXPECT_TRUE(FontSystem::getInstance().hasFace(face));
    EXPECT_NE(errors.find("Failed to load font asset - 'Wrong font file format (must be .ttf)'"), std::string::npos);
    EXPECT_NE(log.text().find("FAILED TO LOAD FONT ASSET - Wrong font file format has to be .ttf"), std::string::npos);
}

// The key is the file name without its last extension, so "title.screen.png" gives "title.screen".
// Backslashes become slashes in the stored path. A dot that appears only in a folder name is not
// an extension, so that path and the .jpg register nothing.
TEST_F(AssetManagerTest, SingleAssetsRegisterByTheirExtension) {
    std::filesystem::create_directories(dir.path() / "sfx");
    testsupport::writeToneWav(dir.path() / "sfx" / "ding.wav", 0.05);
    stderrOf([&] {
        manager->LoadSingleAsset("sfx\\ding.wav");
        manager->LoadSingleAsset("art/title.screen.png");
        manager->LoadSingleAsset("fonts/face.ttf");
        manager->LoadSingleAsset("art.v2/noextension");
        manager->LoadSingleAsset("art/photo.jpg");
    });
    EXPECT_EQ(manager->mPaths.sound, (AssetPathTable{{"ding", "sfx/ding.wav"}}));
    EXPECT_TRUE(sound->mSounds["ding"]);
    EXPECT_EQ(manager->mPaths.texture, (AssetPathTable{{"title.screen", "art/title.screen.png"}}));
    EXPECT_EQ(manager->mTextureList.count("title.screen"), 1u);
    EXPECT_EQ(manager->mPaths.font, (AssetPathTable{{"face", "fonts/face.ttf"}}));
}

}  // namespace
