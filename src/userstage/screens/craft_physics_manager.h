#pragma once

#include "engine/ui/graphic.h"
#include "userstage/screens/ad_layers.h"
#include "userstage/service/craft_data_info.h"

namespace jp::co::vesko::physics::craft {

// The play scene: fetches the selected stage, plays it, reports the play, and goes back to the menu
// by the exit button or through the result.
class CraftPhysicsManager : public Component {
 public:
  // The result's labels "resultTitle" and "resultStrokes"; the messages "PushRetry", "PushExit"
  // and "PushInfo"
  static void Describe(Fields<CraftPhysicsManager>& fields);

 private:
  void Start() override;
  void OnDisable() override;

  Routine Load();
  Routine ShowIndicatorUntilLoaded();
  void OnDocument(bool has_document, int code);
  void OnUnplayable();
  void OnCleared();
  void OnAfterCleared();
  void ReportPlay(std::optional<ClearData> clear, Action<> then);

  void PushRetry();
  void PushExit();
  void PushInfo();

  Ref<UiLabel> m_ResultTitle;
  Ref<UiLabel> m_ResultStrokes;

  CraftInfo m_Stage;
  Ref<PhysicsAdLayer> m_Banners;
  bool m_IsLoaded = false;  // the parts have been placed
  bool m_IsLeaving = false;
};

}  // namespace jp::co::vesko::physics::craft
