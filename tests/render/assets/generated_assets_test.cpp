// The generated art and sounds: every file their catalogues list exists and
// has the layout the catalogue gives, the sprite sheets keep the column rules
// the game states count on, and the sounds decode through the engine's sound
// layer with real signal and no clipping.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "../sound/openal/audio_test_support.h"
#include "render/sound/openal/audio_system.h"
#include "render/sound/openal/wav_decoder.h"

namespace {

// Ends in a slash so each catalogue's "file" value, relative to the source tree, can be appended
// directly.
const std::string kRoot = std::string(OMBRELUNE_SOURCE_DIR) + "/";

// Reads the file as raw bytes. A missing or empty file gives a parse error, so the document is not
// an object and the callers' ASSERT on IsObject stops the test.
rapidjson::Document readJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    return doc;
}

// Width and height from a PNG's header chunk; false when it is not a PNG.
bool pngSize(const std::string& path, std::uint32_t& w, std::uint32_t& h) {
    // A PNG starts with an 8-byte signature, then the first chunk's 4-byte length and 4-byte type,
    // which must be IHDR. Width and height follow as big-endian 32-bit values at bytes 16 and 20,
    // so 24 bytes suffice, and a shorter file fails the read.
    std::ifstream in(path, std::ios::binary);
    unsigned char b[24] = {};
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(sig), std::end(sig), b) || std::string(b + 12, b + 16) != "IHDR") return false;
    // Big-endian assembly: bytes 00 00 02 00 give 2 × 256 = 512.
    w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
    h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
    return true;
}

struct Anim {
    float startX, endX, y;
};

// Each catalogued sheet must exist at its declared size and divide evenly into its grid; for
// example, 512 pixels over 8 columns gives 64-pixel frames with 512 % 8 = 0. Each animation needs
// startX ≤ endX, a row below the row count and a positive frame rate. The named checks after the
// loop then pin the columns the game states rely on.
TEST(GeneratedAssets, EveryCataloguedTextureExistsWithItsLayout) {
    const auto doc = readJson(kRoot + "resources/textures/catalogue.json");
    ASSERT_TRUE(doc.IsObject() && doc.HasMember("textures"));
    std::map<std::string, std::map<std::string, Anim>> sheets;
    std::map<std::string, float> columns;
    for (const auto& t : doc["textures"].GetArray()) {
        const std::string key = t["key"].GetString();
        SCOPED_TRACE(key);
        std::uint32_t w = 0, h = 0;
        ASSERT_TRUE(pngSize(kRoot + t["file"].GetString(), w, h)) << t["file"].GetString();
        EXPECT_EQ(w, t["width"].GetUint());
        EXPECT_EQ(h, t["height"].GetUint());
        const unsigned cols = t["columns"].GetUint(), rows = t["rows"].GetUint();
        EXPECT_EQ(w % cols, 0u);
        EXPECT_EQ(h % rows, 0u);
        // Kept as float so it compares directly with the float end columns below.
        columns[key] = static_cast<float>(cols);
        for (const auto& a : t["animations"].GetArray()) {
            const Anim an{a["mStartX"].GetFloat(), a["mEndX"].GetFloat(), a["mY"].GetFloat()};
            EXPECT_LE(an.startX, an.endX) << a["mName"].GetString();
            EXPECT_LT(an.y, static_cast<float>(rows)) << a["mName"].GetString();
            EXPECT_GT(a["mFramesPerSecond"].GetFloat(), 0.0f);
            sheets[key][a["mName"].GetString()] = an;
        }
    }
    // The chef: every walk and dance; "dance1" and "dance2" reach mMaxX.
    const auto& chef = sheets["chef"];
    for (const char* name : {"stand", "standHolding", "walkUp", "walkDown", "walkLeft", "walkRight", "walkUpHolding",
                             "walkDownHolding", "walkLeftHolding", "walkRightHolding", "dance3", "dance4"}) {
        ASSERT_TRUE(chef.count(name)) << name;
        EXPECT_LT(chef.at(name).endX, columns["chef"]) << name;
    }
    EXPECT_EQ(chef.at("dance1").endX, columns["chef"]);
    EXPECT_EQ(chef.at("dance2").endX, columns["chef"]);
    // End screens: the switch columns are inside the intros, and the glitch
    // loops never show the column mMaxX - 1 that restarts "GlitchLoseAnim2".
    EXPECT_GE(sheets["win_screen"].at("WinAnim").endX, 15.0f);
    EXPECT_TRUE(sheets["win_screen"].count("WinAnimLoop"));
    EXPECT_GE(sheets["qelbar_lose_screen"].at("QelbarLoseAnim").endX, 22.0f);
    EXPECT_TRUE(sheets["qelbar_lose_screen"].count("QelbarLoseAnimLoop"));
    const auto& glitch = sheets["glitch_lose_screen"];
    // With N columns the last index is N - 1; for example, 24 columns give 23.
    const float last = columns["glitch_lose_screen"] - 1.0f;
    EXPECT_EQ(glitch.at("GlitchLoseAnim").endX, last);
    EXPECT_GE(glitch.at("GlitchLoseAnim2").endX, 8.0f);
    EXPECT_LT(glitch.at("GlitchLoseAnim2").endX, last);
    EXPECT_LT(glitch.at("GlitchLoseAnimLoop").endX, last);
    // Frying stages and lamps reach the columns the script waits for.
    const auto& fry = sheets["fry_pan"];
    for (const char* ing : {"beef", "chicken", "pork", "shrimp"}) {
        EXPECT_GE(fry.at(std::string(ing) + "1").endX, 2.0f);
        EXPECT_GE(fry.at(std::string(ing) + "2").endX, 4.0f);
    }
    EXPECT_GE(sheets["fry_lamp"].at("Run").endX, 11.0f);
}

