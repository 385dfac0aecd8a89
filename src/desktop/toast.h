#pragma once

#include <string>

#include "desktop/overlay.h"

// A short notice at the bottom of the screen, which fades by itself and takes no input.
class Toast : public DesktopOverlay {
 public:
  // Replaces the one that is showing.
  static void Show(std::string text);
  // Empty when none is showing.
  static std::string CurrentText();

  void Paint(Painter& painter) const override;

 private:
  void Update() override;

  std::string m_Text;
  float m_Age = 0;  // seconds
};
