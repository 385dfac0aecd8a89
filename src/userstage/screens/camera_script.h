// How the mode's cameras and canvases fit the screen.
#pragma once

#include "engine/graphics/camera.h"
#include "engine/scene/fields.h"

namespace jp::co::vesko::physics::craft {

// Letterboxes its camera to the target's proportions, at its first frame: with bars left and right
// on a wider screen, unless the width may not change, and with bars above and below on any other,
// unless the height may not.
class CameraScript : public Component {
 public:
  // "isWidthChange", "isHeightChange", "targetWidth", "targetHeight"
  static void Describe(Fields<CameraScript>& fields);

  // The viewport that the target gives on a screen of that size, or nothing.
  std::optional<Rect> FitViewport(Vec2 screen) const;

 private:
  void Start() override;

  bool m_IsWidthChange = true;
  bool m_IsHeightChange = true;
  float m_TargetWidth = 960;
  float m_TargetHeight = 640;
};

// The same, under another name.
class CamerAspectFix : public CameraScript {
 public:
  static void Describe(Fields<CamerAspectFix>& fields) { fields.Base<CameraScript>(); }
};

// Keeps the whole of its canvas's reference size on the screen: on a screen narrower than that, the
// canvas matches its width, so that layouts made for the wide screen keep their sides.
class CanvasFit : public Component {
  void OnCreate() override;
};

}  // namespace jp::co::vesko::physics::craft
