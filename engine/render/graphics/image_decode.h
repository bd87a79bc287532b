#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/graphics/frame_plan/pixel_cover.h"

// PNG files decoded to pixels in memory, one at a time or several on a small
// pool of worker threads. Decoding touches no GL state, so it may run off the
// main thread; the GL textures are made from the results on the main thread.
namespace ImageDecode {

struct FreePixels {
    void operator()(unsigned char* pixels) const;
};

// The pixels of one file, rows top to bottom as stored, `channels` bytes a
// pixel (1 to 4). Empty (no pixels) when the file could not be read or
// decoded.
struct Image {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<unsigned char, FreePixels> pixels;
    // No pixel is see-through: no alpha channel, or every alpha is full.
    bool opaque = false;
    // Every alpha is full or nothing: blended over full alpha, the picture
    // leaves the alpha full.
    bool sharpAlpha = false;
    // For a large picture that is not opaque (a panel with soft edges): a
    // box of texels [x0, x1) x [y0, y1), rows from the top (not the
    // window's pixels here), whose every alpha
    // is full; empty when none was found. Drawn at full alpha, the picture
    // hides what is under that box as an opaque one would.
    using Box = PixelCover::Box;
    Box opaqueBox;
    // Within such a box, one of 64K texels or more that all have the middle
    // texel's colour at full alpha (a panel's plain inside), or empty.
    // Drawn at full alpha, the picture's pixels there are that colour.
    Box colourBox;

    bool empty() const { return !pixels; }
};

// Decodes the file at `path` (a native or a portable path).
Image decodeFile(const std::string& path);

// The opaque box of a picture with an alpha channel (see Image::opaqueBox):
// from the full run of the middle row and of the middle column, each edge
// of the box holding a see-through texel moved in until none does.
Image::Box findOpaqueBox(const unsigned char* pixels, int width, int height, int channels);
// The same for the texels equal to the middle one (every channel), which
// must have full alpha: empty otherwise.
Image::Box findColourBox(const unsigned char* pixels, int width, int height, int channels);

// The width times the height a PNG file's header gives, 0 for a file that
// cannot be read or is not a PNG.
std::uint64_t pixelCount(const std::string& path);

// Decodes every file of `paths` on up to `threads` worker threads (0: a
// number fitted to the machine) and gives each image to `use` on the
// calling thread, in the order of `paths`, as soon as it and every image
// before it are decoded. The largest pictures (by their headers' sizes) are
// started first, the others in the list's order.
void decodeFiles(const std::vector<std::string>& paths, const std::function<void(std::size_t, Image&)>& use,
                 unsigned threads = 0);

// Makes every thread allocate from one heap. The workers' decoded pictures
// are freed on the main thread once they are textures; with one heap that
// memory serves the next state's load. With a heap per worker each one keeps
// its own share (over a hundred megabytes more after a few state changes),
// and handing it back instead makes every load fault in fresh pages, which
// costs more than the decoding saves. Called once at start-up, before any
// other thread runs.
void shareOneHeap();

}  // namespace ImageDecode
