/*
 * Keeps one byte per tile, row by row starting at y = 0, plus a flag telling whether any tile
 * might be marked. mark, unmark, add and keep change the bytes. boxes merges marked runs into
 * rectangles that do not overlap, and triangles hands those rectangles to PixelCover for
 * clip-space vertices.
 */
#include "render/graphics/frame_plan/alpha_tiles.h"

#include <algorithm>

void AlphaTiles::reset(int width, int height) {
    mWidth = std::max(width, 0);
    mHeight = std::max(height, 0);
    // Rounded up so a partial tile counts. Width 100 gives 7 columns, and the last one covers only
    // pixels 96 to 100.
    mColumns = (mWidth + kTile - 1) / kTile;
    mRows = (mHeight + kTile - 1) / kTile;
    mMarked.assign(static_cast<std::size_t>(mColumns) * static_cast<std::size_t>(mRows), 0);
    mAny = false;
}

void AlphaTiles::mark(const PixelCover::Box& box) {
    forEachTile(box, [this](std::size_t tile) { markTile(tile); });
}

void AlphaTiles::markAll() { mark(PixelCover::Box{0, 0, mWidth, mHeight}); }

void AlphaTiles::unmark(const PixelCover::Box& box) {
    const PixelCover::Box clip = PixelCover::intersect(box, PixelCover::Box{0, 0, mWidth, mHeight});
    if (clip.empty()) return;
    // A tile cut by the window's right or top edge counts as whole there.
    const int c0 = (clip.x0 + kTile - 1) / kTile;
    // x1 equal to the width gives c1 = 7 for width 100, so the cut tile at 96 to 100 is included.
    const int c1 = clip.x1 == mWidth ? mColumns : clip.x1 / kTile;
    const int r0 = (clip.y0 + kTile - 1) / kTile;
    const int r1 = clip.y1 == mHeight ? mRows : clip.y1 / kTile;
    for (int row = r0; row < r1; ++row) {
        auto first = mMarked.begin() + static_cast<std::ptrdiff_t>(row) * mColumns;
        if (c0 < c1) std::fill(first + c0, first + c1, 0);
    }
}

void AlphaTiles::add(const AlphaTiles& other) {
    if (other.mMarked.size() != mMarked.size()) {
        // Grids of different layouts cannot be combined tile by tile, so every tile is marked
        // instead.
        markAll();
        return;
    }
    for (std::size_t i = 0; i < mMarked.size(); ++i) mMarked[i] |= other.mMarked[i];
    mAny = mAny || other.mAny;
}

void AlphaTiles::keep(const AlphaTiles& mask) {
    // With a mask of another size the tiles stay as they were.
    if (mask.mMarked.size() != mMarked.size()) return;
    mAny = false;
    for (std::size_t i = 0; i < mMarked.size(); ++i) {
        // Keeps only tiles marked in both grids and recomputes the any-marked flag from the
        // result.
        mMarked[i] = mMarked[i] && mask.mMarked[i] ? 1 : 0;
        mAny = mAny || mMarked[i];
    }
}

std::size_t AlphaTiles::count() const {
    // Counts bytes equal to 1, the only value the shown code writes for a marked tile.
    return static_cast<std::size_t>(std::count(mMarked.begin(), mMarked.end(), static_cast<unsigned char>(1)));
}

std::vector<PixelCover::Box> AlphaTiles::boxes() const {
    std::vector<PixelCover::Box> out;
    if (!mAny) return out;
    // The boxes still open at the row below: a run that starts and ends at
    // the same columns in this row grows its box by a row.
    std::vector<std::size_t> open;
    std::vector<std::size_t> next;
    for (int row = 0; row < mRows; ++row) {
        const unsigned char* tiles = mMarked.data() + static_cast<std::ptrdiff_t>(row) * mColumns;
        const int y0 = row * kTile;
        const int y1 = std::min((row + 1) * kTile, mHeight);
        next.clear();
        std::size_t o = 0;
        for (int c = 0; c < mColumns;) {
            if (!tiles[c]) {
                ++c;
                continue;
            }
            const int first = c;
            while (c < mColumns && tiles[c]) ++c;
            const int x0 = first * kTile;
            // The run's right edge is cut at the window width, matching a partial last column.
            const int x1 = std::min(c * kTile, mWidth);
            while (o < open.size() && out[open[o]].x0 < x0) ++o;
            // A box grows only when the run has the same x0 and x1. With columns 2 to 4 marked in
            // rows 0 and 1, one box results, x 32 to 80 and y 0 to 32. If row 1 had columns 2 to 5
            // instead, a new box would start.
            if (o < open.size() && out[open[o]].x0 == x0 && out[open[o]].x1 == x1) {
                out[open[o]].y1 = y1;
                next.push_back(open[o]);
            } else {
                out.push_back(PixelCover::Box{x0, y0, x1, y1});
                next.push_back(out.size() - 1);
            }
        }
        open.swap(next);
    }
    return out;
}

std::vector<float> AlphaTiles::triangles() const { return PixelCover::triangles(boxes(), mWidth, mHeight); }
