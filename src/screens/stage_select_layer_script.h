#pragma once

#include <optional>

#include "ads/ad_controll.h"
#include "framework/held_asset.h"
#include "framework/layer_base_script.h"
#include "framework/screen_ports.h"

class StageSelectScrollListScript;

// The screen STAGE_SELECT: every page as an icon in a list. Its canvas is built at the first entry
// and then kept, so the list stays where the player scrolled it.
class StageSelectLayerScript : public LayerBaseScript, public StageListScreen {
 public:
  void Initialize() override;
  void Dispose() override { m_AdBannerControll.HideALL(); }
  // Brings the list up to date on a return.
  Routine SetScrollIndex() override;

  // Forgets the notices that the question select has yet to show.
  static void NewQuestionInfoClear();

 private:
  void OnEnable() override { m_AdBannerControll.ShowALL(); }
  void OnDisable() override;
  void UpdateHeaderButtons();

  std::optional<HeldAsset> m_CanvasAsset;
  Ref<SceneObject> m_CanvasObject;
  Ref<SceneObject> m_TutorialArrow;
  Ref<StageSelectScrollListScript> m_ScrollListScript;
  jp::co::vesko::ad::AdBannerControll m_AdBannerControll;
};