// Every catalogued sound must decode with the engine's WAV decoder and have a peak absolute sample
// above 3000 and below 32000. It must also open as a sample in a silent audio system. Looping
// sounds need a small end-to-start jump, and the list after the loop names keys the catalogue must
// contain.
TEST(GeneratedAssets, SoundsDecodeWithSignalAndWithoutClipping) {
    const auto doc = readJson(kRoot + "resources/sounds/catalogue.json");
    ASSERT_TRUE(doc.IsObject() && doc.HasMember("sounds"));
    Audio::AudioOptions options;
    options.silentOnly = true;
    Audio::AudioSystem sys;
    ASSERT_TRUE(sys.init(options));
    // Only records which keys appeared, for the presence check after the loop.
    std::map<std::string, bool> seen;
    for (const auto& s : doc["sounds"].GetArray()) {
        const std::string key = s["key"].GetString(), path = kRoot + s["file"].GetString();
        SCOPED_TRACE(key);
        seen[key] = true;
        Audio::PcmData pcm;
        std::string detail;
        ASSERT_EQ(Audio::decodeWav(path, pcm, detail), Audio::Result::Ok) << detail;
        ASSERT_FALSE(pcm.samples.empty());
        int peak = 0;
        for (auto v : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 3000) << "too quiet";
        EXPECT_LT(peak, 32000) << "clipped";
        if (s["loop"].GetBool()) {
            // A seamless loop: the last sample leads into the first one.
            const int jump = std::abs(pcm.samples.back() - pcm.samples.front());
            EXPECT_LT(jump, peak / 4) << "click at the loop point";
        }
        Audio::SoundPtr sound;
        EXPECT_EQ(sys.createSound(path, Audio::ModeSample, sound), Audio::Result::Ok);
        EXPECT_TRUE(sound);
    }
    for (const char* key : {"bgm", "bgm2", "dial_one", "dial_two", "appear", "audio_cutting_board",
                            "audio_boiling_minigame", "audio_deep_fryer", "audio_timer_ticking",
                            "audio_level3_glitchbackgroundnoise", "audio_cheering_game_win",
                            "audio_gasping_game_over"}) {
        EXPECT_TRUE(seen.count(key)) << key;
    }
}

// Only the bgm and bgm2 entries are checked: their file names must contain "_bgm", last at least
// 30 seconds and loop. If neither entry existed, this loop would check nothing; the key list in
// the sounds test requires both.
TEST(GeneratedAssets, MusicIsStreamedAndLongEnoughToLoop) {
    const auto doc = readJson(kRoot + "resources/sounds/catalogue.json");
    for (const auto& s : doc["sounds"].GetArray()) {
        const std::string key = s["key"].GetString();
        if (key != "bgm" && key != "bgm2") continue;
        EXPECT_NE(std::string(s["file"].GetString()).find("_bgm"), std::string::npos) << key;
        EXPECT_GE(s["seconds"].GetDouble(), 30.0) << key;
        EXPECT_TRUE(s["loop"].GetBool()) << key;
    }
}

}  // namespace
