/*
 * Builds a test scene's buttons and labels on one canvas, which Pin creates below the script's own
 * object when the first widget needs it and then shares among the rest.
 */
#include "devtools/test_panel.h"

#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

void TestPanel::AddButton(const std::string& text, Place place, Action<> on_click) {
  const Ref<SceneObject> button = Instantiate(Assets::Load<Template>("templates/ui/button.json"));
  button->SetName(text);
  button->GetComponent<UiLabel>()->SetText(text);
  button->GetComponent<UiButton>()->OnClick.Add(std::move(on_click));
  Pin(*button, place);
}

Ref<UiLabel> TestPanel::AddLabel(Place place) {
  const Ref<SceneObject> label = SceneObject::Create("Label");
  Pin(*label, place);
  return label->AddComponent<UiLabel>();
}

void TestPanel::Pin(SceneObject& widget, Place place) {
  if (!m_Canvas) {
    m_Canvas = SceneObject::Create("TestPanel", Object());
    m_Canvas->AddComponent<Canvas>();
  }
  widget.SetParent(m_Canvas);
  const Ref<UiRect> rect = widget.GetOrAddComponent<UiRect>();
  // Anchored to the canvas's top left. Y grows upwards there, so the place's y is negated below.
  rect->SetAnchors({{0, 1}, {0, 1}});
  rect->SetSize(Vec2(place.width, place.height));
  widget.SetLocalPosition(Vec2(place.x, -place.y));
}
