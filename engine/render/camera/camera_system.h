#pragma once

#include "core/math/matrix3x3.h"
#include "core/math/vector2d.h"

// The view of the world that everything drawn in camera mode goes through:
// a followed position shown at the window (or viewport) centre, a zoom
// around it, an optional shake, optional bounds and an optional viewport
// rectangle enforced with the scissor test. One instance for the process,
// reached through Camera::getInstance or the CameraSys facade.
class Camera {
public:
    // Bound flags.
    static constexpr unsigned kBoundLeft = 1;
    static constexpr unsigned kBoundRight = 2;
    static constexpr unsigned kBoundTop = 4;
    static constexpr unsigned kBoundBottom = 8;
    static constexpr unsigned kAllBounds = 15;

    // The scissor state the last UpdateView asked for.
    struct Scissor {
        bool enabled = false;
        int x = 0;
        int y = 0;
        unsigned width = 0;
        unsigned height = 0;
    };

    static Camera& getInstance();

    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    // Back to the values at construction, matrices rebuilt.
    void Reset();

    // Rebuilds the view (translation) and, when a GL context is current,
    // applies the scissor state. Advances the shake by g_dt.
    void UpdateView();
    // Rebuilds the projection: window centre translation times the zoom.
    void UpdateProjection();

    void SetPosition(Vector2D position);
    void Move(Vector2D delta);
    Vector2D GetPosition() const { return mPosition; }
    void SetZoom(float zoom);
    void Zoom(float delta);
    float GetZoom() const { return mZoom; }

    void SetWindowSize(unsigned width, unsigned height);
    void SetViewportSize(int width, int height);
    void SetViewportPos(Vector2D point, int anchor);

    // Window pixels (y up) to world pixels.
    Vector2D ToWorld(Vector2D windowPoint) const;

    void SetBoundMode(bool on) { mBoundMode = on; }
    void SetBoundFlag(unsigned flags) { mBoundFlags |= flags; }
    void UnsetBoundFlag(unsigned flags) { mBoundFlags &= ~flags; }
    void SetBound(Vector2D topLeft, Vector2D bottomRight);
    void SetBound(float value, unsigned flags);
    void SetShake(float seconds, float magnitude);

    const Matrix3x3& View() const { return mView; }
    const Matrix3x3& Projection() const { return mProjection; }

    bool ViewportMode() const { return mViewportMode; }
    unsigned ViewportWidth() const { return mViewportWidth; }
    unsigned ViewportHeight() const { return mViewportHeight; }
    Vector2D ViewportPosition() const { return mViewportPos; }
    Vector2D ViewportCentre() const { return mViewportCentre; }
    unsigned BoundFlags() const { return mBoundFlags; }
    float ShakeTime() const { return mShakeTime; }
    const Scissor& LastScissor() const { return mScissor; }

private:
    Camera();

    void clamp();
    void applyScissor() const;

    bool mViewportMode = false;
    unsigned mViewportWidth = 0;
    unsigned mViewportHeight = 0;
    Vector2D mViewportPos;
    Vector2D mViewportCentre;
    unsigned mWindowWidth = 0;
    unsigned mWindowHeight = 0;
    bool mBoundMode = false;
    unsigned mBoundFlags = 0;
    float mLeft = 0.0f;
    float mRight = 0.0f;
    float mTop = 0.0f;
    float mBottom = 0.0f;
    float mZoom = 1.0f;
    Vector2D mPosition;
    Matrix3x3 mView;
    Matrix3x3 mProjection;
    float mShakeTime = 0.0f;
    float mShakeMagnitude = 0.0f;
    Scissor mScissor;
};
