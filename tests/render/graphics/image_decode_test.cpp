// Decoding several picture files at once: the images are handed over in
// the list's order whatever order the workers finish in, and a bad file is
// an empty image at its own place.
#include <stb_image_write.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/graphics/image_decode.h"
#include "support/temp_dir.h"

namespace {

// A w x h picture whose first pixel's red value is `tag`.
void writePicture(const std::filesystem::path& path, int w, int h, int channels, unsigned char tag) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w * h * channels), 90);
    pixels[0] = tag;
    ASSERT_NE(stbi_write_png(path.string().c_str(), w, h, channels, pixels.data(), w * channels), 0);
}

TEST(ImageDecodeTest, ManyFilesKeepTheListOrderAndMarkBadFilesEmpty) {
    testsupport::TempDir dir;
    // A big file early, so later small ones finish first on other threads;
    // a broken file and a missing one among them.
    const std::vector<std::pair<int, int>> sizes = {{3, 5}, {600, 500}, {0, 0}, {40, 7}, {0, 0}, {120, 90}, {1, 1}};
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::filesystem::path path = dir / ("p" + std::to_string(i) + ".png");
        if (i == 2) testsupport::writeFile(path, "not a picture at all");
        if (sizes[i].first > 0) writePicture(path, sizes[i].first, sizes[i].second, i % 2 ? 4 : 3,
                                             static_cast<unsigned char>(10 * i));
        paths.push_back(path.string());
    }
    for (unsigned threads : {1u, 3u, 16u, 0u}) {
        std::vector<std::size_t> order;
        ImageDecode::decodeFiles(
            paths,
            [&](std::size_t i, ImageDecode::Image& image) {
                order.push_back(i);
                if (sizes[i].first == 0) {
                    EXPECT_TRUE(image.empty()) << threads << " " << i;
                    return;
                }
                ASSERT_FALSE(image.empty()) << threads << " " << i;
                EXPECT_EQ(image.width, sizes[i].first) << threads << " " << i;
                EXPECT_EQ(image.height, sizes[i].second) << threads << " " << i;
                EXPECT_EQ(image.channels, i % 2 ? 4 : 3) << threads << " " << i;
                EXPECT_EQ(image.pixels.get()[0], 10 * i) << threads << " " << i;
            },
            threads);
        EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6})) << threads;
    }
    bool called = false;
    ImageDecode::decodeFiles({}, [&](std::size_t, ImageDecode::Image&) { called = true; });
    EXPECT_FALSE(called);

    // The sizes that decide which files start first come from the headers.
    EXPECT_EQ(ImageDecode::pixelCount(paths[1]), 600u * 500u);
    EXPECT_EQ(ImageDecode::pixelCount(paths[6]), 1u);
    EXPECT_EQ(ImageDecode::pixelCount(paths[2]), 0u);  // not a picture
    EXPECT_EQ(ImageDecode::pixelCount(paths[4]), 0u);  // missing
}

// A picture is opaque when nothing of it can show what is under it: no alpha
// channel, or full alpha everywhere, down to its last pixel; its alpha is
// sharp when every pixel is full or clear.
TEST(ImageDecodeTest, MarksPicturesWithNoSeeThroughPixelOpaque) {
    testsupport::TempDir dir;
    struct Case {
        int channels;
        int lastAlpha;  // the last pixel's alpha (the others are full)
        bool opaque;
        bool sharp;
    };
    const Case cases[] = {{4, 255, true, true},  {4, 254, false, false}, {4, 0, false, true}, {3, 0, true, true},
                          {2, 255, true, true},  {2, 128, false, false}, {2, 0, false, true}, {1, 0, true, true}};
    for (const Case& c : cases) {
        const int w = 300;
        const int h = 200;
        std::vector<unsigned char> pixels(static_cast<std::size_t>(w * h * c.channels), 255);
        if (c.channels % 2 == 0) pixels.back() = static_cast<unsigned char>(c.lastAlpha);
        const std::filesystem::path path = dir / "alpha.png";
        ASSERT_NE(stbi_write_png(path.string().c_str(), w, h, c.channels, pixels.data(), w * c.channels), 0);
        const ImageDecode::Image image = ImageDecode::decodeFile(path.string());
        ASSERT_FALSE(image.empty());
        EXPECT_EQ(image.opaque, c.opaque) << c.channels << " channels, last alpha " << c.lastAlpha;
        EXPECT_EQ(image.sharpAlpha, c.sharp) << c.channels << " channels, last alpha " << c.lastAlpha;
    }
    EXPECT_FALSE(ImageDecode::decodeFile((dir / "missing.png").string()).opaque);
}

