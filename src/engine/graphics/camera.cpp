/*
 * Maps between world units and screen pixels for a camera, and holds the screen's size as state of
 * the current world. PixelRect scales the viewport by that size, and both directions of the
 * mapping start from it, so a change of screen size takes effect at the next call. ScreenToWorld
 * is the inverse of ToScreen and must change with it.
 */
#include "engine/graphics/camera.h"

#include "engine/base/error.h"
#include "engine/scene/fields.h"

inline namespace engine {
namespace {

struct ScreenState {
  Vec2 size{1136, 640};
};

}  // namespace

Vec2 Screen::Size() { return World::State<ScreenState>().size; }

void Screen::SetSize(Vec2 pixels) {
  if (!(pixels.x >= 1 && pixels.y >= 1)) throw UsageError("the screen needs at least one pixel");
  World::State<ScreenState>().size = pixels;
}

void Camera::Describe(Fields<Camera>& fields) {
  fields("halfHeight", &Camera::m_HalfHeight);
  fields("viewport", &Camera::m_Viewport);
  fields("layers", &Camera::m_CullingMask);
  fields("depth", &Camera::m_Depth);
  fields("background", &Camera::m_Background);
}

Ref<Camera> Camera::Main() {
  // Of several, that which draws on top: their order in the scene changes with each scene load.
  Ref<Camera> main;
  for (const Ref<SceneObject>& object : FindAllWithTag("MainCamera")) {
    const Ref<Camera> camera = object->GetComponent<Camera>();
    // The strict comparison keeps the first one found when depths are equal.
    if (camera && camera->IsRunning() && (!main || camera->Depth() > main->Depth())) main = camera;
  }
  return main;
}

Rect Camera::PixelRect() const {
  return {m_Viewport.min * Screen::Size(), m_Viewport.max * Screen::Size()};
}

Rect Camera::WorldRect() const { return ToScreen().Inverse().Bounds(PixelRect()); }

Vec2 Camera::ScreenToWorld(Vec2 pixels) const {
  const Rect view = PixelRect();
  const Vec2 offset = (pixels - view.Center()) * (2 * m_HalfHeight / view.Size().y);
  return Object().Position().XY() + offset.Rotated(Object().Angle());
}

Vec2 Camera::WorldToScreen(Vec2 point) const { return ToScreen().Point(point); }

Affine Camera::ToScreen() const {
  const Rect view = PixelRect();
  const float scale = view.Size().y / (2 * m_HalfHeight);
  // The right factor applies first: the camera's position moves to the origin, then the view is
  // turned back, scaled and centred. With a half height of 5 on 1136 x 640 the scale is 64, so a
  // point one unit right of an unturned camera lands at x = 632.
  return Affine::FromPose(view.Center(), -Object().Angle(), {scale, scale}) *
         Affine::FromPose(-Object().Position().XY(), 0);
}

}  // namespace engine
