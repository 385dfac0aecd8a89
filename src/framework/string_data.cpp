/*
 * Assembles the share messages and picks the review texts. The share functions put their own link
 * from the settings behind one common template, and ReviewText searches a small table by key and
 * chooses the language at each call. Nothing is cached, so a changed setting shows in the next
 * message.
 */
#include "framework/string_data.h"

#include "framework/settings.h"
#include "framework/system_language_manager.h"

namespace StringData {
namespace {

// Views and pointers to literals allow a constexpr table. Both texts must be present, because
// ReviewText builds a std::string from the pointer, which must not be null.
struct ReviewEntry {
  std::string_view key;
  const char* en;
  const char* ja;
};

constexpr ReviewEntry REVIEW_TEXT[] = {
    {"MainText",
     "Did you like it?\n\nIf you liked Zindo, please review it so it will help us, the "
     "developers.\n*If you have a bug report, please tap the “Report Bug” button.",
     "レビューをお願い致します！\nZindoを遊んで下さってありがとう\nございます。このアプリの感想や応"
     "援\n"
     "レビューを書いて頂けませんか？\n★★★★★\n\n※不具合や苦情は↓\n"
     "「不具合を報告する」にお願い致します。"},
    {"Review", "Rate it!", "Zindoを評価する"},
    {"Bug", "Report Bug", "不具合を報告する"},
    {"Close", "Nope", "めんどくさいからヤダ"},
};

std::string ShareMessage(const std::string& link) {
  // Plain concatenation leaves the braces in the text for the caller to replace; fmt::format would
  // take them for arguments.
  return "“I did it !!”\n{KIND} Zindo.{IDX}\n\n" + link;
}

}  // namespace

std::string MailAddress() { return Settings::Current().support_mail_address; }

std::string FacebookFeedMsg() { return ShareMessage(Settings::Current().facebook_share_link); }

std::string TwitterMsg() {
  const Settings& settings = Settings::Current();
  // Adds the "#" itself, so the default setting ends the message with " #Zindo".
  return ShareMessage(settings.twitter_share_link) + "\n #" + settings.share_hashtag;
}

std::string LineMsg() { return ShareMessage(Settings::Current().line_share_link); }

std::string MoreMsg() { return ShareMessage(Settings::Current().more_share_link); }

std::string ReviewText(std::string_view key) {
  for (const ReviewEntry& entry : REVIEW_TEXT) {
    if (entry.key == key) return SystemLanguageManager::IsJapanese() ? entry.ja : entry.en;
  }
  return "";
}

}  // namespace StringData
