/*
 * Puts the user ID and version name into a Japanese text that asks the sender not to delete it,
 * then passes it on with title and address.
 */
#include "screens/feedback_mail.h"

#include <fmt/format.h>

#include "bridges/sns_manager.h"
#include "bridges/utility_plugin.h"
#include "framework/string_data.h"
#include "progress/game_data.h"

void SendFeedbackMail() {
  const std::string body = fmt::format(
      "以下の文章は消さずに送信して下さい\nUserID : {}\nApp Version : {}\nPlatform : google",
      GameData::State().UserID, UtilityPlugin::GetApplicationVersionName());
  SNSManager::SendFeedback(StringData::MAIL_TITLE, StringData::MailAddress(), body);
}
