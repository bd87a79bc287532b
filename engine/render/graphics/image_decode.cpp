#include "render/graphics/image_decode.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

#include <stb_image.h>

#include "core/platform/path.h"

namespace ImageDecode {

namespace {

// More workers than this gain little on a machine that also renders.
constexpr unsigned kMostWorkers = 4;

// Whether every pixel's alpha (the last of 2 or 4 channels) is full, and
// whether every one is either full or nothing. A see-through picture usually
// shows the first within its first rows.
void readAlpha(Image& image) {
    image.opaque = true;
    image.sharpAlpha = true;
    if (image.channels == 1 || image.channels == 3) return;
    const unsigned char* pixels = image.pixels.get();
    const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    const std::size_t step = static_cast<std::size_t>(image.channels);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char a = pixels[i * step + step - 1];
        if (a == 255) continue;
        image.opaque = false;
        if (a != 0) {
            image.sharpAlpha = false;
            return;
        }
    }
}

// Only a box that can hide 64K pixels is worth finding.
constexpr long long kLeastOpaqueBox = 256 * 256;

}  // namespace

namespace {

// The box around the middle texel whose every texel passes `keep`: from the
// run of such texels along the middle row and the middle column, each edge
// holding another texel moved in until none does. Empty when the middle
// texel does not pass.
template <typename Keep>
Image::Box growBox(int width, int height, const Keep& keep) {
    const int mx = width / 2;
    const int my = height / 2;
    if (!keep(mx, my)) return {};
    Image::Box box{mx, my, mx + 1, my + 1};
    while (box.x0 > 0 && keep(box.x0 - 1, my)) --box.x0;
    while (box.x1 < width && keep(box.x1, my)) ++box.x1;
    while (box.y0 > 0 && keep(mx, box.y0 - 1)) --box.y0;
    while (box.y1 < height && keep(mx, box.y1)) ++box.y1;
    const auto rowKept = [&](int y) {
        for (int x = box.x0; x < box.x1; ++x) {
            if (!keep(x, y)) return false;
        }
        return true;
    };
    const auto columnKept = [&](int x) {
        for (int y = box.y0; y < box.y1; ++y) {
            if (!keep(x, y)) return false;
        }
        return true;
    };
    // Each pass moves in every edge that holds another texel.
    bool moved = true;
    while (moved && !box.empty()) {
        moved = false;
        // Each call after the first checks the box is not empty yet: an
        // empty box would make rowKept(y1 - 1) read row -1.
        const auto in = [&](bool other, int& edge, int step) {
            if (!other) return;
            edge += step;
            moved = true;
        };
        in(!rowKept(box.y0), box.y0, 1);
        in(!box.empty() && !rowKept(box.y1 - 1), box.y1, -1);
        in(!box.empty() && !columnKept(box.x0), box.x0, 1);
        in(!box.empty() && !columnKept(box.x1 - 1), box.x1, -1);
    }
    if (box.empty()) return {};
    // The edges alone say nothing of the inside (a line of text may run
    // between the middle row and column): every texel must pass.
    for (int y = box.y0 + 1; y < box.y1 - 1; ++y) {
        for (int x = box.x0 + 1; x < box.x1 - 1; ++x) {
            if (!keep(x, y)) return {};
        }
    }
    return box;
}

bool withAlpha(const unsigned char* pixels, int width, int height, int channels) {
    return pixels && width > 0 && height > 0 && (channels == 2 || channels == 4);
}

const unsigned char* texel(const unsigned char* pixels, int width, int channels, int x, int y) {
    return pixels + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                        static_cast<std::size_t>(channels);
}

}  // namespace

Image::Box findOpaqueBox(const unsigned char* pixels, int width, int height, int channels) {
    if (!withAlpha(pixels, width, height, channels)) return {};
    return growBox(width, height, [&](int x, int y) { return texel(pixels, width, channels, x, y)[channels - 1] == 255; });
}

