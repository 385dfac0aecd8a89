// One item of the pager's ring. It shows whichever page it is given, as an open or a locked list.
//
// While a newly earned page is being opened the item has both: the locked list in front, and the
// open one hidden behind it. Once the page is centred, the key falls and the open list fades in.
//
// Only the centred page loads its thumbnails and music.
#pragma once

#include <optional>

#include "framework/held_asset.h"
#include "progress/stage_composition.h"

class QuestionLockListScript;
class QuestionUnlockListScript;

class QuestionManageItemScript : public Component {
 public:
  int PageIndex() const { return m_PageIndex; }

  // Shows the page at that page position from now on.
  void SwitchItem(const StageComposition::Data& page, int page_index);
  // Before the pager scrolls here: takes up the opening, if it is this page's turn.
  void UpdateItem(const StageComposition::Data& page) { SwitchItem(page, m_PageIndex); }
  // Rebuilds an open page, and fills it in if it is the centred one.
  void GetQuestionInfo(const StageComposition::Data& page);
  // Lets go of what only the centred page shows.
  void DisposeGameClearInfomation();
  // False for a locked page.
  bool ViewChange(bool is_on);

 private:
  void OnCreate() override;

  bool IsCenter() const;
  bool IsOpening() const { return m_OpenList && m_LockList; }
  void SetLists(bool has_open, bool has_lock);
  Routine SetCenterItemExec(const StageComposition::Data& page);
  Routine LoadResources(const StageComposition::Data& page);
  Routine QuestionOpenAnimation();

  std::optional<HeldAsset> m_QuestionItem;
  std::optional<HeldAsset> m_LockQuestionItem;
  int m_PageIndex = 0;
  Ref<QuestionUnlockListScript> m_OpenList;
  Ref<QuestionLockListScript> m_LockList;
  RoutineHandle m_Centering;
};
