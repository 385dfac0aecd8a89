/*
 * Ties the names used in scene data to the widget classes and expands the "rect" shorthand into a
 * full component.
 */
#include "engine/ui/components.h"

#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_field.h"

inline namespace engine {
namespace {

// An array is taken as the size alone: [200, 64] becomes {"UiRect": {"size": [200, 64]}}. Any
// other value passes through unchanged as the fields of UiRect.
Json ExpandRect(const Json& value) {
  return Json::Object{{"UiRect", value.IsArray() ? Json(Json::Object{{"size", value}}) : value}};
}

}  // namespace

void RegisterUiComponents(Registry& registry) {
  // The shorthand yields the key "UiRect", so it relies on that name being registered below.
  registry.AddShorthand("rect", ExpandRect);
  registry.Add<Canvas>("Canvas");
  registry.Add<EventSystem>("EventSystem");
  registry.Add<UiRect>("UiRect");
  registry.Add<UiGroup>("UiGroup");
  registry.Add<UiClip>("UiClip");
  registry.Add<UiImage>("UiImage");
  registry.Add<UiLabel>("UiLabel");
  registry.Add<UiButton>("UiButton");
  registry.Add<UiToggle>("UiToggle");
  registry.Add<UiToggleGroup>("UiToggleGroup");
  registry.Add<UiSlider>("UiSlider");
  registry.Add<UiScrollBar>("UiScrollBar");
  registry.Add<UiScrollView>("UiScrollView");
  registry.Add<UiLayout>("UiLayout");
  registry.Add<UiDropdown>("UiDropdown");
  registry.Add<UiTextField>("UiTextField");
}

}  // namespace engine
