// A canvas lays out and draws the widgets below it, over the whole screen, later ones in front. Its
// own object's pose does not matter. A canvas below another is a canvas of its own.
//
//   {"name": "Dialog", "Canvas": {"order": 50}, "UiImage": {"color": "#000000b0"}, "children": [
//     {"name": "Panel", "rect": [520, 300], "UiImage": {"color": "panel", "round": 24},
//      "children": [
//       {"name": "Text", "rect": {"anchor": "fill", "size": [-64, -140]}, "position": [0, 40],
//        "UiLabel": {"text": "Start again?"}},
//       {"template": "templates/ui/button.json", "name": "Ok", "position": [0, -90],
//        "UiLabel": {"text": "OK"}, "UiButton": {"onClick": [{"target": "Dialog", ...}]}}]}]}
//
// rect.h says where things go, and event_system.h how the pointer reaches them.
#pragma once

#include <functional>
#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/ui/element.h"

inline namespace engine {

class Canvas : public Renderer {
 public:
  static constexpr Vec2 REFERENCE_SIZE{1136, 640};

  Canvas() { RunLate(Hook::LateUpdate); }

  // "order", "overlay" (false sorts it among the world's renderers, by its order), "match"
  static void Describe(Fields<Canvas>& fields);

  // The running ones.
  static std::vector<Ref<Canvas>> BackToFront();

  void SetOverlay(bool overlay) { m_Overlay = overlay; }
  // Which side of the screen is scaled to the reference: 0 the width, 1 (the default) the height.
  void SetMatch(float match) { m_Match = match; }
  // Screen pixels to one of the canvas's.
  float Scale() const;

  // The canvas's active objects, back to front. The visitor must not change the hierarchy.
  using Visitor = std::function<void(SceneObject&, const UiContext&)>;
  void Visit(const Visitor& visitor) const;

  Space DrawSpace() const override { return m_Overlay ? Space::Overlay : Space::Screen; }
  void Paint(Painter& painter) const override;

 private:
  void OnEnable() override { RefreshLayout(Object()); }
  void LateUpdate() override { RefreshLayout(Object()); }

  bool m_Overlay = true;
  float m_Match = 1;
};

}  // namespace engine
