#include "render/graphics/image_decode.h"

#include <malloc.h>

#include <algorithm>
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

}  // namespace

void FreePixels::operator()(unsigned char* pixels) const { stbi_image_free(pixels); }

Image decodeFile(const std::string& path) {
    Image image;
    std::FILE* file = std::fopen(Platform::nativePath(path).c_str(), "rb");
    if (!file) return image;
    // No vertical flip: the file's first row is texture row 0.
    image.pixels.reset(stbi_load_from_file(file, &image.width, &image.height, &image.channels, 0));
    std::fclose(file);
    return image;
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
    std::atomic<std::size_t> nextIndex{0};
    auto work = [&] {
        for (std::size_t i = nextIndex++; i < count; i = nextIndex++) {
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
