// The screen MENU: an older way of choosing a question, one page of 20 buttons at a time, in one of
// four layouts. Nothing in the game leads to it; the stage and question selects have its place.
#pragma once

#include <optional>
#include <vector>

#include "engine/animation/animator.h"
#include "framework/animation_node.h"
#include "framework/button_script.h"
#include "framework/held_asset.h"
#include "framework/layer_base_script.h"
#include "framework/screen_ports.h"
#include "screens/menu_item_scripts.h"

class MenuLayerScript : public LayerBaseScript, public ButtonHandler {
 public:
  enum class MenuLayerType { DEFAULT, THUMBNAIL, FACEBOOK, CLEAR_PEOPLE };

  // "layoutButtons" (in the order of MenuLayerType), "layoutLabel", "lock", "fade", "nextMarker",
  // "newQuestion", "tutorial", "pageName", "caution"
  static void Describe(Fields<MenuLayerScript>& fields);

  void Initialize() override;
  void ButtonFunction(ButtonLabel label) override;
  void SwitchMenuLayout(MenuLayerType layout);

 private:
  void OnCreate() override;
  void Update() override;

  void BuildItems();
  void ShowPage();
  void RefreshButtons();
  void RefreshCaution(int locked_count);
  void FetchStatistics();
  Routine TurnPage(bool go_head);
  Routine RattleLock();
  Routine OpenNewPage();

  std::vector<Ref<ButtonScript>> m_LayoutButtons;
  Ref<SceneObject> m_LayerLabel;  // marks the current layout's button
  Ref<SceneObject> m_LockObject;
  Ref<AnimationNode> m_FadeQuestion;
  Ref<Animator> m_NextButton;
  Ref<SceneObject> m_NewQuestion;
  Ref<SceneObject> m_TutorialObject;
  Ref<TextRenderer> m_StageKindString;
  Ref<TextRenderer> m_CautionText;

  MenuLayerType m_NowLayout = MenuLayerType::DEFAULT;
  std::optional<HeldAsset> m_ItemAsset;
  Ref<SceneObject> m_MenuRootObject;
  std::vector<Ref<MenuItemBaseScript>> m_MenuScript;
};
