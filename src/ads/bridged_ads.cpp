/*
 * Builds the view ad's showing, hiding and geometry out of single plugin calls, so that visibility
 * and running state change together.
 */
#include "ads/bridged_ads.h"

namespace jp::co::vesko::ad {

void AndroidViewAd::Show() {
  SetVisibility(true);
  ResumeAd();
}

void AndroidViewAd::Hide() {
  SetVisibility(false);
  PauseAd();
}

Vec2 AndroidViewAd::GetScale() const {
  // Before Init and after DestroyAd there is no bridge to ask, so the base class answers;
  // GetViewFrame does the same.
  return Bridge() ? AskPair("getScaleX", "getScaleY") : ViewAd::GetScale();
}

ViewAd::Frame AndroidViewAd::GetViewFrame() const {
  if (!Bridge()) return ViewAd::GetViewFrame();
  return {AskPair("getX", "getY"), AskPair("getWidth", "getHeight")};
}

void AndroidViewAd::UpdateViewFrame(const Frame& frame) {
  Call("updateViewFrame", frame.position.x, frame.position.y, frame.size.x, frame.size.y);
}

Vec2 AndroidViewAd::AskPair(std::string_view x_method, std::string_view y_method) const {
  return {Call(x_method).AsFloat(), Call(y_method).AsFloat()};
}

}  // namespace jp::co::vesko::ad
