/*
 * Paints a banner panel labelled with its own size, and a full-screen panel that grants a reward
 * after a set time and closes on a click. Open hands the latter its label and callbacks; Update
 * then ages it and calls them, while Paint shows the time left.
 */
#include "desktop/ad_panel.h"

#include <fmt/format.h>

#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"

void BannerPanel::Paint(Painter& painter) const {
  const Vec2 size = m_Area.Size();
  PaintRounded(painter, m_Area, 8, PaletteColor("steel"));
  // Shrinking by 2 on every side leaves a steel rim, and the radius of 8 - 2 = 6 keeps its corners
  // even.
  PaintRounded(painter, m_Area.Grown(-2), 6, PaletteColor("panel"));
  const std::string label =
      fmt::format("{}\n{:.0f} × {:.0f}", InPlayerLanguage("Ad", "広告"), size.x, size.y);
  const TextStyle style{.size = 16, .align = TextAlign::Center, .wrap = size.x - 12};
  PaintCentred(painter, TextLayout(label, style), m_Area.Center(), PaletteColor("muted"));
}

void FullScreenPanel::Open(std::string label, Action<> on_watched, Action<> on_closed) {
  m_Label = std::move(label);
  m_OnWatched = std::move(on_watched);
  m_OnClosed = std::move(on_closed);
}

void FullScreenPanel::Update() {
  m_Age += Time::DELTA;
  // The callback is emptied as it is called, so the reward is granted once. Paint takes the empty
  // callback as the sign to change its advice.
  if (m_Age >= MOVIE_SECONDS) std::exchange(m_OnWatched, {})();
  // The press must also begin on this panel, so letting go of a button held since before it opened
  // does not close it.
  if (Input::PointerDown()) m_Pressed = true;
  if (m_Pressed && Input::PointerUp()) {
    m_OnClosed();
    Object().Destroy();
  }
}

void FullScreenPanel::Paint(Painter& painter) const {
  const Rect screen{{}, Screen::Size()};
  painter.FillRect(screen, PaletteColor("field"));
  PaintRounded(painter, screen.Grown(-32), 20, PaletteColor("panel"));

  // Rounded up, so that 0.4 seconds left still shows as 1 and not as 0.
  const int seconds_left = static_cast<int>(std::ceil(MOVIE_SECONDS - m_Age));
  const std::string advice =
      m_OnWatched ? fmt::format(fmt::runtime(InPlayerLanguage("Reward in {}", "報酬まであと{}秒")),
                                seconds_left)
                  : InPlayerLanguage("Click to close", "クリックで閉じる");
  PaintCentred(painter, TextLayout(m_Label, {.size = 44, .weight = FontWeight::Bold}),
               screen.Center() + Vec2(0, 28), PaletteColor("text"));
  PaintCentred(painter, TextLayout(advice, {.size = 24}), screen.Center() - Vec2(0, 36),
               PaletteColor("muted"));
}
