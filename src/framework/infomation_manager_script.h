// Keeps the addresses of the game server's news pages, and shows them one after another in a popup.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/held_asset.h"
#include "framework/screen_ports.h"
#include "framework/singleton_script.h"

class InfomationManagerScript : public SingletonScript<InfomationManagerScript> {
 public:
  // Appends a list of {"url", "priority"}, lowest priority first. Null adds nothing.
  void SetInfomationList(const Json& list);

  // Shows every page, unless they are being shown or the build is under the store's review.
  void InfomationNotificationPopup();
  bool IsInfomationPopupDraw() const { return static_cast<bool>(m_InfomationPopup); }

 private:
  void OnCreate() override { ClaimInstance(); }
  Routine ShowPages();

  std::vector<std::string> m_UrlList;
  Ref<WebPopupBase> m_InfomationPopup;
  std::optional<HeldAsset> m_CollaboPopupWindowAsset;
};
