#pragma once

#include <array>

#include "core/api/export.h"

// The fades and the glitch strength of the screen effects, without OpenGL:
// six ramps advanced once a frame and the values the overlays draw with.
//
// Kinds: 1 fade to black, 2 fade to clear, 3 fade to black under the UI,
// 4 fade to clear under the UI, 5 glitch strength up, 6 glitch strength down.
class OMBRELUNE_API ScreenEffects {
public:
    static constexpr float kGlitchRest = 0.0001f;
    static constexpr float kGlitchFull = 0.02f;
    static constexpr float kGlitchStep = 0.004975f;
    static constexpr int kDefaultGridSize = 150;

    struct Ramp {
        float timer = 0.0f;
        float duration = 0.0f;
        bool active = false;
    };

    // Starts (or, while it runs, re-times) the ramp of the kind: sets its
    // duration, clears the completion flag, sets the under-the-UI flag for
    // kinds 3 and 4 and clears it for the others. The timer is kept. Kinds
    // outside 1 to 6 are ignored.
    void start(unsigned kind, float duration);

    // Advances every running ramp by dt seconds, kinds 1 to 6 in order. A
    // ramp that passes its end takes its end value, stops, resets its timer
    // and raises the completion flag.
    void advance(float dt);

    // The completion flag, cleared by the call.
    bool takeComplete();
    // Kind 1 to 6: whether that ramp runs; any other kind: whether any runs.
    bool isFading(unsigned kind) const;

    const Ramp& ramp(unsigned kind) const { return mRamps[kind - 1]; }

    bool fadeComplete = false;
    // The running fade is drawn under the UI group (kinds 3 and 4).
    bool viewportFade = false;
    float fadeAlpha = 0.0f;
    float glitchAlpha = 0.0f;
    float glitchStrength = kGlitchRest;
    float mosaicSizeX = kGlitchRest;
    float mosaicSizeY = kGlitchRest;
    float chromaticAberration = 0.0f;
    int glitchGridSize = kDefaultGridSize;

private:
    void finish(Ramp& ramp);

    std::array<Ramp, 6> mRamps{};
};
