/*
 * Runs the two layout passes over a subtree, and holds the elements that narrow the context handed
 * down to it.
 */
#include "engine/ui/element.h"

#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"

inline namespace engine {

// Parents prepare before their children and finish after them, so FinishLayout can use the
// children's results. Nested canvases are left out because they refresh themselves.
void RefreshLayout(SceneObject& root) {
  ForEachElement(root, [](UiElement& element) { element.PrepareLayout(); });
  for (SceneObject* child : root.ChildView()) {
    if (child->IsActiveSelf() && !child->GetComponent<Canvas>()) RefreshLayout(*child);
  }
  ForEachElement(root, [](UiElement& element) { element.FinishLayout(); });
}

void UiGroup::Describe(Fields<UiGroup>& fields) {
  fields("alpha", &UiGroup::m_Alpha);
  fields("interactable", &UiGroup::m_Interactable);
  fields("blocks", &UiGroup::m_Blocks);
}

void UiGroup::Affect(UiContext& context) const {
  context.tint.a *= Clamp01(m_Alpha);
  // Once a group above has let the pointer through, no group below can take it back.
  context.takes_pointer &= m_Blocks;
}

void UiClip::Affect(UiContext& context) const {
  const Rect own = context.place.OnScreen();
  const Rect outer = context.clip.value_or(own);
  const Vec2 min(std::max(own.min.x, outer.min.x), std::max(own.min.y, outer.min.y));
  const Vec2 max(std::min(own.max.x, outer.max.x), std::min(own.max.y, outer.max.y));
  // Rectangles that do not overlap give an empty clip, not an inverted one: 0..10 within 20..30
  // becomes 20..20.
  context.clip = Rect{min, min}.Including({std::max(min.x, max.x), std::max(min.y, max.y)});
}

}  // namespace engine
