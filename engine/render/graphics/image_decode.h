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

// Makes large blocks (decoded images, the decoder's buffers, texture
// storage) come from their own memory mappings, returned to the system when
// freed, in every thread's heap. Without it glibc raises its threshold after
// the first big block is freed and serves the next ones from heaps that keep
// the memory: over a hundred megabytes after a few state changes. Called
// once at start-up.
void returnLargeBlocksToTheSystem();

// Hands the free memory at the top and in the middle of the heaps back to
// the system. Decoding leaves tens of megabytes free in the heaps (glibc
// serves big blocks from them once the first big block was freed); call
// this after a game state's load.
void releaseFreeMemory();

}  // namespace ImageDecode
