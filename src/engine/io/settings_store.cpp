/*
 * Keeps settings in memory as one map from key to string, int or float, and moves them to and from
 * a JSON file. The public static functions forward to one Store taken from World::State, whose
 * constructor loads the file. Setters touch only the map and raise m_Changed; Commit rewrites the
 * whole document when that flag is set. A file that could not be read is moved aside before a new
 * one is written in its place, and runtime errors on the way are logged and returned as false.
 */
#include "engine/io/settings_store.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <map>
#include <variant>

#include "engine/base/error.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/io/data_folders.h"
#include "engine/io/encoding.h"
#include "engine/io/file.h"
#include "engine/scene/world.h"

inline namespace engine {
namespace {

// A string that is not UTF-8 would make the whole file unreadable, so it goes as {"base64": "..."}.
Json Encode(const std::string& text) {
  // The round trip is the test: if the text cannot be dumped and parsed back, the DataError
  // selects the Base64 form.
  try {
    return Json::Parse(Json(text).Dump());
  } catch (const DataError&) {
    return Json::Object{{"base64", ToBase64(text)}};
  }
}

Json Encode(int number) { return number; }
Json Encode(float number) { return number; }

// Takes both forms that Encode writes: "hi" and {"base64": "aGk="} give the same string.
std::string DecodeString(const Json& value) {
  if (value.IsString()) return value.AsString();
  const std::optional<std::string> bytes = FromBase64(value["base64"].AsString());
  if (!bytes) throw DataError("malformed Base64");
  return *bytes;
}

// {"format": 1, "strings": {...}, "ints": {...}, "floats": {...}}
class Store {
 public:
  static constexpr int FORMAT = 1;

  using Value = std::variant<std::string, int, float>;

  Store() : m_Path(SettingsStore::FilePath()) {
    try {
      if (const auto text = TryReadFile(m_Path)) Read(Json::Parse(*text, m_Path.string()));
    } catch (const std::runtime_error& error) {
      WriteLog(LogLevel::Error, fmt::format("Setting {} aside: {}", m_Path.string(), error.what()));
      // Read may have stored some entries before it threw, and half a file must not pass for the
      // whole.
      m_Values.clear();
      // Raised before the move is tried. If the move fails, the flag stays up and Write tries
      // again before it overwrites anything.
      m_Unreadable = true;
      Guarded(&Store::SetAside);
    }
  }

  // The pointer leads into the map, so it is good only until the key is deleted or the map
  // cleared.
  const Value* Find(std::string_view key) const {
    const auto found = m_Values.find(key);
    return found == m_Values.end() ? nullptr : &found->second;
  }

  template <class T>
  T Get(std::string_view key, T fallback) const {
    // std::get_if gives null for a null pointer as well as for another type, so a missing key
    // needs no check of its own.
    const T* value = std::get_if<T>(Find(key));
    return value ? *value : fallback;
  }

  void Set(std::string_view key, Value value) {
    // An equal value leaves m_Changed alone and spares a write. The comparison includes the type:
    // int 1 replaces float 1.
    if (const Value* old = Find(key); old && *old == value) return;
    m_Values[std::string(key)] = std::move(value);
    m_Changed = true;
  }

  // Deleting an absent key is no change, and |= keeps a change noted earlier.
  void Delete(std::string_view key) { m_Changed |= m_Values.erase(std::string(key)) > 0; }

  void DeleteAll() {
    m_Values.clear();
    m_Changed = true;
  }

  // True also when there was nothing to write.
  bool Commit() { return !m_Changed || Guarded(&Store::Write); }

 private:
  void Read(const Json& document) {
    // Another format number counts as unreadable, so such a file is set aside, not overwritten.
    if (document["format"] != Json(FORMAT)) throw DataError("format: is not known");
    ReadSection(document, "strings", DecodeString);
    ReadSection(document, "ints", &Json::AsInt);
    ReadSection(document, "floats", &Json::AsFloat);
  }

  template <class Decode>
  void ReadSection(const Json& document, std::string_view name, Decode decode) {
    if (!document[name].IsObject()) throw DataError(fmt::format("{}: is no object", name));
    for (const auto& [key, value] : document[name].AsObject()) {
      try {
        // std::invoke accepts the free function and the Json member functions alike. A key found
        // in two sections keeps the value of the one read last.
        m_Values[key] = std::invoke(decode, value);
      } catch (const DataError& error) {
        throw DataError(fmt::format("{}: {}: {}", name, key, error.what()));
      }
    }
  }

  template <class T>
  Json ValuesOfType() const {
    Json::Object members;
    for (const auto& [key, value] : m_Values) {
      if (const T* typed = std::get_if<T>(&value)) members.emplace_back(key, Encode(*typed));
    }
    return members;
  }

  void Write() {
    // If this throws, WriteFile is not reached and the unreadable file stays as it is.
    if (m_Unreadable) SetAside();
    const Json document = Json::Object{{"format", FORMAT},
                                       {"strings", ValuesOfType<std::string>()},
                                       {"ints", ValuesOfType<int>()},
                                       {"floats", ValuesOfType<float>()}};
    WriteFile(m_Path, document.Dump(1) + "\n", FileAccess::OwnerOnly);
    // Cleared only after the write has succeeded, so that a failed Commit can be repeated.
    m_Changed = false;
  }

  // Under a name of its own, so that an earlier casualty is kept as well.
  // A store that is out of reach may still be there, so that too is a failure.
  void SetAside() {
    // Runs until the path is free. With "unreadable-1" taken, the first round moves nothing, the
    // second moves the file to "unreadable-2", and the loop ends.
    for (int number = 1; std::filesystem::exists(m_Path); ++number) {
      const std::string aside = fmt::format("{}.unreadable-{}", m_Path.string(), number);
      if (!std::filesystem::exists(aside)) MoveFile(m_Path, aside);
    }
    m_Unreadable = false;
  }

  // Runs a step and turns a std::runtime_error into a log entry and false; other exceptions pass
  // through.
  bool Guarded(void (Store::*step)()) {
    try {
      (this->*step)();
      return true;
    } catch (const std::runtime_error& error) {
      WriteLog(LogLevel::Error, fmt::format("The settings store: {}", error.what()));
      return false;
    }
  }

  std::filesystem::path m_Path;
  // std::less<> lets Find look up a string_view without building a string.
  std::map<std::string, Value, std::less<>> m_Values;
  bool m_Changed = false;
  bool m_Unreadable = false;  // and still in the store's place
};

Store& TheStore() { return World::State<Store>(); }

}  // namespace

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) {
  // The fallback becomes a std::string because Get looks for exactly the fallback's type among the
  // variant's alternatives.
  return TheStore().Get(key, std::string(fallback));
}
int SettingsStore::GetInt(std::string_view key, int fallback) {
  return TheStore().Get(key, fallback);
}
float SettingsStore::GetFloat(std::string_view key, float fallback) {
  return TheStore().Get(key, fallback);
}
bool SettingsStore::HasKey(std::string_view key) { return TheStore().Find(key) != nullptr; }

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  TheStore().Set(key, std::string(value));
}
void SettingsStore::SetInt(std::string_view key, int value) { TheStore().Set(key, value); }
void SettingsStore::SetFloat(std::string_view key, float value) {
  // JSON has no such numbers, and one of them would make the whole store unreadable.
  if (!std::isfinite(value)) throw UsageError(fmt::format("setting {} is not finite", key));
  TheStore().Set(key, value);
}
void SettingsStore::DeleteKey(std::string_view key) { TheStore().Delete(key); }
void SettingsStore::DeleteAll() { TheStore().DeleteAll(); }

bool SettingsStore::Commit() { return TheStore().Commit(); }

std::filesystem::path SettingsStore::FilePath() { return DataFolders::Persistent() / "store.json"; }

}  // namespace engine
