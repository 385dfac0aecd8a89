/*
 * Builds the stage list's canvas at the first entry and only refreshes the list on later ones,
 * clearing the pending notices each time. The scroll list pointer tells the two cases apart. The
 * banners hide with the screen and come back when it is enabled.
 */
#include "screens/stage_select_layer_script.h"

#include "ads/spot_identifiers.h"
#include "framework/debug.h"
#include "progress/game_data.h"
#include "progress/system_assets.h"
#include "screens/select_screen_parts.h"
#include "screens/stage_select_scroll_list_script.h"

namespace Spots = jp::co::vesko::ad::SpotIdentifierConstants;

void StageSelectLayerScript::Initialize() {
  NewQuestionInfoClear();
  GameData::State().AnimationStartPos = {};
  if (m_ScrollListScript) {
    // SetScrollIndex clears the notices once more, since it can also be called by itself through
    // the screen's interface.
    StartRoutine(SetScrollIndex());
  } else {
    m_CanvasAsset.emplace(SystemAssetsEnum::UI::StageSelect_Canvas);
    m_CanvasObject = m_CanvasAsset->Instantiate({.parent = Object()});
    m_TutorialArrow = m_CanvasObject->FindChild("TutorialArrow");
    m_ScrollListScript = m_CanvasObject->GetComponentInChildren<StageSelectScrollListScript>();
    // Goes through m_CanvasObject, so it has to follow the instantiation.
    UpdateHeaderButtons();
    StartRoutine(m_ScrollListScript->CreateScrollList());
  }
  Debug::Log("[STAGE_SLECT_BANNER] Init");
  ShowSideBanners(m_AdBannerControll, Spots::SPOT_STAGESELECT_VERTICAL_LEFT,
                  Spots::SPOT_STAGESELECT_VERTICAL_RIGHT, "[STAGE_SLECT_BANNER]", BannerLog::Loads);

  const bool is_tutorial = GameData::State().IsTutorial;
  // Set on every entry, because OnDisable hides the arrow and OnEnable does not bring it back.
  m_TutorialArrow->SetActive(is_tutorial);
  m_CanvasObject->FindChild("HeaderBG/Mask/Scrollbar")->SetActive(!is_tutorial);
}

Routine StageSelectLayerScript::SetScrollIndex() {
  if (!m_ScrollListScript) co_return;
  UpdateHeaderButtons();
  NewQuestionInfoClear();
  GameData::State().AnimationStartPos = {};
  co_await m_ScrollListScript->ReCreateStageSelectList();
}

void StageSelectLayerScript::NewQuestionInfoClear() {
  GameData::Store& store = GameData::State();
  store.NewAppearPageList.clear();
  store.NewQuestionAppear = GameData::NOTICE_NONE;
  store.NewAppearPage = -1;
  store.IsScrollLock = false;
}

void StageSelectLayerScript::OnDisable() {
  // The arrow is null until the first Initialize has found it.
  if (m_TutorialArrow) m_TutorialArrow->SetActive(false);
  m_AdBannerControll.HideALL();
}

void StageSelectLayerScript::UpdateHeaderButtons() {
  m_CanvasObject->GetComponent<StageSelectHeaderButtonScript>()->UpdateHeaderButtons();
}
