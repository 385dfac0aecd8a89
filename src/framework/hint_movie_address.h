// Where the game asks for a hint movie, and so where a content server has to have it.
#pragma once

#include <string>
#include <string_view>

#include "engine/io/encoding.h"

namespace HintMovieAddress {

inline constexpr char FOLDER[] = "/static/movie/hint";
inline constexpr char BIN_EXTENSION[] = ".bin";

// Without the extension. `key` is the setting hint_name_key, and the label a displayedStageName.
inline std::string FileName(std::string_view key, std::string_view page_label, int question_uid) {
  return ToHex(HmacMd5(key, page_label)) + "_" + std::to_string(question_uid);
}

}  // namespace HintMovieAddress
