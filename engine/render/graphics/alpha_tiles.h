#pragma once

#include <vector>

#include "render/graphics/pixel_cover.h"

// Which window pixels may hold an alpha below full, in tiles of kTile x kTile
// pixels, kept free of OpenGL. A pass drawn straight into the window shows
// the picture the copy of the off-screen picture would show only once each
// such pixel's colour is multiplied by its alpha; the tiles tell where that
// is worth a draw.
class AlphaTiles {
public:
    static constexpr int kTile = 16;

    // A window of width x height pixels with no tile marked.
    void reset(int width, int height);
    // Marks every tile the box touches (clipped to the window).
    void mark(const PixelCover::Box& box);
    void markAll();
    // Clears every tile wholly inside the box: an opaque draw over it left
    // its alpha full.
    void unmark(const PixelCover::Box& box);
    bool empty() const { return !mAny; }
    // Marks every tile marked in other (a window of the same size).
    void add(const AlphaTiles& other);
    // The marked pixels (whole tiles, cut at the window's edges) as boxes
    // that do not overlap: the runs of marked tiles along each row, a run
    // taken together with the same run in the rows above it.
    std::vector<PixelCover::Box> boxes() const;
    // The boxes as two triangles each, x y pairs in clip space. The boxes
    // never overlap, so each pixel is drawn at most once.
    std::vector<float> triangles() const;

private:
    int mWidth = 0;
    int mHeight = 0;
    int mColumns = 0;
    int mRows = 0;
    std::vector<unsigned char> mMarked;
    bool mAny = false;
};
