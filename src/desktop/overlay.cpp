/*
 * Gives the desktop overlays their shared coordinate conversion, colours, centred text and choice
 * of language.
 */
#include "desktop/overlay.h"

#include "engine/graphics/camera.h"
#include "engine/scene/fields.h"
#include "framework/system_language_manager.h"

// On a screen 600 high, position (10, 20) with size (100, 50) becomes the corners (10, 530) and
// (110, 580).
Rect DesktopOverlay::FromTopLeft(Vec2 position, Vec2 size) {
  const float top = Screen::Size().y - position.y;
  return {{position.x, top - size.y}, {position.x + size.x, top}};
}

Color DesktopOverlay::PaletteColor(std::string_view name) {
  return ReadData<Color>(name, "desktop overlay");
}

void DesktopOverlay::PaintCentred(Painter& painter, const TextLayout& text, Vec2 centre,
                                  Color color) {
  painter.DrawText(text, centre - text.Size() / 2, color);
}

std::string InPlayerLanguage(std::string_view english, std::string_view japanese) {
  return std::string(SystemLanguageManager::IsJapanese() ? japanese : english);
}
