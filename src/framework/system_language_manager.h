// The game speaks Japanese on a Japanese device and English on every other. Its messages are in two
// tables under content/texts/: system_text.xml by row number and other_stringdata.xml by key. Each
// is read at its first use. Texts that belong to one scene are in that scene: see localized_text.h.
#pragma once

#include <string>
#include <string_view>

class SystemLanguageManager {
 public:
  static constexpr const char* JP = "ja_JP";
  static constexpr const char* EN = "en_US";
  static constexpr const char* INDEX_JP = "ja";
  static constexpr const char* INDEX_EN = "en";

  // Row n is the file's n-th entry.
  enum class TextIndex {
    UNKNOWN = -1,
    ERROR = 0,
    POST_SUCCESS_TITLE = 7,
    FB_POST_SUCCESS = 8,
    POST_FAILED_TITLE = 9,
    FB_POST_FAILED = 10,
    TWEET_COMPLETE = 11,
    FB_LOGIN_ERROR = 12,
    LOGIN_FAILED = 13,
    CANCELLED = 14,
    SELECT_TWETTER_ACOUNT = 15,
    NEED_ACCESS_TWETTER = 16,
    OFFLINE_ERROR = 17,
    PLEASE_ENTER_YOUR_CODE = 18,
    DATA_HAS_BEEN_TRANSFER = 19,
    PLEASE_UPDATE_ZINDO = 20,
    YOUR_ID_IS = 21,
    PELASE_MEMO = 22,
    INVALID_TRANSFER_CODE = 23,
    CASE_SENSITIVE = 24,
    INVALID_REQUEST = 25,
    AUTH_FAILED = 26,
    SERVER_ERROR = 27,
    UNKNOWN_ERROR = 28,
    TRY_AGAIN_LATER = 29,
    CLOSE = 30,
    TAP_TO_ENTER = 31,
    ISSUE_ID = 32,
    CANCEL = 33,
    YES = 34,
    NO = 35,
    WILL_BE_CANCEL_ISSUE_ID = 36,
    ALL_FINISH_DATA_TRANSFER = 37,
    ENTER_ID = 38,
    TRANSFER_ERROR = 39,
    TRANSFER_ERROR_EXPLAIN = 40,
    CONTACT = 41,
    PLEASE_SEND_MAIL_AS_IS = 42,
    RE_DOWNLOAD_MSG = 43,
    HINT_DIALOG_TITLE = 44,
    HINT_DIALOG_TOP_MSG = 45,
    HINT_DIALOG_BOT_MSG = 46,
    HINT_DIALOG_OTHER_PLATFORMS_MSG = 47,
    HINT_DIALOG_NOT_READY_MSG = 48,
    RE_DOWNLOAD_COMPLETE_MSG = 52,
  };

  // For the program, before the first scene. Takes "ja", "ja_JP", "ja_JP.UTF-8" and the like.
  static void SetDeviceLocale(std::string_view locale);

  static std::string GetDeviceLanguage();  // JP or EN
  // "ja", "en", "fr", "it", "de", "es", "pr", "zh", "tw" or "kr"; "en" for any other.
  static std::string getLanguageIndex();
  static bool IsJapanese();

  // Reads the system table now. Throws DataError.
  static void InitData();

  // Row 0, "Error", stands in for a row that does not exist.
  static std::string GetText(int row);
  static std::string GetText(TextIndex row) { return GetText(static_cast<int>(row)); }
};

class OtherStringDataFactory {
 public:
  // A key is "t" and the entry's id.
  static constexpr const char* NEW_QUESTION_SUGGEST = "t10";
  static constexpr const char* FACEBOOK_CONNECT = "t11";
  static constexpr const char* UPDATE_ANNOUNCE = "t12";
  static constexpr const char* NEW_QUESTION_SUGGEST_COLLABO = "t13";

  // Reads the table now. Throws DataError.
  static void Load();

  // Empty for an unknown key.
  static std::string GetText(const std::string& key);
};
