#pragma once

#include <algorithm>

// How a sprite is drawn, in the one place both its draw and the frame's plan
// read: the programs do the same on the GL side (shader.vert maps the
// texels, effect.vert grows the glow outline).
namespace SpriteRules {

// The glow outline's quad is the mesh grown around its origin by this
// factor; size is the Glow's (the program's "outlineScale").
inline float glowGrowth(float size) { return 1.0f + 2.0f * std::max(size, 0.0f); }

// A mesh texture coordinate to the texture's, for frame (frameX, frameY) of
// a sheet of framesX x framesY frames (a sheet of less than one frame
// counts as one).
inline float sheetTexel(float t, float frame, float frames) { return (t + frame) / std::max(frames, 1.0f); }

// Whether a sheet shows its whole texture as its one frame.
inline bool wholeTexture(float frameX, float frameY, float framesX, float framesY) {
    return framesX <= 1.0f && framesY <= 1.0f && frameX == 0.0f && frameY == 0.0f;
}

// Whether a textured sprite's pixels are its texels as they are (full alpha,
// no crop): where those texels are all full, blending gives the very same
// pixels, so it is drawn there without blending and hides what is under it.
inline bool paintsTexels(bool cropped, float alpha) { return !cropped && alpha >= 1.0f; }

// Whether a textured sprite leaves the alpha of the pixels it paints full
// when its texels are either full or clear: no glow outline (soft edges),
// no crop, alpha exactly 1.
inline bool keepsAlphaSharp(bool glowing, bool cropped, float alpha) { return !glowing && !cropped && alpha == 1.0f; }

}  // namespace SpriteRules
