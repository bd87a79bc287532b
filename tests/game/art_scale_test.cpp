// The committed pictures against the sizes the scenes draw them at: no
// picture is enlarged from a smaller bitmap (which the nearest-pixel sampling
// turns blocky), the kitchens show a picture of the restaurant around them
// and no floor above their back walls, and the glitch panel's key glyphs are
// tall enough to read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "render/graphics/image_decode.h"

namespace {

// Entity scales are in cells; one cell is 120 pixels at the 1920 x 1080 size that drawn widths are
// measured at.
constexpr float kCell = 120.0f;
constexpr float kKitchenZoom = 0.7f;   // the levels' and the tutorial's camera
constexpr int kUiGroup = 3;            // drawn outside the camera
// Scene-list state ids whose camera uses the kitchen zoom.
const std::set<std::string> kKitchens = {"1", "2", "8"};

// Pictures that may be drawn larger than their bitmap, and why.
const std::map<std::string, std::string> kStretched = {
    {"backdrop", "one flat colour"},
    {"bar_fill", "flat bars, scaled to the value they show"},
    {"glitch_overlay", "flat bands on a 4-pixel grid"},
    {"win_screen", "24 frames a row would pass the 16384-pixel texture limit at full size"},
    {"qelbar_lose_screen", "as the win screen"},
    {"glitch_lose_screen", "as the win screen"},
    {"button_exit", "drawn at two sizes; the pause panel's is the bitmap's"},
};

// Reads the whole file as bytes; a missing file yields an empty string.
std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A parse error is only a non-fatal failure, so the caller still gets the document back.
rapidjson::Document readJson(const std::filesystem::path& path) {
    rapidjson::Document doc;
    const std::string text = slurp(path);
    doc.Parse(text.c_str(), text.size());
    EXPECT_FALSE(doc.HasParseError()) << path;
    return doc;
}

// Width and height from a PNG's header; 0 x 0 when it is no PNG.
std::pair<int, int> pngSize(const std::filesystem::path& path) {
    // A PNG starts with an 8-byte signature whose bytes 1 to 3 spell PNG, then the IHDR chunk with
    // big-endian width at byte 16 and height at byte 20. Anything shorter than 24 bytes counts as
    // no PNG.
    const std::string head = slurp(path).substr(0, 24);
    if (head.size() < 24 || head.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be = [&](std::size_t at) {
        std::uint32_t v = 0;
        // Big-endian: the bytes 00 00 07 80 give 1920.
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(head[at + i]);
        return static_cast<int>(v);
    };
    return {be(16), be(20)};
}

// One entity that draws a texture, as the scene would show it.
struct Drawn {
    std::string name, texture;
    int group = 0;
    float width = 0, height = 0;     // on a 1920 x 1080 screen
    float top = 0;                   // the top edge, in world pixels (y up)
    float columns = 1, rows = 1;
};

// Walks the whole entity JSON. Every object whose "component" holds render, transform and a render
// texture is recorded, and the walk still descends into all of its members, so nested entities are
// found as well.
void collect(const rapidjson::Value& v, bool kitchen, std::vector<Drawn>& out) {
    if (v.IsArray()) {
        for (const auto& e : v.GetArray()) collect(e, kitchen, out);
        return;
    }
    if (!v.IsObject()) return;
    if (v.HasMember("component")) {
        const auto& c = v["component"];
        if (c.HasMember("render") && c.HasMember("transform") && c["render"].HasMember("mTexture")) {
            Drawn d;
            d.name = c["default"]["mName"].GetString();
            d.group = c["default"]["mLayerGroup"].GetInt();
            d.texture = c["render"]["mTexture"].GetString();
            // UI entities ignore the kitchen camera. In a kitchen, a scale of 2 draws at 2 * 120 *
            // 0.7 = 168 pixels; outside one it draws at 240.
            const float zoom = kitchen && d.group != kUiGroup ? kKitchenZoom : 1.0f;
            d.width = std::fabs(c["transform"]["mScale"][0].GetFloat()) * kCell * zoom;
            d.height = std::fabs(c["transform"]["mScale"][1].GetFloat()) * kCell * zoom;
            // The position is in world pixels, so dividing by the zoom undoes it. With a height of
            // 168 at zoom 0.7, the top lies 240 / 2 = 120 above the centre.
            d.top = c["transform"]["mPosition"][1].GetFloat() + d.height / zoom / 2;
            if (c.HasMember("animation")) {
                // A sprite sheet's bitmap is split into these columns and rows, one frame each.
                d.columns = c["animation"]["mMaxX"].GetFloat();
                d.rows = c["animation"]["mMaxY"].GetFloat();
            }
            out.push_back(d);
        }
    }
    for (const auto& m : v.GetObject()) collect(m.value, kitchen, out);
}

class ArtScaleTest : public ::testing::Test {
protected:
    // Reads the first group of the scene list. States without both an asset and an entity file are
    // skipped; for each remaining state, the texture keys are mapped to file paths and the drawn
    // entities are collected.
    void SetUp() override {
        root = OMBRELUNE_SOURCE_DIR;
        const auto list = readJson(root / "resources/scene_manager/scene_manager.json");
        for (const auto& m : list["scenes"][0].GetObject()) {
            const std::string id = m.name.GetString();
            if (!m.value.HasMember("Assets") || !m.value.HasMember("Entities")) continue;
            const auto assets = readJson(root / m.value["Assets"].GetString());
            std::map<std::string, std::string>& files = textures[id];
            if (assets.HasMember("texture")) {
                for (const auto& t : assets["texture"].GetArray()) files[t["key"].GetString()] = t["path"].GetString();
            }
            const auto entities = readJson(root / m.value["Entities"].GetString());
            collect(entities, kKitchens.count(id) > 0, drawn[id]);
        }
        // Fails the fixture if no state yielded anything to check.
        ASSERT_FALSE(drawn.empty());
    }

    // Returns the first entity with that name, or null. `at` throws for a state that was never
    // read.
    const Drawn* named(const std::string& state, const std::string& name) const {
        for (const Drawn& d : drawn.at(state)) {
            if (d.name == name) return &d;
        }
        return nullptr;
    }

    std::filesystem::path root;
    std::map<std::string, std::map<std::string, std::string>> textures;   // state -> key -> file
    std::map<std::string, std::vector<Drawn>> drawn;                       // state -> entities
};

TEST_F(ArtScaleTest, NoPictureIsDrawnLargerThanItsBitmap) {
    int checked = 0;
    for (const auto& [state, list] : drawn) {
        for (const Drawn& d : list) {
            // Skips allowed stretches and textures missing from the state's asset list, for which
            // no bitmap can be found.
            if (kStretched.count(d.texture) || !textures[state].count(d.texture)) continue;
            const auto [w, h] = pngSize(root / textures[state][d.texture]);
            ASSERT_GT(w, 0) << textures[state][d.texture];
            // Each frame's share of the bitmap: a 960-pixel-wide sheet with 4 columns gives 240.
            const float fw = w / d.columns, fh = h / d.rows;
            // Half a pixel of rounding either way.
            EXPECT_LE(d.width, fw + 0.5f) << "state " << state << ", " << d.name << " (" << d.texture << "): "
                                          << d.width << " px wide from " << fw;
            EXPECT_LE(d.height, fh + 0.5f) << "state " << state << ", " << d.name << " (" << d.texture << "): "
                                           << d.height << " px tall from " << fh;
            ++checked;
        }
    }
    // Guards against the walk silently finding almost nothing.
    EXPECT_GT(checked, 100);
}

TEST_F(ArtScaleTest, KitchensShowNoFloorAboveTheBackWall) {
    for (const std::string& state : kKitchens) {
        const Drawn* floor = named(state, "Floor");
        const Drawn* wall = named(state, "WallTop");
        ASSERT_TRUE(floor && wall) << state;
        // World y points up, so the wall's top edge must be at or above the floor's.
        EXPECT_GE(wall->top, floor->top) << "state " << state << ": floor shows above the back wall";
    }
}

TEST_F(ArtScaleTest, KitchenSurroundsAreOpaquePictures) {
    for (const std::string& state : kKitchens) {
        const Drawn* outside = named(state, "Outside");
        ASSERT_TRUE(outside) << state;
        const auto image = ImageDecode::decodeFile((root / textures[state][outside->texture]).string());
        ASSERT_FALSE(image.empty()) << outside->texture;
        EXPECT_TRUE(image.opaque) << outside->texture;
        // A picture, not a flat colour: count the distinct colours of a
        // sample of rows.
        std::set<std::uint32_t> colours;
        // Samples every 16th row across the full width. RGB is packed into 24 bits and alpha is
        // ignored.
        for (int y = 0; y < image.height; y += 16) {
            for (int x = 0; x < image.width; ++x) {
                const unsigned char* p = image.pixels.get() + (static_cast<std::size_t>(y) * image.width + x) *
                                                                  static_cast<std::size_t>(image.channels);
                colours.insert(static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
            }
        }
        EXPECT_GT(colours.size(), 50u) << outside->texture;
    }
}

TEST_F(ArtScaleTest, GlitchTileGlyphsAreAtLeast28PixelsTall) {
    const Drawn* tile = named("1", "FixTile0");
    ASSERT_TRUE(tile);
    const auto image = ImageDecode::decodeFile((root / textures["1"][tile->texture]).string());
    ASSERT_FALSE(image.empty());
    ASSERT_EQ(image.channels, 4);
    // Integer frame size within the sheet, as the tiles sit on a grid.
    const int fw = image.width / static_cast<int>(tile->columns);
    const int fh = image.height / static_cast<int>(tile->rows);
    // The rows holding the glyph's ink (the generators' INK, 40 28 26, not
    // the tile's outline, 58 36 30) in each unpressed tile, scaled to the
    // size the panel draws the tile.
    for (int col = 0; col < static_cast<int>(tile->columns); ++col) {
        // Sentinels: if no ink is found, last - first + 1 becomes -fh and the check below fails.
        int first = fh, last = -1;
        for (int y = 0; y < fh; ++y) {
            for (int x = col * fw; x < (col + 1) * fw; ++x) {
                const unsigned char* p = image.pixels.get() + (static_cast<std::size_t>(y) * image.width + x) * 4;
                // An opaque pixel within a small tolerance of the ink colour.
                if (p[3] > 200 && std::abs(p[0] - 40) <= 8 && std::abs(p[1] - 28) <= 6 && std::abs(p[2] - 26) <= 6) {
                    first = std::min(first, y);
                    last = std::max(last, y);
                }
            }
        }
        // Ink rows in the bitmap scaled to drawn pixels: 20 rows of a 64-row frame drawn 96 pixels
        // tall give 30.
        EXPECT_GE((last - first + 1) * tile->height / fh, 28.0f) << "tile " << col;
    }
}

}  // namespace
