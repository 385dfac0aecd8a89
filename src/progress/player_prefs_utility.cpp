/*
 * Reads and writes texts and booleans in the settings store, passing each name through CreateKey
 * so that saving and loading agree on the key.
 */
#include "progress/player_prefs_utility.h"

#include <fmt/format.h>

#include "engine/io/settings_store.h"
#include "progress/stored_forms.h"

namespace jp::co::vesko::physics::save::PlayerPrefsUtility {

std::string CreateKey(std::string_view name) {
  return fmt::format("jp.co.vesko.physics.{}_KEY__", name);
}

void SaveString(std::string_view name, std::string_view value) {
  SettingsStore::SetString(CreateKey(name), value);
}

std::string LoadString(std::string_view name) { return SettingsStore::GetString(CreateKey(name)); }

void SaveBool(std::string_view name, bool value) { SaveString(name, BoolText(value)); }

bool LoadBool(std::string_view name) {
  const std::string text = LoadString(name);
  // The empty text is tested first, so ParseBoolText is never handed an absent entry.
  return !text.empty() && ParseBoolText(text);
}

}  // namespace jp::co::vesko::physics::save::PlayerPrefsUtility
