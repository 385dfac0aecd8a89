// What the desktop's plugins draw lies above the whole game, as a phone's own views would.
#pragma once

#include <string>
#include <string_view>

#include "engine/graphics/renderer.h"

// Paints in screen pixels.
class DesktopOverlay : public Renderer {
 public:
  // From the back.
  enum Order { BANNERS = 30000, WEB_VIEW, FULL_SCREEN_AD, TOAST };

  // A T on a root object of its own, which outlives scene loads.
  template <class T>
  static Ref<T> Create(std::string name, Order order) {
    const Ref<SceneObject> object = SceneObject::Create(std::move(name));
    object->KeepAcrossScenes();
    const Ref<T> overlay = object->AddComponent<T>();
    overlay->SetSortingOrder(order);
    return overlay;
  }

  Space DrawSpace() const override { return Space::Overlay; }

 protected:
  // The plugins measure from the screen's top left, and painters from its bottom left.
  static Rect FromTopLeft(Vec2 position, Vec2 size);
  static Color PaletteColor(std::string_view name);
  static void PaintCentred(Painter& painter, const TextLayout& text, Vec2 centre, Color color);
};

// The text in the player's language.
std::string InPlayerLanguage(std::string_view english, std::string_view japanese);
