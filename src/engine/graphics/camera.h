#pragma once

#include <optional>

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

  // The topmost running camera tagged "MainCamera".
  static Ref<Camera> Main();

  float HalfHeight() const { return m_HalfHeight; }  // units
  void SetHalfHeight(float units) { m_HalfHeight = units; }
  Rect Viewport() const { return m_Viewport; }  // in fractions of the screen
  void SetViewport(Rect viewport) { m_Viewport = viewport; }
  LayerMask CullingMask() const { return m_CullingMask; }
  void SetCullingMask(LayerMask layers) { m_CullingMask = layers; }
  float Depth() const { return m_Depth; }
  void SetDepth(float depth) { m_Depth = depth; }
  const std::optional<Color>& Background() const { return m_Background; }
  void SetBackground(std::optional<Color> color) { m_Background = color; }

  // The viewport in screen pixels, and the upright rectangle around what shows in it.
  Rect PixelRect() const;
  Rect WorldRect() const;

  Vec2 ScreenToWorld(Vec2 pixels) const;
  Vec2 WorldToScreen(Vec2 point) const;
  Affine ToScreen() const;

 private:
  float m_HalfHeight = 5;
  Rect m_Viewport{{0, 0}, {1, 1}};
  LayerMask m_CullingMask = LayerMask::All();
  float m_Depth = 0;
  std::optional<Color> m_Background;
};

}  // namespace engine
