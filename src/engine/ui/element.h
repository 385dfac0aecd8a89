// What a canvas asks of the components below it, and the two that only affect others.
#pragma once

#include <optional>

#include "engine/ui/rect.h"

inline namespace engine {

class Painter;

// What an object inherits on the way down from its canvas.
struct UiContext {
  UiPlace place;
  Color tint;
  std::optional<Rect> clip;  // on the screen
  bool takes_pointer = true;
};

// A canvas calls these on the enabled elements of its active objects, in the order of the
// hierarchy.
class UiElement : public Component {
 public:
  // Before and after the children's layout.
  virtual void PrepareLayout() {}
  virtual void FinishLayout() {}

  // Holds for the element's own object and all below it.
  virtual void Affect(UiContext& /*context*/) const {}
  virtual void Paint(Painter& /*painter*/, const UiContext& /*context*/) const {}
  // Whether the pointer stops at the object's rectangle.
  virtual bool Blocks() const { return false; }
};

template <class Call>
void ForEachElement(const SceneObject& object, Call call) {
  for (Component* component : object.ComponentView()) {
    auto* element = dynamic_cast<UiElement*>(component);
    if (element && element->IsEnabled()) call(*element);
  }
}

// Lays out the subtree now. A canvas does this after all updates of every frame.
void RefreshLayout(SceneObject& root);

// Fades or switches off a subtree as one.
class UiGroup : public UiElement {
 public:
  // "alpha", "interactable", "blocks" (false lets the pointer through)
  static void Describe(Fields<UiGroup>& fields);

  float Alpha() const { return m_Alpha; }
  void SetAlpha(float alpha) { m_Alpha = alpha; }
  bool IsInteractable() const { return m_Interactable; }
  void SetInteractable(bool interactable) { m_Interactable = interactable; }
  void SetBlocks(bool blocks) { m_Blocks = blocks; }

  void Affect(UiContext& context) const override;

 private:
  float m_Alpha = 1;
  bool m_Interactable = true;
  bool m_Blocks = true;
};

// Nothing of the subtree is seen or touched outside this object's rectangle.
class UiClip : public UiElement {
 public:
  void Affect(UiContext& context) const override;
};

}  // namespace engine
