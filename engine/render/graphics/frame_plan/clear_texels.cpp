/*
 * Scans an RGBA picture once into running counts of the kBlock-wide blocks holding a texel with
 * nonzero alpha; clear() then reads four entries of that table, whatever the box's size.
 */
#include "render/graphics/frame_plan/clear_texels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// Bad input leaves mSums empty, so clear() answers false.
ClearTexels::ClearTexels(const unsigned char* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return;
    mWidth = width;
    mHeight = height;
    // A partial block counts as whole: width 20 gives 3 columns.
    mColumns = (width + kBlock - 1) / kBlock;
    mRows = (height + kBlock - 1) / kBlock;
    std::vector<std::uint8_t> lit(static_cast<std::size_t>(mColumns) * static_cast<std::size_t>(mRows), 0);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            if (row[static_cast<std::size_t>(x) * 4 + 3] != 0) {
                lit[static_cast<std::size_t>(y / kBlock) * static_cast<std::size_t>(mColumns) +
                    static_cast<std::size_t>(x / kBlock)] = 1;
            }
        }
    }
    const auto at = [&](int column, int row) {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(mColumns + 1) + static_cast<std::size_t>(column);
    };
    // An extra leading row and column of zeros lets each entry hold the lit blocks before it
    // without an edge case.
    mSums.assign(static_cast<std::size_t>(mColumns + 1) * static_cast<std::size_t>(mRows + 1), 0);
    for (int r = 0; r < mRows; ++r) {
        for (int c = 0; c < mColumns; ++c) {
            mSums[at(c + 1, r + 1)] = lit[static_cast<std::size_t>(r) * static_cast<std::size_t>(mColumns) +
                                          static_cast<std::size_t>(c)] +
                                      mSums[at(c, r + 1)] + mSums[at(c + 1, r)] - mSums[at(c, r)];
        }
    }
}

bool ClearTexels::clear(float u0, float v0, float u1, float v1) const {
    if (mSums.empty()) return false;
    // A NaN coordinate fails every comparison, so it also gives false.
    if (!(u0 >= 0.0f && v0 >= 0.0f && u1 <= 1.0f && v1 <= 1.0f && u0 <= u1 && v0 <= v1)) return false;
    // The texels the box reaches, one more on each side, as whole blocks.
    const auto first = [](float t, int size) {
        // Example: width 64 and u0 = 0.25 give texel 16, widened to 15, in block 1; u1 = 0.5 gives
        // texel 32, one past the box, in block 4, so c1 is 5.
        return std::max(0, static_cast<int>(std::floor(t * static_cast<float>(size))) - 1);
    };
    const auto last = [](float t, int size) {
        return std::min(size - 1, static_cast<int>(std::ceil(t * static_cast<float>(size))));
    };
    const int c0 = first(u0, mWidth) / kBlock;
    const int c1 = last(u1, mWidth) / kBlock + 1;
    const int r0 = first(v0, mHeight) / kBlock;
    const int r1 = last(v1, mHeight) / kBlock + 1;
    const auto at = [&](int column, int row) {
        return mSums[static_cast<std::size_t>(row) * static_cast<std::size_t>(mColumns + 1) +
                     static_cast<std::size_t>(column)];
    };
    // Inclusion-exclusion over the blocks [c0, c1) x [r0, r1).
    return at(c1, r1) - at(c0, r1) - at(c1, r0) + at(c0, r0) == 0;
}
