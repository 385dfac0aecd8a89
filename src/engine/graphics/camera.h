#pragma once

#include "engine/scene/component.h"

inline namespace engine {

// The picture that the game draws on, in pixels, with the origin at the bottom left. The window
// shows it letterboxed and at the display's own resolution; game code never sees that.
class Screen {
 public:
  static Vec2 Size();  // 1136 x 640 unless set
  static void SetSize(Vec2 pixels);
};

// An orthographic view, centred on its object. Cameras draw in order of depth.
class Camera : public Component {
 public:
  // "halfHeight", "viewport", "layers", "depth", "background" (none: draws over what is there)
  static void Describe(Fields<Camera>& fields);

  // The first running camera tagged "MainCamera".
  static Ref<Camera> Main();

  float HalfHeight() const;  // units
  void SetHalfHeight(float units);
  Rect Viewport() const;  // in fractions of the screen
  void SetViewport(Rect viewport);
  LayerMask CullingMask() const;
  void SetCullingMask(LayerMask layers);

  Vec2 ScreenToWorld(Vec2 pixels) const;
  Vec2 WorldToScreen(Vec2 point) const;
};

}  // namespace engine
