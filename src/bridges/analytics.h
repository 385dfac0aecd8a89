#pragma once

#include <string>

#include "engine/scene/component.h"

// Reports screen views to the analytics plugin. The desktop installs none, so nothing leaves the
// machine there.
class Analytics : public Component {
 public:
  static constexpr char ANALYTICS_CLASS[] = "Analytics";

  // The scene's component; one is made when the scene has none.
  static Ref<Analytics> Instance();

  void LogScreen(const std::string& screen_name) const;

  std::string bundleIdentifier;
  std::string bundleVersion;

 private:
  void OnCreate() override { Object().KeepAcrossScenes(); }
};
