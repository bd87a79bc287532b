/*
 * Gathers milliseconds for named parts of a picture, frame by frame, and every kFrames frames
 * reports each part's median and starts over. Times added to one part within a frame are summed,
 * and endFrame closes the frame.
 */
#include "render/graphics/pass_timing.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

bool PassTiming::requested() {
    const char* value = std::getenv("OMBRELUNE_PASS_TIMES");
    // An unset, empty or "0" value turns timing off, and any other value turns it on.
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

void PassTiming::add(const std::string& part, double ms) {
    auto found = std::find_if(mParts.begin(), mParts.end(), [&](const auto& p) { return p.first == part; });
    if (found == mParts.end()) {
        mParts.emplace_back(part, std::vector<double>());
        found = std::prev(mParts.end());
    }
    // A part first seen late in the summary counts 0 in the frames before.
    std::vector<double>& frames = found->second;
    // For example, a part first added when mFrames is 3 gets four zeros, and the last one takes
    // ms.
    frames.resize(static_cast<std::size_t>(mFrames) + 1, 0.0);
    frames.back() += ms;
}

std::string PassTiming::endFrame() {
    ++mFrames;
    if (mFrames < kFrames) return {};
    std::string line = fmt::format("picture parts over {} frames, median ms:", mFrames);
    const char* separator = " ";
    for (auto& [name, frames] : mParts) {
        // Parts missing from the last frames are padded with 0 so every part has mFrames values.
        frames.resize(static_cast<std::size_t>(mFrames), 0.0);
        std::sort(frames.begin(), frames.end());
        const std::size_t mid = frames.size() / 2;
        // With an even count the two middle values are averaged: [1, 2, 3, 9] gives (2 + 3) / 2 =
        // 2.5.
        const double median = frames.size() % 2 ? frames[mid] : (frames[mid - 1] + frames[mid]) / 2.0;
        line += fmt::format("{}{} {:.2f}", separator, name, median);
        separator = ", ";
    }
    mParts.clear();
    mFrames = 0;
    return line;
}
