/*
 * Picks where a link leads from the stored review state, and builds the feedback mail from the
 * user ID and the app version.
 */
#include "screens/menu_links.h"

#include <fmt/format.h>

#include "bridges/links.h"
#include "bridges/sns_manager.h"
#include "bridges/utility_plugin.h"
#include "framework/settings.h"
#include "framework/string_data.h"
#include "progress/game_data.h"

void OpenOfficialPage(const std::string& address) {
  const bool in_review = GameData::State().IsReviewMode;
  Links::Open(in_review ? Settings::Current().official_link_review_url : address);
}

void SendFeedbackMail() {
  // The Japanese opening line asks the player not to delete the lines below it.
  const std::string body = fmt::format(
      "以下の文章は消さずに送信して下さい\nUserID : {}\nApp Version : {}\nPlatform : google",
      GameData::State().UserID, UtilityPlugin::GetApplicationVersionName());
  SNSManager::SendFeedback(StringData::MAIL_TITLE, StringData::MailAddress(), body);
}
