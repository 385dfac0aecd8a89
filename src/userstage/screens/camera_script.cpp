#include "userstage/screens/camera_script.h"

#include "engine/ui/canvas.h"

namespace jp::co::vesko::physics::craft {

void CameraScript::Describe(Fields<CameraScript>& fields) {
  fields("isWidthChange", &CameraScript::m_IsWidthChange);
  fields("isHeightChange", &CameraScript::m_IsHeightChange);
  fields("targetWidth", &CameraScript::m_TargetWidth);
  fields("targetHeight", &CameraScript::m_TargetHeight);
}

std::optional<Rect> CameraScript::FitViewport(Vec2 screen) const {
  const float target = m_TargetHeight / m_TargetWidth;
  const float shape = screen.y / screen.x;
  if (target > shape) {
    if (!m_IsWidthChange) return std::nullopt;
    const float width = shape / target;
    return Rect{{(1 - width) / 2, 0}, {(1 + width) / 2, 1}};
  }
  if (!m_IsHeightChange) return std::nullopt;
  const float height = target / shape;
  return Rect{{0, (1 - height) / 2}, {1, (1 + height) / 2}};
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
