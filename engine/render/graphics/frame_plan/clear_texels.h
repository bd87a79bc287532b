#pragma once

#include <cstdint>
#include <vector>

// Where a picture's texels are all fully see-through, kept free of OpenGL.
// A sprite sheet often holds an empty frame (a result stamp at rest, an empty
// thought bubble); a sprite showing it blends to exactly what is under it, so
// it need not be drawn. The picture is cut into blocks of kBlock x kBlock
// texels, and a table of sums over the blocks holding a texel with alpha
// tells in constant time whether a box of texture coordinates is clear.
class ClearTexels {
public:
    static constexpr int kBlock = 8;

    ClearTexels() = default;
    // An RGBA picture of width x height texels, rows as the texture holds them.
    ClearTexels(const unsigned char* rgba, int width, int height);

    // Whether every texel a sprite may sample between texture coordinates
    // (u0, v0) and (u1, v1) is clear: the box is widened by a texel on each
    // side (a pixel on its edge may take the neighbouring one) and taken in
    // whole blocks. A box outside 0..1 is never clear.
    bool clear(float u0, float v0, float u1, float v1) const;

private:
    int mWidth = 0;
    int mHeight = 0;
    int mColumns = 0;
    int mRows = 0;
    // (mColumns + 1) x (mRows + 1): lit blocks above and left of each corner.
    std::vector<std::uint32_t> mSums;
};
