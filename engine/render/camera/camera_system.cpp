/*
 * Keeps one process-wide Camera that holds the followed position, zoom, viewport rectangle, bounds
 * and shake, and turns them into a view matrix (translation) and a projection matrix (zoom plus
 * window-centre offset). Position setters rebuild the view, zoom setters rebuild the projection,
 * and viewport, window and bound setters only store values that later rebuilds read. UpdateView
 * also pushes the scissor state to OpenGL whenever a context is current. The CameraSys functions
 * forward to the instance, and the mouse functions pass input positions through ToWorld.
 */
#include "render/camera/camera_system.h"

#include <cstdlib>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "core/globals/globals.h"
#include "core/input/input_sys.h"
#include "render/camera/camera_sys.h"

// Built on the first call. The constructor builds both matrices while the window size is still
// zero.
Camera& Camera::getInstance() {
    static Camera instance;
    return instance;
}

Camera::Camera() {
    UpdateProjection();
    UpdateView();
}

// Also zeroes the window size, so SetWindowSize has to be called again before the projection or
// clamping centre on the window.
void Camera::Reset() {
    mViewportMode = false;
    mViewportWidth = mViewportHeight = 0;
    mViewportPos = Vector2D();
    mViewportCentre = Vector2D();
    mWindowWidth = mWindowHeight = 0;
    mBoundMode = false;
    mBoundFlags = 0;
    mLeft = mRight = mTop = mBottom = 0.0f;
    mZoom = 1.0f;
    mPosition = Vector2D();
    mShakeTime = mShakeMagnitude = 0.0f;
    UpdateProjection();
    UpdateView();
}

void Camera::UpdateView() {
    float sx = 0.0f;
    float sy = 0.0f;
    // A shake lasts only while time is left when a rebuild starts. Each rebuild takes g_dt off the
    // remaining time, so a shake is only seen in frames that call UpdateView.
    if (mShakeTime > 0.0f) {
        mShakeTime -= static_cast<float>(g_dt);
        // rand() % 100 - 50 lies in -50..49. With magnitude 0.1 the offset is between -5 and 4.9
        // pixels, drawn again on every call.
        sx = static_cast<float>(std::rand() % 100 - 50) * mShakeMagnitude;
        sy = static_cast<float>(std::rand() % 100 - 50) * mShakeMagnitude;
    }
    float tx = 0.0f;
    float ty = 0.0f;
    if (mViewportMode) {
        mScissor.enabled = true;
        // The shake is added to the scissor origin as well, so the clipped rectangle moves with
        // the picture.
        mScissor.x = static_cast<int>(sx + mViewportPos.x);
        mScissor.y = static_cast<int>(sy + mViewportPos.y);
        mScissor.width = mViewportWidth;
        mScissor.height = mViewportHeight;
        // Example: window width 800, viewport centre x 200, position x 50 and no shake give tx =
        // 200 - 50 - 400 = -250. The projection's +400 then places the followed x at 200.
        tx = mViewportCentre.x - mPosition.x + sx - static_cast<float>(mWindowWidth) * 0.5f;
        ty = mViewportCentre.y - mPosition.y + sy - static_cast<float>(mWindowHeight) * 0.5f;
    } else {
        mScissor.enabled = false;
        // Without a viewport the translation is the negated position plus the shake, and the
        // projection's window-centre offset centres it.
        tx = sx - mPosition.x;
        ty = sy - mPosition.y;
    }
    mView = Matrix3x3(1.0f, 0.0f, tx, 0.0f, 1.0f, ty, 0.0f, 0.0f, 1.0f);
    // Because of this call, every position change or rebuild also sets or clears GL_SCISSOR_TEST.
    applyScissor();
}

