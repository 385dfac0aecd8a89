// A take-over document as values. The transfer and the cloud mirror both read a document whole,
// and only then change anything. For this folder's own use.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"

struct TakeOverDocument {
  static constexpr char PLATFORM[] = "google";
  static constexpr char CRAFT_KEY[] = "zindocraft";  // the user-stage account

  // How "heroThrowDistance" holds its JSON text.
  enum class Distances { Plain, Base64 };

  struct Slot {
    int index = 0;
    bool cleared = false;
    bool open = false;  // written as "unlock": 0
    int strokes = 0;
  };

  struct Page {
    int flag_index = 0;
    std::vector<Slot> slots;
  };

  // Of the progress as it is now.
  static TakeOverDocument Snapshot();
  // Throws DataError when a member is missing or malformed, or an index is out of range.
  static TakeOverDocument Parse(std::string_view text, Distances form);
  std::string Write(Distances form) const;

  // Adds the bits and the better stroke counts, and takes over user and options, in memory.
  void MergeIntoMemory() const;
  // Runs the unlock rules, merges the records, and stores all but the options and the flag lists.
  void FinishMerge() const;

  std::string user_id;
  bool mute = false;
  int reviewed = 0;
  std::string platform;
  std::string app_version;
  int max_page = 0;
  std::vector<Page> pages;
  std::optional<std::string> throw_distances;      // JSON text
  std::optional<std::string> new_animation_flags;  // likewise
  std::optional<std::string> hint_flags;           // likewise
  std::optional<Json> craft_account;
};
