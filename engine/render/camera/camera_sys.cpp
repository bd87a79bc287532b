/*
 * Forwards each CameraSys call to the Camera singleton. MouseCurr and MousePrev take the input
 * system's current and previous mouse positions and map them through the camera's ToWorld.
 */
#include "render/camera/camera_sys.h"

#include "core/input/input_sys.h"
#include "render/camera/camera.h"

namespace CameraSys {

void SetPosition(Vector2D position) { Camera::getInstance().SetPosition(position); }
void Move(Vector2D delta) { Camera::getInstance().Move(delta); }
Vector2D GetPosition() { return Camera::getInstance().GetPosition(); }
void SetZoom(float zoom) { Camera::getInstance().SetZoom(zoom); }
void Zoom(float delta) { Camera::getInstance().Zoom(delta); }
float GetZoom() { return Camera::getInstance().GetZoom(); }
void SetViewportSize(int width, int height) { Camera::getInstance().SetViewportSize(width, height); }
void SetViewportPos(Vector2D point, int anchor) { Camera::getInstance().SetViewportPos(point, anchor); }
// Both mouse calls use the camera as it is at the moment of the call. After a Move or Zoom,
// MousePrev is mapped through the new view, not the one in force when that position was recorded.
Vector2D MouseCurr() { return Camera::getInstance().ToWorld(InputSys::MouseCurrPos()); }
Vector2D MousePrev() { return Camera::getInstance().ToWorld(InputSys::MousePrevPos()); }
void SetBoundMode(bool on) { Camera::getInstance().SetBoundMode(on); }
void SetBoundFlag(unsigned flags) { Camera::getInstance().SetBoundFlag(flags); }
void UnsetBoundFlag(unsigned flags) { Camera::getInstance().UnsetBoundFlag(flags); }
void SetBound(Vector2D topLeft, Vector2D bottomRight) { Camera::getInstance().SetBound(topLeft, bottomRight); }
void SetBound(float value, unsigned flags) { Camera::getInstance().SetBound(value, flags); }
void SetShake(float seconds, float magnitude) { Camera::getInstance().SetShake(seconds, magnitude); }

}  // namespace CameraSys
