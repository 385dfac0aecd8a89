/*
 * Works out from GameData whether one pager item needs an open list, a locked list or both, and
 * fills in what it builds. SwitchItem chooses the pair, SetLists creates and destroys to match,
 * and GetQuestionInfo builds the buttons and, for the centred page, starts a routine. That routine
 * loads the page's resources if the cache lacks them, then sets music and thumbnails. Having both
 * lists at once is itself the sign of an opening, so the routine then goes on to the animation,
 * which drops the locked one. PlayStageIndex must be published before GetQuestionInfo runs,
 * because IsCenter reads it.
 */
#include "screens/question_manage_item_script.h"

#include <fmt/format.h>

#include "framework/debug.h"
#include "framework/input_lock.h"
#include "framework/sound_manager_script.h"
#include "progress/game_data.h"
#include "progress/system_assets.h"
#include "screens/question_lists.h"
#include "screens/question_select_layer_script.h"
#include "screens/stageselect_resource.h"

namespace {

StageselectResourcePtr CachedResources(const StageComposition::Data& page) {
  return GameData::GameAssetCacheList().GetData(page.stage->displayedStageName);
}

// A page that has been earned but not yet shown opening still looks locked.
bool LooksOpen(const StageInformation& stage) {
  return GameData::CheckUnlockQuestion(stage.displayedStageName) &&
         std::ranges::count(GameData::State().NewAppearPageList, stage.FlagIndex()) == 0;
}

// Makes or removes the list, as wanted.
template <class List>
void Provide(Ref<List>& list, bool wanted, const HeldAsset& original, SceneObject& parent) {
  // A list that exists is kept, so asking again for the same thing builds nothing.
  if (wanted && !list) list = original.Instantiate({.parent = parent})->GetComponent<List>();
  if (wanted || !list) return;
  list->Object().SetActive(false);
  // The reference is emptied in the same step, so IsOpening stops counting the list at once.
  std::exchange(list, nullptr)->Object().Destroy();
}

}  // namespace

void QuestionManageItemScript::OnCreate() {
  m_QuestionItem.emplace(SystemAssetsEnum::UI::QuestionSelect_UnlockItem);
  m_LockQuestionItem.emplace(SystemAssetsEnum::UI::QuestionSelect_LockItem);
}

bool QuestionManageItemScript::IsCenter() const {
  // Compares page positions, not items: with five pages, slots 0 and 5 hold the same page, and
  // both of their items pass.
  return m_PageIndex == GameData::State().PlayStageIndex;
}

void QuestionManageItemScript::SwitchItem(const StageComposition::Data& page, int page_index) {
  m_PageIndex = page_index;
  const bool is_opening = page.stage->FlagIndex() == GameData::State().NewAppearPage;
  const bool is_open = LooksOpen(*page.stage);
  // An opening page wants both lists, even if LooksOpen still refuses it. Otherwise exactly one of
  // the two is wanted.
  const bool has_open = is_open || is_opening;
  const bool has_lock = !is_open || is_opening;
  if (is_opening) {
    Debug::Log("!!!!!! : " + page.stage->displayedStageName);
    Debug::Log(fmt::format("!!!! OpenAnimeItem ; {}", m_OpenList   ? "OPEN"
                                                      : m_LockList ? "LOCK"
                                                                   : "IDLE"));
  } else if ((m_OpenList || m_LockList) &&
             (has_open != bool(m_OpenList) || has_lock != bool(m_LockList))) {
    Debug::Log("!!!!!! : SwitchItem 1");  // what was built goes
  }
  SetLists(has_open, has_lock);
  if (m_LockList) m_LockList->CreateItem(page, IsCenter());
  GetQuestionInfo(page);
}

void QuestionManageItemScript::SetLists(bool has_open, bool has_lock) {
  Provide(m_OpenList, has_open, *m_QuestionItem, Object());
  Provide(m_LockList, has_lock, *m_LockQuestionItem, Object());
  // Has to follow both calls above, since IsOpening looks at the finished pair. It also brings the
  // open list into view once the locked one is gone.
  if (m_OpenList) m_OpenList->Object().SetActive(!IsOpening());
}

void QuestionManageItemScript::GetQuestionInfo(const StageComposition::Data& page) {
  if (!m_OpenList) return;
  // No notices during an opening; QuestionOpenAnimation calls CheckNextUnlock at its end instead.
  m_OpenList->CreateItem(page, m_PageIndex, IsCenter() && !IsOpening());
  m_OpenList->SetBG(CachedResources(page).get());
  // One that is still under way will fill in the buttons that have just been built.
  if (IsCenter() && !m_Centering.IsRunning()) m_Centering = StartRoutine(SetCenterItemExec(page));
}

// The pages belong to the master data, which outlives every screen.
Routine QuestionManageItemScript::SetCenterItemExec(const StageComposition::Data& page) {
  if (!CachedResources(page)) co_await LoadResources(page);
  // Loading can take many frames, in which the player may have moved on or the item lost its open
  // list.
  if (!IsCenter() || !m_OpenList) co_return;
  Debug::Log("!!!!!!! SetCenterItemExec Center Item");

  const StageselectResourcePtr resources = CachedResources(page);
  SoundManagerScript::Instance()->BGMPlay(resources->MenuMusic());
  m_OpenList->SetThumbnails(*resources);
  m_OpenList->SetBG(resources.get());
  m_OpenList->UpdateClearText(page);
  if (IsOpening()) co_await QuestionOpenAnimation();
}

Routine QuestionManageItemScript::LoadResources(const StageComposition::Data& page) {
  const auto screen = Object().GetComponentInParent<QuestionSelectLayerScript>();
  screen->QuestionConnectView(true);
  const StageselectResourcePtr resources = StageselectResource::Load(page.stage);
  while (!resources->IsLoadComplete()) co_await NextFrame();
  screen->QuestionConnectView(false);

  // With fewer pages than items, another item may have loaded the same page meanwhile.
  if (CachedResources(page)) {
    resources->Dispose();
  } else {
    GameData::GameAssetCacheList().AddCacheList(page.stage->displayedStageName, resources);
  }
}

Routine QuestionManageItemScript::QuestionOpenAnimation() {
  while (m_LockList->IsShowNewQuestionAppearObject()) co_await NextFrame();

  // Taken after the wait, because the notice needs a tap to go away, and held until the routine
  // ends.
  const InputLock lock;
  // Done while the list is still inactive, so that SetLists does not bring up a menu that has yet
  // to fade in.
  m_OpenList->HideMenuItem();
  co_await m_LockList->KeyBreakAnimation();
  Debug::Log("!!!!!! Destroy Now Item");
  SetLists(/*has_open=*/true, /*has_lock=*/false);
  co_await m_OpenList->ShowMenuItemAnimation();

  GameData::Store& store = GameData::State();
  // If this still named the page, the next SwitchItem would take it for an opening and build the
  // locked list again.
  store.NewAppearPage = -1;
  if (!store.NewAppearPageList.empty()) store.NewQuestionAppear = GameData::NOTICE_NEW_PAGE;
  m_OpenList->CheckNextUnlock();
}

void QuestionManageItemScript::DisposeGameClearInfomation() {
  if (m_OpenList) m_OpenList->DisposeThumbnail();
}

bool QuestionManageItemScript::ViewChange(bool is_on) {
  // A page that is being opened counts as locked too. Without a locked list there is an open one,
  // provided SwitchItem has run.
  if (m_LockList) return false;
  m_OpenList->ViewChange(is_on);
  return true;
}
