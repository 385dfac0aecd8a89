// Texts that are built into the program.
#pragma once

#include <string>
#include <string_view>

namespace StringData {

// The suffixes of sprite names.
constexpr const char* LANGUAGE_JA = "_j";
constexpr const char* LANGUAGE_EN = "_e";

constexpr const char* MAIL_TITLE = "[Zindo] 問い合わせ";
constexpr const char* MAIN_TITLE_TRANSFER_ERROR = "[Zindo] 引き継ぎエラー";
std::string MailAddress();

// What a player shares after a clear, with the links from the settings. The caller puts the page's
// name in place of "{KIND}" and the question's number in place of "{IDX}".
std::string FacebookFeedMsg();
std::string TwitterMsg();
std::string LineMsg();
std::string MoreMsg();

// The review prompt in the device's language. The keys are "MainText", "Review", "Bug" and "Close".
std::string ReviewText(std::string_view key);

}  // namespace StringData
