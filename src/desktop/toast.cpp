/*
 * Shows one short notice near the top of the screen and fades it in and out. Show creates the
 * toast object on first use and reuses it afterwards, Update ages it, and Paint draws it while
 * there is text.
 */
#include "desktop/toast.h"

#include "engine/graphics/camera.h"
#include "engine/ui/graphic.h"

namespace {

constexpr float LIFETIME = 3.5f;  // seconds, with both fades
constexpr float FADE = 0.25f;
constexpr float TEXT_SIZE = 22;   // pixels
constexpr float TOP_MARGIN = 10;  // dialogs have their buttons at the bottom
constexpr float RADIUS = 16;
constexpr float RIM = 3;  // sets the toast apart from white things behind it
constexpr Vec2 PADDING{24, 11};

}  // namespace

void Toast::Show(std::string text) {
  Ref<Toast> toast = FindComponent<Toast>();
  if (!toast) toast = Create<Toast>("Toast", TOAST);
  toast->m_Text = std::move(text);
  toast->m_Age = 0;
}

std::string Toast::CurrentText() {
  const Ref<Toast> toast = FindComponent<Toast>();
  return toast ? toast->m_Text : "";
}

void Toast::Update() {
  m_Age += Time::DELTA;
  // Clearing the text is what ends the notice. The object stays for the next Show.
  if (m_Age >= LIFETIME) m_Text.clear();
}

void Toast::Paint(Painter& painter) const {
  if (m_Text.empty()) return;
  // The nearer end of the lifetime sets the fade: 0.125 s after the start or before the end gives
  // 0.5, and from 0.25 s to 3.25 s it is 1.
  const float alpha = Clamp01(std::min(m_Age, LIFETIME - m_Age) / FADE);
  const float width = Screen::Size().x;
  const TextLayout text(m_Text,
                        {.size = TEXT_SIZE, .align = TextAlign::Center, .wrap = width * 0.8f});
  const Vec2 size = text.Size() + 2 * PADDING;
  const Rect box = Rect::Around({width / 2, Screen::Size().y - TOP_MARGIN - size.y / 2}, size);
  // The larger rim goes first, so that the box covers all but its edge.
  PaintRounded(painter, box.Grown(RIM), RADIUS + RIM, PaletteColor("field").WithAlpha(alpha));
  PaintRounded(painter, box, RADIUS, PaletteColor("text").WithAlpha(alpha));
  PaintCentred(painter, text, box.Center(), PaletteColor("field").WithAlpha(alpha));
}
