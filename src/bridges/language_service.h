// The device-language plugin, which knows the device's locale and holds the system text table.
#pragma once

#include <array>
#include <string>

namespace LanguageService {

inline constexpr char LANGUAGE_CLASS[] = "jp.co.vesko.LanguageManager";

// One text in each language: Japanese, English, then eight more.
using Row = std::array<std::string, 10>;

// Appends a row. Rows are numbered from 0.
void RegisterData(const Row& row);
// Such as "ja_JP". Without the plugin, that of the engine's system language.
std::string GetDeviceLanguage();
// In the device's language; "" for an unknown row or without the plugin.
std::string GetText(int row);

}  // namespace LanguageService
