/*
 * Sorts incoming news addresses into a list that only grows, and pages through the whole list in
 * one web popup. The popup reference doubles as the sign that a showing is under way, so ShowPages
 * clears it at the end, and the next call starts again from the first page.
 */
#include "framework/infomation_manager_script.h"

#include <map>

#include "progress/game_data.h"
#include "progress/system_assets.h"

void InfomationManagerScript::SetInfomationList(const Json& list) {
  if (!list.IsArray()) return;

  // Sorts by priority and keeps equal ones in the order they came: priorities 2, 1, 2 give the
  // second entry, then the first, then the third.
  std::multimap<double, std::string> by_priority;
  for (const Json& entry : list.AsArray()) {
    if (entry["url"].IsString() && entry["priority"].IsNumber()) {
      by_priority.emplace(entry["priority"].AsDouble(), entry["url"].AsString());
    }
  }
  for (const auto& [priority, url] : by_priority) m_UrlList.push_back(url);
}

void InfomationManagerScript::InfomationNotificationPopup() {
  if (m_InfomationPopup || m_UrlList.empty() || GameData::State().IsReviewMode) return;
  m_CollaboPopupWindowAsset.emplace(SystemAssetsEnum::UI::CollaboPopupWindow);
  m_InfomationPopup = m_CollaboPopupWindowAsset->Instantiate()->GetComponent<WebPopupBase>();
  StartRoutine(ShowPages());
}

Routine InfomationManagerScript::ShowPages() {
  // A scene load can take the window away at any page.
  const Ref<WebPopupBase> popup = m_InfomationPopup;
  for (std::size_t page = 0; popup && page < m_UrlList.size(); ++page) {
    popup->OpenURL(m_UrlList[page]);
    while (popup && !popup->IsEnd()) co_await NextFrame();
  }
  m_CollaboPopupWindowAsset.reset();
  if (popup) popup->Object().Destroy();
  m_InfomationPopup = nullptr;
}
