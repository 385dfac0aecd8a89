#pragma once

#include <filesystem>
#include <string>

#include "engine/base/json.h"

// The secrets that the local services share with their games. See Settings for what each is for.
struct ServiceKeys {
  // At the first start, makes them and writes the file, which only its owner can read. A damaged
  // file is an error: new keys would shut out every game that has the old ones.
  static ServiceKeys LoadOrCreate(const std::filesystem::path& file);

  // Under the names they have in a settings file.
  Json ToJson() const;

  std::string product_key;
  std::string signing_key;
  std::string takeover_key;
  std::string hint_name_key;
};
