#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

    bool empty() const { return !pixels; }
};

// Decodes the file at `path` (a native or a portable path).
Image decodeFile(const std::string& path);

// Decodes every file of `paths` on up to `threads` worker threads (0: a
// number fitted to the machine) and gives each image to `use` on the
// calling thread, in the order of `paths`, as soon as it and every image
// before it are decoded. The files are started in the list's order too, so
// only a few decoded images wait at any time.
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
