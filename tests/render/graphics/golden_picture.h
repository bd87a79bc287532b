#pragma once

// Reads back the bound frame buffer and compares it with a committed PNG.
// With UPDATE_GOLDEN=1 in the environment the PNG is written anew instead
// (and the test is skipped), after an intended change to the picture.

#include <stb_image.h>
#include <stb_image_write.h>

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace rendertest {

// The picture as a PNG holds it: rows from the top, RGB.
inline std::vector<std::uint8_t> readPictureRgb(int width, int height) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t from = (static_cast<std::size_t>(y) * width + x) * 4;
            const std::size_t to = (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
            for (int c = 0; c < 3; ++c) rgb[to + c] = px[from + c];
        }
    }
    return rgb;
}

inline bool updatingGolden() {
    const char* update = std::getenv("UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

// Edge pixels may differ slightly between rasteriser versions; a wrong
// texture, frame, place or draw order changes far more. So the picture
// passes when the mean channel difference stays within 0.5 and at most one
// pixel in 2000 is off by more than 24 in some channel.
inline void expectMatchesGolden(const std::vector<std::uint8_t>& actual, int width, int height,
                                const std::string& golden, const std::string& failureName) {
    int w = 0;
    int h = 0;
    int n = 0;
    unsigned char* expected = stbi_load(golden.c_str(), &w, &h, &n, 3);
    ASSERT_NE(expected, nullptr) << "missing " << golden << " (run once with UPDATE_GOLDEN=1)";
    if (w != width || h != height) {
        stbi_image_free(expected);
        FAIL() << golden << " is " << w << "x" << h;
    }
    double total = 0.0;
    int worst = 0;
    std::size_t offPixels = 0;
    for (std::size_t i = 0; i < actual.size(); i += 3) {
        int pixelWorst = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(static_cast<int>(actual[i + c]) - static_cast<int>(expected[i + c]));
            total += d;
            pixelWorst = std::max(pixelWorst, d);
        }
        worst = std::max(worst, pixelWorst);
        if (pixelWorst > 24) ++offPixels;
    }
    stbi_image_free(expected);
    const double mean = total / static_cast<double>(actual.size());
    if (mean > 0.5 || offPixels > actual.size() / 3 / 2000) {
        const std::string out = (std::filesystem::temp_directory_path() / failureName).string();
        stbi_write_png(out.c_str(), width, height, 3, actual.data(), width * 3);
        ADD_FAILURE() << "picture differs: mean " << mean << ", worst " << worst << ", " << offPixels
                      << " pixels off by more than 24; actual written to " << out;
    }
}

}  // namespace rendertest
