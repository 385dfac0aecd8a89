// The current world's persistent key-value store: one file in the persistent folder that only the
// owner can read. It is read at first use; one that cannot be read is set aside under another name,
// and the store starts empty. Changes stay in memory until Commit.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

inline namespace engine {

class SettingsStore {
 public:
  // The fallback is also the answer when the key holds a value of another type.
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static bool HasKey(std::string_view key);

  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the store if it has changed. A failure is logged, and the changes wait for the next try.
  static bool Commit();

  static std::filesystem::path FilePath();
};

}  // namespace engine
