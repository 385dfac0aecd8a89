// The menu scene: a header, and two pages side by side, the lists ("ranking") and the my list.
#pragma once

#include "engine/animation/animator.h"
#include "engine/ui/event_system.h"
#include "userstage/service/scene_straide_data.h"

namespace jp::co::vesko::physics::craft {

class MenuPageBase : public Component {
 public:
  // "pageRoot", "header" (an animator with the triggers "Open" and "Close")
  static void Describe(Fields<MenuPageBase>& fields);

  virtual void SetViewPage(bool shown);
  virtual void SetScrollActive(bool /*active*/) {}

 protected:
  void ShowHeader(bool shown);

 private:
  Ref<SceneObject> m_PageParant;
  Ref<Animator> m_HeaderAnimator;
};

// Stays active out of view, so that its list goes on loading.
class MenuPageRanking : public MenuPageBase {
 public:
  void SetViewPage(bool shown) override { ShowHeader(shown); }
};

class MainMenuHeader : public Component {
 public:
  // "buttons" (their animators, in the order of MENU_PAGE); the message "PushZindo"
  static void Describe(Fields<MainMenuHeader>& fields);

  void SelectPage(define::MENU_PAGE page);
  void CloseHeader() { GetComponent<Animator>()->SetTrigger("Close"); }

 private:
  void Start() override { GetComponent<Animator>()->SetTrigger("Open"); }
  void PushZindo();

  std::vector<Ref<Animator>> m_ButtonList;
};

// Its animator slides the pages, and a swipe across anything that does not scroll turns them too.
class MainMenuManager : public Component, public DragHandler {
 public:
  // "header", "pageCraft", "pageRanking"; the messages "PushCraft" and "PushRanking", and from the
  // animator "Init", "CraftAnimaEnd" and "RankingAnimaEnd"
  static void Describe(Fields<MainMenuManager>& fields);

  // Closes the menu and opens the play scene, to come back to the my list.
  void LeaveForPlay() { StartRoutine(Leave()); }

  void OnBeginDrag(const PointerEvent&) override { m_PageCraft->SetScrollActive(false); }
  void OnEndDrag(const PointerEvent& event) override;

 private:
  using Page = define::MENU_PAGE;

  void Start() override;

  void Init();
  void PushCraft() { ChangePage(Page::CRAFT); }
  void PushRanking() { ChangePage(Page::RANKING); }
  void ChangePage(Page page);
  void SlideTo(Page page);
  void CraftAnimaEnd();
  void RankingAnimaEnd();
  Routine Leave();

  Ref<MainMenuHeader> m_Header;
  Ref<MenuPageBase> m_PageCraft;
  Ref<MenuPageBase> m_PageRanking;

  Page m_Page = Page::RANKING;
  bool m_IsMoveScene = false;
};

}  // namespace jp::co::vesko::physics::craft
