/*
 * Derives the game's language from the device's locale and serves messages in it from two XML
 * tables. SetDeviceLocale stores a flag for the texts shown and a separate key for the server;
 * until it is called, both stand for English. Each GetText loads its table when needed, keeps the
 * rows in the world's state and picks the language at every lookup, so a change of locale needs no
 * reload.
 */
#include "framework/system_language_manager.h"

#include <map>
#include <vector>

#include "engine/io/xml.h"
#include "engine/scene/assets.h"
#include "engine/scene/world.h"
#include "framework/extend_util.h"

namespace {

struct TextRow {
  std::string id;
  std::string ja;
  std::string en;

  // An untranslated row is better read in English than not at all.
  const std::string& InDeviceLanguage() const {
    return SystemLanguageManager::IsJapanese() && !ja.empty() ? ja : en;
  }
};

struct LanguageState {
  bool japanese = false;
  std::string key = SystemLanguageManager::INDEX_EN;  // the device's, for the game server
  std::vector<TextRow> system_rows;
  std::map<std::string, TextRow> keyed_rows;
};

LanguageState& State() { return World::State<LanguageState>(); }

std::vector<TextRow> ReadTable(std::string_view file_name) {
  const std::string path = ExtendUtil::GetStreamingAssetPath(file_name);
  const XmlElement document = XmlElement::Parse(Assets::Read(path), path);
  std::vector<TextRow> rows;
  for (const XmlElement* entry : document.FindAll("entry")) {
    rows.push_back({entry->ChildText("id"), entry->ChildText(SystemLanguageManager::INDEX_JP),
                    entry->ChildText(SystemLanguageManager::INDEX_EN)});
  }
  return rows;
}

}  // namespace

void SystemLanguageManager::SetDeviceLocale(std::string_view locale) {
  // Cuts at the first separator, so "ja_JP.UTF-8" and "ja-JP" both leave "ja". Without a separator
  // the search gives npos, and substr keeps the whole string.
  State().japanese = locale.substr(0, locale.find_first_of("_-.")) == INDEX_JP;
  // The game shows only Japanese and English, but tells the server the device's language among
  // the ten that its texts have columns for.
  static const std::map<std::string_view, const char*> keys = {
      {"ko_KR", "kr"}, {"zh_TW", "tw"}, {"it_IT", "it"}, {"zh_CN", "zh"},
      {"es_ES", "es"}, {"fr_FR", "fr"}, {"de_DE", "de"}, {"pt_BR", "pr"}};
  // Drops the encoding but keeps the region, which the table needs: "fr_FR.UTF-8" is found as
  // "fr_FR", while "fr_CA" has no entry and is reported as "en".
  const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  const auto found = keys.find(name);
  State().key = State().japanese ? INDEX_JP : found != keys.end() ? found->second : INDEX_EN;
}

bool SystemLanguageManager::IsJapanese() { return State().japanese; }

std::string SystemLanguageManager::GetDeviceLanguage() { return IsJapanese() ? JP : EN; }

std::string SystemLanguageManager::getLanguageIndex() { return State().key; }

void SystemLanguageManager::InitData() {
  std::vector<TextRow>& rows = State().system_rows;
  if (!rows.empty()) return;
  rows = ReadTable("system_text.xml");
  // Goes in after the read, so that the file's first entry becomes row 1 as TextIndex expects. It
  // also leaves the table non-empty, which stops a second read. Only the English text is set; a
  // Japanese device reaches it through the fallback in InDeviceLanguage.
  rows.insert(rows.begin(), {.en = "Error"});
}

std::string SystemLanguageManager::GetText(int row) {
  InitData();
  const std::vector<TextRow>& rows = State().system_rows;
  // UNKNOWN, which is -1, and numbers past the end fall back to row 0, which exists once InitData
  // has returned.
  return rows[row >= 0 && row < std::ssize(rows) ? row : 0].InDeviceLanguage();
}

void OtherStringDataFactory::Load() {
  auto& rows = State().keyed_rows;
  if (!rows.empty()) return;
  // An entry with id 10 is stored as "t10". If an id occurs twice, emplace keeps the first row.
  for (const TextRow& row : ReadTable("other_stringdata.xml")) rows.emplace("t" + row.id, row);
}

std::string OtherStringDataFactory::GetText(const std::string& key) {
  Load();
  const auto& rows = State().keyed_rows;
  const auto row = rows.find(key);
  return row == rows.end() ? "" : row->second.InDeviceLanguage();
}
