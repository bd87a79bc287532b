#pragma once

#include <cstddef>
#include <vector>

#include "core/api/export.h"

// An off-screen render target: an RGBA colour texture and a depth-stencil
// render buffer attached to one frame buffer object. Needs a current GL
// context for everything but construction.
class OMBRELUNE_API FrameBuffer {
public:
    FrameBuffer() = default;

    // Stores the size and makes the frame buffer, its colour texture and its
    // render buffer at that size (converted toward zero); leaves 0 bound.
    void init(float width, float height);
    // Deletes the frame buffer, its texture and its render buffer.
    void terminate();
    // Reallocates the texture (RGB) and the render buffer at the stored size
    // scaled to cover newWidth x newHeight with the stored aspect, attaching
    // both to whatever frame buffer is bound. Returns the scale; the stored
    // size is unchanged.
    float ScaleFrameBuffer(float newWidth, float newHeight);

    void Bind() const;
    void Unbind() const;

    float& getWidth() { return mWidth; }
    float& getHeight() { return mHeight; }
    unsigned GetFrameTexture() const { return mTexture; }
    unsigned GetRenderBuffer() const { return mRenderBuffer; }
    unsigned GetFrameBuffer() const { return mFrameBuffer; }

private:
    unsigned mFrameBuffer = 0;
    unsigned mTexture = 0;
    unsigned mRenderBuffer = 0;
    float mWidth = 0.0f;
    float mHeight = 0.0f;
};

// Makes a frame buffer with an RGBA colour texture (linear filtering) and a
// depth-stencil render buffer of width x height; leaves 0 bound.
struct OffscreenTarget {
    unsigned frameBuffer = 0;
    unsigned texture = 0;
    unsigned renderBuffer = 0;
};
OffscreenTarget makeOffscreenTarget(int width, int height);

// A vertex array of two-float points (attribute 0) and its buffer, filled
// with bytes of points when given; and a buffer's points replaced.
void makePointArray(unsigned& array, unsigned& buffer, const float* points = nullptr, std::size_t bytes = 0);
void uploadPoints(unsigned buffer, const std::vector<float>& points);
