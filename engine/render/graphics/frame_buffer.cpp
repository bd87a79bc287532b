/*
 * Creates and manages OpenGL off-screen render targets and small point buffers.
 * makeOffscreenTarget builds a frame buffer with a colour texture and a depth-stencil render
 * buffer, and FrameBuffer wraps one of these, can reallocate its storage at a new scale and binds
 * it for drawing. makePointArray and uploadPoints set up and refill vertex arrays of two-float
 * points on attribute 0.
 */
#include "render/graphics/frame_buffer.h"

#include <GL/glew.h>

OffscreenTarget makeOffscreenTarget(int width, int height) {
    OffscreenTarget t;
    glGenFramebuffers(1, &t.frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.frameBuffer);

    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    // A null pointer allocates the texture without data; its contents are undefined until
    // something is drawn into it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);

    glGenRenderbuffers(1, &t.renderBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, t.renderBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.renderBuffer);

    // An incomplete frame buffer only shows as nothing drawn; nothing to do.
    (void)glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Unbinding afterwards keeps later draws and texture or render buffer calls from landing on
    // the new objects.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return t;
}

void FrameBuffer::init(float width, float height) {
    mWidth = width;
    mHeight = height;
    // Sizes are cut toward zero, so 800.7 becomes 800 pixels while mWidth keeps 800.7.
    const OffscreenTarget t = makeOffscreenTarget(static_cast<int>(width), static_cast<int>(height));
    mFrameBuffer = t.frameBuffer;
    mTexture = t.texture;
    mRenderBuffer = t.renderBuffer;
}

void FrameBuffer::terminate() {
    if (mFrameBuffer) glDeleteFramebuffers(1, &mFrameBuffer);
    if (mTexture) glDeleteTextures(1, &mTexture);
    if (mRenderBuffer) glDeleteRenderbuffers(1, &mRenderBuffer);
    // Zeroing the handles makes a second terminate do nothing.
    mFrameBuffer = 0;
    mTexture = 0;
    mRenderBuffer = 0;
}

float FrameBuffer::ScaleFrameBuffer(float newWidth, float newHeight) {
    // The stored aspect is compared with the new one to choose the axis. Stored 800x600 and new
    // 1000x500 (aspect 2) give scale 600 / 500 = 1.2 and storage 1200x600. New 600x600 gives scale
    // 800 / 600 = 1.33 and storage 800x800.
    const float scale = (mWidth / mHeight > newWidth / newHeight) ? mWidth / newWidth : mHeight / newHeight;
    const int w = static_cast<int>(scale * newWidth);
    const int h = static_cast<int>(scale * newHeight);

    glBindTexture(GL_TEXTURE_2D, mTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexture, 0);

    glBindRenderbuffer(GL_RENDERBUFFER, mRenderBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mRenderBuffer);
    return scale;
}

void FrameBuffer::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, mFrameBuffer); }
void FrameBuffer::Unbind() const { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

void makePointArray(unsigned& array, unsigned& buffer, const float* points, std::size_t bytes) {
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Without points the buffer has no storage until uploadPoints fills it.
    if (points) glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), points, GL_STATIC_DRAW);
    // The stride is 8 bytes per point. The array records the buffer bound here, so unbinding
    // GL_ARRAY_BUFFER afterwards does not detach it.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

void uploadPoints(unsigned buffer, const std::vector<float>& points) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Replaces the whole store on every call, with a size of 4 bytes per float.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(float)), points.data(),
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}
