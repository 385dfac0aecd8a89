/*
 * Walks the objects of a canvas from back to front and gives a visitor each one with what it
 * inherits: place, tint, clip and whether it takes the pointer. Paint draws through this walk and
 * EventSystem::ObjectAt hit-tests through it, so both see the same order and the same clips.
 */
#include "engine/ui/canvas.h"

#include <tuple>

#include "engine/graphics/camera.h"
#include "engine/scene/fields.h"

inline namespace engine {
namespace {

// The context comes by value, so what a child's elements do to it reaches that child's subtree but
// not its siblings.
void VisitSubtree(SceneObject& object, UiContext context, const Canvas::Visitor& visitor) {
  ForEachElement(object, [&](const UiElement& element) { element.Affect(context); });
  visitor(object, context);
  // Kept aside because the loop overwrites context.place; without it the second child would be
  // placed relative to the first.
  const UiPlace place = context.place;
  for (SceneObject* child : object.ChildView()) {
    if (!child->IsActiveSelf() || child->GetComponent<Canvas>()) continue;
    context.place = place.Child(*child);
    VisitSubtree(*child, context, visitor);
  }
}

}  // namespace

void Canvas::Describe(Fields<Canvas>& fields) {
  fields.Base<Renderer>();
  fields("overlay", &Canvas::m_Overlay);
  fields("match", &Canvas::m_Match);
}

std::vector<Ref<Canvas>> Canvas::BackToFront() {
  auto canvases = FindComponents<Canvas>();
  std::erase_if(canvases, [](const Ref<Canvas>& canvas) { return !canvas->IsRunning(); });
  std::ranges::stable_sort(canvases, {}, [](const Ref<Canvas>& canvas) {
    // Overlays sort last and so in front, then the higher order; at equal order the smaller z is
    // in front.
    return std::tuple(canvas->m_Overlay, canvas->SortingOrder(), -canvas->Object().Position().z);
  });
  return canvases;
}

float Canvas::Scale() const {
  const Vec2 screen = Screen::Size();
  // A weighted geometric mean: a 2272x640 screen gives 2 at match 0, 1 at match 1 and about 1.41
  // at 0.5.
  return std::pow(screen.x / REFERENCE_SIZE.x, 1 - m_Match) *
         std::pow(screen.y / REFERENCE_SIZE.y, m_Match);
}

void Canvas::Visit(const Visitor& visitor) const {
  VisitSubtree(Object(), {.place = UiPlace::Of(Object()), .tint = Tint()}, visitor);
}

void Canvas::Paint(Painter& painter) const {
  const Rect screen{{}, Screen::Size()};
  Visit([&](SceneObject& object, const UiContext& context) {
    // A label may overflow its rectangle.
    const Rect reach = context.place.OnScreen().Grown(screen.max.y / 2);
    if (context.tint.a <= 0 || !reach.Overlaps(context.clip.value_or(screen))) return;
    painter.SetTransform({});
    // The clip is in screen pixels, so it is pushed under the identity transform, before the
    // object's own is set.
    painter.PushClip(context.clip.value_or(screen));
    painter.SetTransform(context.place.to_screen);
    ForEachElement(object, [&](const UiElement& element) { element.Paint(painter, context); });
    painter.PopClip();
  });
}

}  // namespace engine