void Camera::applyScissor() const {
    // The camera is also used (and tested) before any window exists.
    if (glfwGetCurrentContext() == nullptr) return;
    if (mScissor.enabled) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(mScissor.x, mScissor.y, static_cast<GLsizei>(mScissor.width),
                  static_cast<GLsizei>(mScissor.height));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void Camera::UpdateProjection() {
    // Example: an 800x600 window at zoom 2 gives rows (2, 0, 400), (0, 2, 300), (0, 0, 1).
    mProjection = Matrix3x3(mZoom, 0.0f, static_cast<float>(mWindowWidth) * 0.5f,
                            0.0f, mZoom, static_cast<float>(mWindowHeight) * 0.5f,
                            0.0f, 0.0f, 1.0f);
}

void Camera::clamp() {
    // The window size is halved in integers before the zoom divides it. Width 801 at zoom 2 gives
    // 400 / 2 = 200 world pixels.
    const float halfW = static_cast<float>(mWindowWidth / 2) / mZoom;
    const float halfH = static_cast<float>(mWindowHeight / 2) / mZoom;
    // Tested in this order so that, when the bounds are closer together
    // than the view, the least bound wins.
    if ((mBoundFlags & kBoundTop) && mPosition.y + halfH > mTop) mPosition.y = mTop - halfH;
    // Example: height 600, zoom 1, bottom 0 and y 100 give 0 > 100 - 300, so y becomes 300.
    if ((mBoundFlags & kBoundBottom) && mBottom > mPosition.y - halfH) mPosition.y = mBottom + halfH;
    if ((mBoundFlags & kBoundRight) && mPosition.x + halfW > mRight) mPosition.x = mRight - halfW;
    if ((mBoundFlags & kBoundLeft) && mLeft > mPosition.x - halfW) mPosition.x = mLeft + halfW;
}

void Camera::SetPosition(Vector2D position) {
    mPosition = position;
    // Clamping runs before the rebuild so the matrix uses the clamped position. Zoom changes alter
    // the half sizes but clamp nothing until the next SetPosition.
    if (mBoundMode) clamp();
    UpdateView();
}

void Camera::Move(Vector2D delta) {
    mPosition += delta;
    UpdateView();
}

void Camera::SetZoom(float zoom) {
    mZoom = zoom;
    UpdateProjection();
}

void Camera::Zoom(float delta) {
    mZoom += delta;
    UpdateProjection();
}

// Stores sizes only. The projection keeps the old centre until UpdateProjection, SetZoom, Zoom or
// Reset runs. The viewport size is reset to the whole window, but the viewport mode is left as it
// was.
void Camera::SetWindowSize(unsigned width, unsigned height) {
    mWindowWidth = width;
    mWindowHeight = height;
    mViewportWidth = width;
    mViewportHeight = height;
}

void Camera::SetViewportSize(int width, int height) {
    // A negative size becomes a very large unsigned value, fails the window test and is ignored.
    const unsigned w = static_cast<unsigned>(width);
    const unsigned h = static_cast<unsigned>(height);
    // Matching the window turns the mode off but keeps the stored viewport size. None of these
    // branches rebuilds the view, so the change shows at the next UpdateView.
    if (w == mWindowWidth && h == mWindowHeight) {
        mViewportMode = false;
    } else if (w <= mWindowWidth && h <= mWindowHeight) {
        mViewportWidth = w;
        mViewportHeight = h;
        mViewportMode = true;
    }
}

void Camera::SetViewportPos(Vector2D point, int anchor) {
    const float w = static_cast<float>(mViewportWidth);
    const float h = static_cast<float>(mViewportHeight);
    const float x = point.x;
    const float y = point.y;
    switch (anchor) {
    // Example: a 200x100 viewport with anchor 2 at (800, 600) gives position (600, 500) and centre
    // (700, 550).
    case 0: mViewportPos = Vector2D(x - w / 2, y - h / 2); break;
    case 1: mViewportPos = Vector2D(x, y - h); break;
    case 2: mViewportPos = Vector2D(x - w, y - h); break;
    case 3: mViewportPos = Vector2D(x, y); break;
    case 4: mViewportPos = Vector2D(x - w, y); break;
    case 5: mViewportPos = Vector2D(x - w / 2, y - h); break;
    case 6: mViewportPos = Vector2D(x - w / 2, y); break;
    case 7: mViewportPos = Vector2D(x, y - h / 2); break;
    case 8: mViewportPos = Vector2D(x - w, y - h / 2); break;
    // An unknown anchor keeps the old position, but the centre below is still recomputed from the
    // current size.
    default: break;
    }
    mViewportCentre = mViewportPos + Vector2D(w / 2, h / 2);
}

Vector2D Camera::ToWorld(Vector2D windowPoint) const {
    // Example: window point (500, 300), viewport centre (400, 300), zoom 2 and position (10, 0)
    // give (100, 0) / 2 + (10, 0) = (60, 0).
    return (windowPoint - mViewportCentre) / mZoom + mPosition;
}

void Camera::SetBound(Vector2D topLeft, Vector2D bottomRight) {
    // Stores the edges only. Which edges clamp is still set by the bound flags.
    mLeft = topLeft.x;
    mRight = bottomRight.x;
    mTop = topLeft.y;
    mBottom = bottomRight.y;
}

void Camera::SetBound(float value, unsigned flags) {
    // Every edge named in flags gets the value. For example, flags 5 (left and top) set mTop and
    // mLeft and add 5 to the bound flags.
    const unsigned order[] = {kBoundTop, kBoundBottom, kBoundRight, kBoundLeft};
    for (const unsigned bit : order) {
        if (!(flags & bit)) continue;
        mBoundFlags |= flags;
        switch (bit) {
        case kBoundTop: mTop = value; break;
        case kBoundBottom: mBottom = value; break;
        case kBoundRight: mRight = value; break;
        default: mLeft = value; break;
        }
    }
}

void Camera::SetShake(float seconds, float magnitude) {
    // Only stores the shake; UpdateView draws the offsets and counts the time down.
    mShakeTime = seconds;
    mShakeMagnitude = magnitude;
}

namespace CameraSys {

void SetPosition(Vector2D position) { Camera::getInstance().SetPosition(position); }
void Move(Vector2D delta) { Camera::getInstance().Move(delta); }
Vector2D GetPosition() { return Camera::getInstance().GetPosition(); }
void SetZoom(float zoom) { Camera::getInstance().SetZoom(zoom); }
void Zoom(float delta) { Camera::getInstance().Zoom(delta); }
float GetZoom() { return Camera::getInstance().GetZoom(); }
void SetViewportSize(int width, int height) { Camera::getInstance().SetViewportSize(width, height); }
void SetViewportPos(Vector2D point, int anchor) { Camera::getInstance().SetViewportPos(point, anchor); }
// Input positions pass through ToWorld, so the result depends on the viewport centre, zoom and
// position at the time of the call.
Vector2D MouseCurr() { return Camera::getInstance().ToWorld(InputSys::MouseCurrPos()); }
Vector2D MousePrev() { return Camera::getInstance().ToWorld(InputSys::MousePrevPos()); }
void SetBoundMode(bool on) { Camera::getInstance().SetBoundMode(on); }
void SetBoundFlag(unsigned flags) { Camera::getInstance().SetBoundFlag(flags); }
void UnsetBoundFlag(unsigned flags) { Camera::getInstance().UnsetBoundFlag(flags); }
void SetBound(Vector2D topLeft, Vector2D bottomRight) { Camera::getInstance().SetBound(topLeft, bottomRight); }
void SetBound(float value, unsigned flags) { Camera::getInstance().SetBound(value, flags); }
void SetShake(float seconds, float magnitude) { Camera::getInstance().SetShake(seconds, magnitude); }

}  // namespace CameraSys
