// The screen QUESTION_SELECT: one page of questions at a time, in an endless pager.
//
//   question_pager.h                 the ring of page items, and how it scrolls
//   question_manage_item_script.h    one item: an open or a locked page, and the opening
//   question_lists.h                 what those two show, and their notices
//   question_items.h                 the buttons of an open page
//   question_select_backdrop.h       the page name and the picture that follow the scrolling
//
// The canvas is built at every entry, around GameData's PlayStageIndex, and destroyed on leaving.
#pragma once

#include <optional>
#include <string>

#include "ads/ad_controll.h"
#include "framework/held_asset.h"
#include "framework/input_lock.h"
#include "framework/layer_base_script.h"
#include "framework/phrase.h"
#include "framework/screen_ports.h"

class BackGroundControllerScript;
class InfiniteScroll;
class QuestionCustomScrollRect;

class QuestionSelectLayerScript : public LayerBaseScript, public ViewModeScreen {
 public:
  // The phrase "loadFailed"
  static void Describe(Fields<QuestionSelectLayerScript>& fields);

  void Initialize() override;
  void Dispose() override;

  // A question's button was tapped: takes "page position,slot".
  void OnClick(const std::string& args);
  bool OnClickViewButton(bool is_on) override;

  // Counted. The overlay shows, and the input is locked, while any request stands.
  void QuestionConnectView(bool is_view);
  void SetTutorialArrow(bool is_active, Vec3 position);
  void SetHeaderMaskBG(bool visible);
  // Scrolls to the page with that flag index.
  void SetScrollTarget(int flag_index);

 private:
  void CreateCanvas();
  void OnScrollStopCallBack();
  Routine BackGroundInitialize();
  void AdInitialize();
  void ShowBottomBanner(const std::string& spot, int amount, float shift);

  void OnQuestionLoaded();
  void OnQuestionFailed(const std::string& reason);
  void AllowConnectView(bool allowed);
  void UpdateConnectView();

  Phrase m_LoadFailed;

  std::optional<HeldAsset> m_CanvasAsset;
  Ref<SceneObject> m_CanvasObject;
  Ref<QuestionCustomScrollRect> m_QSScrollRect;
  Ref<InfiniteScroll> m_InfiniteScroll;
  Ref<BackGroundControllerScript> m_BackGroundScript;
  Ref<SceneObject> m_ConnectViewObject;
  Ref<SceneObject> m_TutorialArrowObject;
  jp::co::vesko::ad::AdBannerControll m_AdBannerControll;

  int m_ConnectViewRequests = 0;
  bool m_ConnectViewAllowed = true;  // false under the connection-failed dialog
  std::optional<InputLock> m_ConnectViewLock;
};
