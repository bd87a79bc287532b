#pragma once

#include <cstddef>
#include <vector>

#include "render/graphics/frame_plan/pixel_cover.h"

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
    // Keeps only the tiles also marked in mask (a window of the same size).
    void keep(const AlphaTiles& mask);

    // The tiles one by one, numbered along each row from the bottom left:
    // how many there are, how many are marked, and each one.
    std::size_t size() const { return mMarked.size(); }
    std::size_t count() const;
    bool marked(std::size_t tile) const { return mMarked[tile] != 0; }
    void markTile(std::size_t tile) {
        mMarked[tile] = 1;
        mAny = true;
    }
    // Calls visit(tile) for every tile the box touches (clipped to the window).
    template <typename Visit>
    void forEachTile(const PixelCover::Box& box, Visit visit) const {
        const PixelCover::Box clip = PixelCover::intersect(box, PixelCover::Box{0, 0, mWidth, mHeight});
        if (clip.empty()) return;
        const int c0 = clip.x0 / kTile;
        const int c1 = (clip.x1 - 1) / kTile;
        for (int row = clip.y0 / kTile; row <= (clip.y1 - 1) / kTile; ++row) {
            const std::size_t first = static_cast<std::size_t>(row) * static_cast<std::size_t>(mColumns);
            for (int c = c0; c <= c1; ++c) visit(first + static_cast<std::size_t>(c));
        }
    }

private:
    int mWidth = 0;
    int mHeight = 0;
    int mColumns = 0;
    int mRows = 0;
    std::vector<unsigned char> mMarked;
    bool mAny = false;
};
