// The stage select's list. It is a column of groups, each with room for a few page items; when the
// user-stage mode is offered, the first group is twice as high and holds that button too.
//
// During the tutorial only the first page is listed. The first build after it lets every icon
// appear in turn; in later builds, pages that are new to the player wait for the notice button.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/ui/scroll_view.h"
#include "framework/canvas_buttons.h"
#include "framework/held_asset.h"
#include "screens/select_screen_parts.h"

// One page's item in the list. It is named "Page<stageUID>" once it has a page.
class StageSelectIconScript : public Component {
 public:
  // "image", "button", "shortName", "name", "progress", "new", "lockedColor"
  static void Describe(Fields<StageSelectIconScript>& fields);

  // Shows the page as it now stands: its picture and progress, or a lock.
  void Show(const StageInformation& stage);
  void SetNew(bool is_new) { m_New->SetActive(is_new); }
  CustomParamButtonScript& Button() const { return *m_Button; }

 private:
  void SetIconImage(const StageInformation& stage);
  Routine LoadIconAsset();

  Ref<UiImage> m_IconImage;
  Ref<CustomParamButtonScript> m_Button;
  Ref<UiLabel> m_ShortName;
  Ref<UiLabel> m_Name;
  Ref<PageProgress> m_Progress;
  Ref<SceneObject> m_New;
  Color m_LockedColor;
  std::optional<HeldAsset> m_IconAsset;
};

class StageSelectScrollListScript : public Component {
 public:
  // "scrollRect", "newButton"; the message "OnNewQuestionAppear"
  static void Describe(Fields<StageSelectScrollListScript>& fields);

  // Locks the input while it builds.
  Routine CreateScrollList();
  // Rebuilds a list that was built during the tutorial, and refreshes any other.
  Routine ReCreateStageSelectList();

  // Takes "craft", or a page's "position,x,y,group".
  void OnClickStageSelectButton(const std::string& args);
  void OnNewQuestionAppear();

  // Scrolls the page's group towards the middle of the view.
  Routine SearchScrollIndex(int page, float seconds, bool wait);

 private:
  struct Appearance {
    Ref<Animator> animator;
    int page;  // -1 for the user-stage button
  };

  void OnCreate() override;

  void AddGroup(bool end_tutorial);
  void AddCraftButton(SceneObject& craft, bool end_tutorial);
  void AddPage(SceneObject& item, bool end_tutorial);
  void RefreshIcons();
  void OpenCraft();
  Vec3 CalcScrollItemPos(const std::string& args);

  Routine ExecNewStageOpenAnimation();
  Routine IconAppearAnimation();
  Routine SetCenterItem(int index, float seconds, bool wait);
  Routine ScrollTo(float target, float seconds);

  Ref<UiScrollView> m_ScrollRect;
  Ref<SceneObject> m_NewQuestionAppearButton;

  std::optional<HeldAsset> m_FirstGroup;
  std::optional<HeldAsset> m_NextGroup;
  std::vector<Ref<SceneObject>> m_Groups;
  std::vector<Ref<StageSelectIconScript>> m_StageIconScript;  // by page position
  std::vector<Appearance> m_AppearList;
  bool m_TutorialList = false;  // the last build was during the tutorial
  RoutineHandle m_Scrolling;
};
