/*
 * Runs the six ramps that ScreenEffects declares. start arms a ramp. advance moves each running
 * ramp and writes fadeAlpha or glitchStrength. takeComplete hands the completion flag to one
 * reader. All ramps write the same shared fields, so when two run at once, the kind handled later
 * in advance's loop sets the value drawn that frame.
 */
#include "render/graphics/screen_effects.h"

void ScreenEffects::start(unsigned kind, float duration) {
    // kind is unsigned, so 0 fails the first test and 7 or more fails the second.
    if (kind < 1 || kind > mRamps.size()) return;
    Ramp& r = mRamps[kind - 1];
    r.duration = duration;
    fadeComplete = false;
    viewportFade = (kind == 3 || kind == 4);
    r.active = true;
}

void ScreenEffects::finish(Ramp& ramp) {
    ramp.active = false;
    ramp.timer = 0.0f;
    fadeComplete = true;
}

void ScreenEffects::advance(float dt) {
    for (unsigned kind = 1; kind <= mRamps.size(); ++kind) {
        Ramp& r = mRamps[kind - 1];
        if (!r.active) continue;
        r.timer += dt;
        // A ramp without a positive duration ends at once; dividing by it
        // would leave NaN in the alpha.
        const bool instant = !(r.duration > 0.0f);
        // For example, duration 0.5 with timer 0.6 gives t 1.2, which is past the end. An instant
        // ramp takes t 2, beyond the end of either fade, so it finishes on its first advance.
        const float t = instant ? 2.0f : r.timer / r.duration;
        switch (kind) {
        case 1:
        case 3:
            fadeAlpha = t;
            if (fadeAlpha > 1.0f) {
                fadeAlpha = 1.0f;
                finish(r);
            }
            break;
        case 2:
        case 4:
            fadeAlpha = 1.0f - t;
            if (fadeAlpha < 0.0f) {
                fadeAlpha = 0.0f;
                finish(r);
            }
            break;
        case 5:
            // For example, t 1 gives 0.004975 + 0.0001 = 0.005075. The strength passes kGlitchFull
            // 0.02 only once t is above 4.
            glitchStrength = instant ? kGlitchFull + 1.0f : t * kGlitchStep + kGlitchRest;
            if (glitchStrength > kGlitchFull) {
                glitchStrength = kGlitchFull;
                finish(r);
            }
            break;
        default:
            // An instant fall goes straight below kGlitchRest, so the clamp below sets the rest
            // value and ends the ramp.
            glitchStrength = instant ? 0.0f : kGlitchFull - t * kGlitchStep;
            if (glitchStrength < kGlitchRest) {
                glitchStrength = kGlitchRest;
                finish(r);
            }
            break;
        }
    }
}

bool ScreenEffects::takeComplete() {
    const bool complete = fadeComplete;
    fadeComplete = false;
    return complete;
}

bool ScreenEffects::isFading(unsigned kind) const {
    // Any kind outside 1 to 6, including 0, asks about all six ramps at once.
    if (kind >= 1 && kind <= mRamps.size()) return mRamps[kind - 1].active;
    for (const Ramp& r : mRamps) {
        if (r.active) return true;
    }
    return false;
}