// The box of full texels of a see-through panel: every texel in it is full,
// and it reaches as far as the see-through parts let it.
TEST(ImageDecodeTest, FindsTheBoxOfFullTexelsOfAPanel) {
    constexpr int w = 60;
    constexpr int h = 40;
    struct Case {
        const char* what;
        int border;  // see-through texels around the edges
        int corner;  // and cut off each corner, along each side
        bool middleClear;
        ImageDecode::Image::Box want;  // checked when corner is 0
        bool found;
    };
    const Case cases[] = {
        {"a soft border", 3, 0, false, {3, 3, w - 3, h - 3}, true},
        {"no border", 0, 0, false, {0, 0, w, h}, true},
        {"rounded corners", 2, 6, false, {}, true},
        {"see-through in the middle", 2, 0, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> px(static_cast<std::size_t>(w * h * 4), 255);
        const auto alpha = [&](int x, int y) -> unsigned char& { return px[(static_cast<std::size_t>(y) * w + x) * 4 + 3]; };
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int dx = std::min(x, w - 1 - x);
                const int dy = std::min(y, h - 1 - y);
                if (dx < c.border || dy < c.border || dx + dy < c.corner) alpha(x, y) = 90;
            }
        }
        if (c.middleClear) alpha(w / 2, h / 2) = 0;
        const ImageDecode::Image::Box box = ImageDecode::findOpaqueBox(px.data(), w, h, 4);
        ASSERT_EQ(!box.empty(), c.found);
        if (!c.found) continue;
        if (c.corner == 0) {
            EXPECT_EQ(box.x0, c.want.x0);
            EXPECT_EQ(box.y0, c.want.y0);
            EXPECT_EQ(box.x1, c.want.x1);
            EXPECT_EQ(box.y1, c.want.y1);
        }
        for (int y = box.y0; y < box.y1; ++y) {
            for (int x = box.x0; x < box.x1; ++x) ASSERT_EQ(alpha(x, y), 255) << x << ", " << y;
        }
        // Most of the panel: more than half of it for these corners.
        EXPECT_GT((box.x1 - box.x0) * (box.y1 - box.y0) * 2, w * h);
    }
    const std::vector<unsigned char> rgb(static_cast<std::size_t>(w * h * 3), 255);
    EXPECT_TRUE(ImageDecode::findOpaqueBox(rgb.data(), w, h, 3).empty());
}

// A panel's plain inside: the box of texels equal to the middle one, every
// channel, inside a ring of another colour.
TEST(ImageDecode, ColourBoxIsThePlainInsideAroundTheMiddle) {
    const int w = 40;
    const int h = 30;
    struct Case {
        const char* what;
        int ring;               // texels of another colour at each edge
        unsigned char middleA;  // the middle texel's alpha
        int odd;                // texels of the plain inside with another green (at x = 30)
        bool hidden;            // one more off the middle row and column (at 10, 8)
        ImageDecode::Image::Box want;
    };
    const Case cases[] = {
        {"a ring", 4, 255, 0, false, {4, 4, 36, 26}},
        {"no ring", 0, 255, 0, false, {0, 0, w, h}},
        {"an odd texel right of the middle", 4, 255, 1, false, {4, 4, 30, 26}},
        {"a see-through middle", 4, 200, 0, false, {}},
        // A line of text inside, off the middle row and column: no box.
        {"an odd texel the edges do not see", 4, 255, 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> px(static_cast<std::size_t>(w * h * 4), 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                unsigned char* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
                const bool ring = std::min({x, y, w - 1 - x, h - 1 - y}) < c.ring;
                const unsigned char texel[] = {42, static_cast<unsigned char>(ring ? 200 : 34), 52, c.middleA};
                std::copy(texel, texel + 4, p);
            }
        }
        if (c.odd) px[(static_cast<std::size_t>(15) * w + 30) * 4 + 1] = 35;
        if (c.hidden) px[(static_cast<std::size_t>(8) * w + 10) * 4 + 1] = 35;
        const ImageDecode::Image::Box box = ImageDecode::findColourBox(px.data(), w, h, 4);
        EXPECT_EQ(box, c.want);
    }
}

}  // namespace
