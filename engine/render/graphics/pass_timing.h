#pragma once

#include <string>
#include <utility>
#include <vector>

// A breakdown of the frame's picture for benchmarks, kept free of OpenGL.
// With OMBRELUNE_PASS_TIMES set in the environment the GraphicsSystem waits
// for the GL to finish around each part it draws (each large sprite by name,
// the small sprites together, the overlays, what is drawn after the pass,
// the copy to the window) and hands the time of each part here; every
// kFrames frames the median of each part over those frames is one line of
// the performance log. The waits keep the parts from overlapping in the
// rasteriser, so a frame timed this way is slower as a whole: whole-frame
// figures come from runs without it.
class PassTiming {
public:
    static constexpr int kFrames = 30;

    // Whether OMBRELUNE_PASS_TIMES is set to something other than 0.
    static bool requested();

    // Adds ms to the part's time in the frame being drawn.
    void add(const std::string& part, double ms);
    // Ends the frame. Every kFrames frames, the summary line ("picture parts
    // over 30 frames, median ms: name 1.23, ..."), the parts in the order
    // they were first seen and a part missing from a frame counted as 0;
    // otherwise empty.
    std::string endFrame();

private:
    // Each part's time in every frame of the summary so far.
    std::vector<std::pair<std::string, std::vector<double>>> mParts;
    int mFrames = 0;
};
