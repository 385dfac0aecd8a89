/*
 * Fits cameras and canvases by comparing the screen's proportions with a target's. Both read the
 * screen's size once, at start or creation, and do not follow a later change.
 */
#include "userstage/screens/camera_script.h"

#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "framework/screen_fit.h"

namespace jp::co::vesko::physics::craft {

void CameraScript::Describe(Fields<CameraScript>& fields) {
  fields("isWidthChange", &CameraScript::m_IsWidthChange);
  fields("isHeightChange", &CameraScript::m_IsHeightChange);
  fields("targetWidth", &CameraScript::m_TargetWidth);
  fields("targetHeight", &CameraScript::m_TargetHeight);
}

std::optional<Rect> CameraScript::FitViewport(Vec2 screen) const {
  const Vec2 target(m_TargetWidth, m_TargetHeight);
  // With the target 960x640 (0.667), a 1920x1080 screen (0.5625) narrows the viewport, while
  // 1024x768 (0.75) lowers it. Equal proportions count as the second case and ask
  // m_IsHeightChange.
  const bool narrows = target.y / target.x > screen.y / screen.x;
  if (!(narrows ? m_IsWidthChange : m_IsHeightChange)) return std::nullopt;
  return FittedViewport(target, screen);
}

void CameraScript::Start() {
  if (const auto viewport = FitViewport(Screen::Size()))
    GetComponent<Camera>()->SetViewport(*viewport);
}

void CanvasFit::OnCreate() {
  const Vec2 screen = Screen::Size();
  const Vec2 reference = Canvas::REFERENCE_SIZE;
  if (screen.x / screen.y < reference.x / reference.y) GetComponent<Canvas>()->SetMatch(0);
}

}  // namespace jp::co::vesko::physics::craft
