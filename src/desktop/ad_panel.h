#pragma once

#include <string>

#include "desktop/overlay.h"

// Shows where a banner would be.
class BannerPanel : public DesktopOverlay {
 public:
  // In screen pixels from the top left.
  void SetArea(Vec2 position, Vec2 size) { m_Area = FromTopLeft(position, size); }

  void Paint(Painter& painter) const override;

 private:
  Rect m_Area;
};

// Stands for a full-screen ad, until it is clicked away.
class FullScreenPanel : public DesktopOverlay {
 public:
  static constexpr float MOVIE_SECONDS = 3;

  // A movie's `on_watched` comes when its time is up.
  void Open(std::string label, Action<> on_watched, Action<> on_closed);

  void Paint(Painter& painter) const override;

 private:
  void Update() override;

  std::string m_Label;
  Action<> m_OnWatched;  // empty once it has come
  Action<> m_OnClosed;
  float m_Age = 0;         // seconds
  bool m_Pressed = false;  // the click that opened the panel must not close it
};
