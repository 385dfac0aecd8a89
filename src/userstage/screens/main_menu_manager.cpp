/*
 * Runs the menu scene: it slides between the my list and the ranking page and leaves for the play
 * scene. Taps and swipes go through ChangePage, which locks input, while Init calls SlideTo
 * directly. The animator's end messages put the old page out of view and unlock input.
 * SceneStraideData carries the page to open and a pending detail dialog across scenes.
 */
#include "userstage/screens/main_menu_manager.h"

#include "engine/graphics/camera.h"
#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "framework/event_system_monitor.h"
#include "framework/sound_manager_script.h"
#include "userstage/screens/craft_utility.h"
#include "userstage/screens/dialog_manager.h"
#include "userstage/screens/fade_manager.h"

namespace jp::co::vesko::physics::craft {
namespace {

constexpr float SWIPE_DISTANCE = 120;  // pixels
constexpr float WIDEST_ASPECT = 16.0f / 9;

}  // namespace

void MenuPageBase::Describe(Fields<MenuPageBase>& fields) {
  fields("pageRoot", &MenuPageBase::m_PageParant);
  fields("header", &MenuPageBase::m_HeaderAnimator);
}

void MenuPageBase::SetViewPage(bool shown) {
  m_PageParant->SetActive(shown);
  ShowHeader(shown);
}

void MenuPageBase::ShowHeader(bool shown) {
  m_HeaderAnimator->Object().SetActive(shown);
  if (shown) m_HeaderAnimator->SetTrigger("Open");
}

void MainMenuHeader::Describe(Fields<MainMenuHeader>& fields) {
  fields("buttons", &MainMenuHeader::m_ButtonList);
  fields.Message("PushZindo", &MainMenuHeader::PushZindo);
}

void MainMenuHeader::SelectPage(define::MENU_PAGE page) {
  for (int index = 0; index < std::ssize(m_ButtonList); ++index) {
    // Writing to every button also clears the one selected before.
    m_ButtonList[index]->SetBool("IsSelect", index == static_cast<int>(page));
  }
}

void MainMenuHeader::PushZindo() { CraftUtility::ReturnToMainGame(); }

void MainMenuManager::Describe(Fields<MainMenuManager>& fields) {
  fields("header", &MainMenuManager::m_Header);
  fields("pageCraft", &MainMenuManager::m_PageCraft);
  fields("pageRanking", &MainMenuManager::m_PageRanking);
  fields.Message("Init", &MainMenuManager::Init);
  fields.Message("PushCraft", &MainMenuManager::PushCraft);
  fields.Message("PushRanking", &MainMenuManager::PushRanking);
  fields.Message("CraftAnimaEnd", &MainMenuManager::CraftAnimaEnd);
  fields.Message("RankingAnimaEnd", &MainMenuManager::RankingAnimaEnd);
}

void MainMenuManager::Start() {
  const auto sound = SoundManagerScript::Instance();
  sound->BGMPlay(sound->m_DefaultBGM.at(0));
  FadeManager::StartFadeIn();
}

void MainMenuManager::Init() {
  SceneStraideData& hand_off = SceneStraideData::Current();
  // SlideTo rather than ChangePage, because m_Page starts as RANKING and ChangePage would do
  // nothing for that page.
  SlideTo(hand_off.NextMenuPage == Page::CRAFT ? Page::CRAFT : Page::RANKING);
  // The exchange clears the request as it is read, so the next visit does not open the dialog
  // again.
  if (std::exchange(hand_off.IsShowingDetailDialog, false)) {
    DialogManager::StartDialogCraftDataDetail(0, /*from_physics_scene=*/false);
  }
  if (Screen::Size().x / Screen::Size().y > WIDEST_ASPECT) GetComponent<Canvas>()->SetMatch(0.5f);
}

void MainMenuManager::OnEndDrag(const PointerEvent& event) {
  m_PageCraft->SetScrollActive(true);
  const float moved = event.position.x - event.press_position.x;
  // A press at x 400 let go at 250 moves -150 and turns to the my list; a move of 100 pixels
  // either way turns nothing.
  if (std::abs(moved) >= SWIPE_DISTANCE) ChangePage(moved < 0 ? Page::CRAFT : Page::RANKING);
}

void MainMenuManager::ChangePage(Page page) {
  if (page == m_Page || m_IsMoveScene) return;
  EventSystemMonitor::SetActive(false);
  SlideTo(page);
}

void MainMenuManager::SlideTo(Page page) {
  m_Page = page;
  (page == Page::CRAFT ? m_PageCraft : m_PageRanking)->SetViewPage(true);
  GetComponent<Animator>()->SetTrigger(page == Page::CRAFT ? "Craft" : "Ranking");
  m_Header->SelectPage(page);
}

void MainMenuManager::CraftAnimaEnd() {
  // Put away only now, because SlideTo leaves the old page showing while the new one slides in.
  m_PageRanking->SetViewPage(false);
  EventSystemMonitor::SetActive(true);
}

void MainMenuManager::RankingAnimaEnd() {
  m_PageCraft->SetViewPage(false);
  EventSystemMonitor::SetActive(true);
}

Routine MainMenuManager::Leave() {
  // The flag is not cleared again, so a second call ends here and ChangePage refuses to turn pages
  // during the waits below.
  if (std::exchange(m_IsMoveScene, true)) co_return;
  EventSystemMonitor::SetActive(false);
  co_await Seconds(0.25f);
  m_Header->CloseHeader();
  GetComponent<Animator>()->SetTrigger("Close");
  co_await Seconds(0.15f);
  // Init reads this on the way back and opens the my list.
  SceneStraideData::Current().NextMenuPage = Page::CRAFT;
  FadeManager::FadeToScene(CraftUtility::PHYSICS_SCENE);
}

}  // namespace jp::co::vesko::physics::craft
