/*
 * Loads the shared keys from a JSON file, or makes random ones and writes them when there is no
 * file to read; one table of names and members drives the reading, the making and the writing.
 */
#include "services/service_keys.h"

#include <fmt/format.h>

#include "engine/base/error.h"
#include "engine/io/encoding.h"
#include "engine/io/file.h"

namespace {

constexpr std::string_view LETTERS_AND_DIGITS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

struct Key {
  const char* name;
  std::string ServiceKeys::*member;
  std::size_t length;
};

// The length counts only for a new key: Parse takes a stored one of any length but zero.
constexpr Key KEYS[] = {
    {"product_key", &ServiceKeys::product_key, 20},
    {"signing_key", &ServiceKeys::signing_key, 40},
    {"takeover_key", &ServiceKeys::takeover_key, 32},
    {"hint_name_key", &ServiceKeys::hint_name_key, 8},
};

ServiceKeys Parse(const std::string& text, const std::string& origin) {
  Json stored;
  try {
    stored = Json::Parse(text);
  } catch (const DataError&) {  // its text could quote a key
    throw DataError(origin + ": is not JSON");
  }
  ServiceKeys keys;
  for (const Key& key : KEYS) {
    const Json& value = stored[key.name];
    if (!value.IsString() || value.AsString().empty()) {
      throw DataError(fmt::format("{}: {}: must be a text", origin, key.name));
    }
    keys.*key.member = value.AsString();
  }
  return keys;
}

}  // namespace

ServiceKeys ServiceKeys::LoadOrCreate(const std::filesystem::path& file) {
  // Once there is a text, an error in it leaves by the exception and does not reach the making of
  // new keys below.
  if (const auto text = TryReadFile(file)) return Parse(*text, file.string());

  ServiceKeys keys;
  for (const Key& key : KEYS) keys.*key.member = SecureRandomText(key.length, LETTERS_AND_DIGITS);
  WriteFile(file, keys.ToJson().Dump(2) + "\n", FileAccess::OwnerOnly);
  return keys;
}

Json ServiceKeys::ToJson() const {
  Json members;
  for (const Key& key : KEYS) members.Set(key.name, this->*key.member);
  return members;
}