Image::Box findColourBox(const unsigned char* pixels, int width, int height, int channels) {
    if (!withAlpha(pixels, width, height, channels)) return {};
    const unsigned char* middle = texel(pixels, width, channels, width / 2, height / 2);
    if (middle[channels - 1] != 255) return {};
    const auto n = static_cast<std::size_t>(channels);
    return growBox(width, height,
                   [&](int x, int y) { return std::memcmp(texel(pixels, width, channels, x, y), middle, n) == 0; });
}

void FreePixels::operator()(unsigned char* pixels) const { stbi_image_free(pixels); }

Image decodeFile(const std::string& path) {
    Image image;
    std::FILE* file = std::fopen(Platform::nativePath(path).c_str(), "rb");
    if (!file) return image;
    // No vertical flip: the file's first row is texture row 0.
    image.pixels.reset(stbi_load_from_file(file, &image.width, &image.height, &image.channels, 0));
    std::fclose(file);
    // Worked out here, on the decoding thread, for the renderer to draw such
    // a picture without blending.
    if (image.pixels) readAlpha(image);
    if (image.pixels && !image.opaque &&
        static_cast<long long>(image.width) * static_cast<long long>(image.height) >= kLeastOpaqueBox) {
        image.opaqueBox = findOpaqueBox(image.pixels.get(), image.width, image.height, image.channels);
        if (!image.opaqueBox.empty()) {
            image.colourBox = findColourBox(image.pixels.get(), image.width, image.height, image.channels);
        }
        if (image.colourBox.area() < kLeastOpaqueBox) image.colourBox = {};
    }
    return image;
}

std::uint64_t pixelCount(const std::string& path) {
    // The signature, then the header chunk's length and type, then its
    // width and height as big-endian 32-bit numbers.
    std::array<unsigned char, 24> head{};
    std::FILE* file = std::fopen(Platform::nativePath(path).c_str(), "rb");
    if (!file) return 0;
    const bool read = std::fread(head.data(), 1, head.size(), file) == head.size();
    std::fclose(file);
    if (!read || std::memcmp(head.data() + 12, "IHDR", 4) != 0) return 0;
    const auto be32 = [&](std::size_t at) {
        return std::uint64_t{head[at]} << 24 | std::uint64_t{head[at + 1]} << 16 | std::uint64_t{head[at + 2]} << 8 |
               std::uint64_t{head[at + 3]};
    };
    return be32(16) * be32(20);
}

void decodeFiles(const std::vector<std::string>& paths, const std::function<void(std::size_t, Image&)>& use,
                 unsigned threads) {
    const std::size_t count = paths.size();
    if (count == 0) return;
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers);
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, count));

    struct Slot {
        Image image;
        bool ready = false;
    };
    std::vector<Slot> slots(count);
    std::mutex mutex;
    std::condition_variable decoded;
    // The largest pictures start first: the load lasts at least as long as
    // the largest one takes, and the small ones fill the other workers.
    std::vector<std::size_t> starts(count);
    std::iota(starts.begin(), starts.end(), std::size_t{0});
    std::vector<std::uint64_t> sizes(count);
    for (std::size_t i = 0; i < count; ++i) sizes[i] = pixelCount(paths[i]);
    std::stable_sort(starts.begin(), starts.end(), [&](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
    std::atomic<std::size_t> nextStart{0};
    auto work = [&] {
        for (std::size_t n = nextStart++; n < count; n = nextStart++) {
            const std::size_t i = starts[n];
            Image image = decodeFile(paths[i]);
            {
                const std::lock_guard<std::mutex> lock(mutex);
                slots[i].image = std::move(image);
                slots[i].ready = true;
            }
            decoded.notify_all();
        }
    };

    // Joined on the way out, also when `use` throws.
    std::vector<std::jthread> workers;
    workers.reserve(threads);
    try {
        for (unsigned t = 0; t < threads; ++t) workers.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: the ones started share the work.
    }
    if (workers.empty()) work();  // not one thread: decode them all here

    for (std::size_t i = 0; i < count; ++i) {
        Image image;
        {
            std::unique_lock<std::mutex> lock(mutex);
            decoded.wait(lock, [&] { return slots[i].ready; });
            image = std::move(slots[i].image);
        }
        use(i, image);
    }
}

void shareOneHeap() { mallopt(M_ARENA_MAX, 1); }

}  // namespace ImageDecode
