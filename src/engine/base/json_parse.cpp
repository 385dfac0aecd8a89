/*
 * Parses JSON text by letting nlohmann's event parser drive a Builder. Containers that are still
 * open form a stack; a finished value goes into the innermost one, and a closed container is then
 * added to its parent in the same way. Errors leave as DataError from inside the parser, so a
 * half-built value is never returned.
 */
#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/base/error.h"
#include "engine/base/json.h"

inline namespace engine {
namespace {

// Builds a Json from the parser's events. The lower-case names are the parser's.
class Builder {
 public:
  Builder(std::string_view text, std::string_view origin) : m_Text(text), m_Origin(origin) {}

  Json TakeResult() { return std::move(m_Result); }

  bool null() { return Add({}); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(std::int64_t value) { return Add(value); }
  bool number_unsigned(std::uint64_t value) {
    // Whole numbers too large for a signed 64-bit integer are kept as double, which may round
    // them: 9223372036854775808 is the first.
    const bool fits = value <= std::numeric_limits<std::int64_t>::max();
    return Add(fits ? Json(value) : Json(static_cast<double>(value)));
  }
  bool number_float(double value, const std::string&) { return Add(value); }
  bool string(std::string& value) { return Add(std::move(value)); }
  bool binary(nlohmann::json::binary_t&) { return false; }
  bool start_object(std::size_t) { return Open(Json::Object()); }
  bool start_array(std::size_t) { return Open(Json::Array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(std::string& name) {
    Level& level = m_Levels.back();
    // A repeated name finds its old index, so the member keeps its first place and takes the later
    // value: {"a":1,"b":2,"a":3} gives a = 3, then b = 2. The map takes a copy of the name, which
    // is why it can be moved afterwards.
    const auto [entry, is_new] = level.positions.try_emplace(name, level.value.Size());
    if (is_new) level.value.AsObject().emplace_back(std::move(name), Json());
    level.member = entry->second;
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& e) {
    const std::string_view read = m_Text.substr(0, position);
    const auto line = std::count(read.begin(), read.end(), '\n') + 1;
    const auto column = read.size() - (read.rfind('\n') + 1);
    // Keep the parser's diagnosis but not its quotation: the text may hold a secret.
    std::string_view problem = e.what();
    const auto start = problem.find(" - ");
    problem = start == problem.npos ? "number out of range" : problem.substr(start + 3);
    problem = problem.substr(0, problem.find("; last read"));
    throw DataError(fmt::format("{}:{}:{}: {}", m_Origin, line, column, problem));
  }

 private:
  struct Level {
    Json value;
    std::unordered_map<std::string, std::size_t> positions;
    // The index at which the next value belongs, set by key(). Arrays do not use it.
    std::size_t member = 0;
  };

  bool Add(Json value) {
    if (m_Levels.empty()) {
      m_Result = std::move(value);
    } else if (Level& level = m_Levels.back(); level.value.IsArray()) {
      level.value.Append(std::move(value));
    } else {
      level.value.AsObject()[level.member].second = std::move(value);
    }
    return true;
  }

  bool Open(Json container) {
    // The limit also bounds the recursion when a parsed value is written or destroyed.
    if (m_Levels.size() == Json::MAX_DEPTH) {
      throw DataError(fmt::format("{}: nested more than {} deep", m_Origin, Json::MAX_DEPTH));
    }
    m_Levels.push_back({std::move(container)});
    return true;
  }

  bool Close() {
    // The container must leave the stack before Add runs, or it would be added to itself.
    Json container = std::move(m_Levels.back().value);
    m_Levels.pop_back();
    return Add(std::move(container));
  }

  std::string_view m_Text;
  std::string_view m_Origin;
  std::vector<Level> m_Levels;
  Json m_Result;
};

}  // namespace

Json Json::Parse(std::string_view text, std::string_view origin) {
  Builder builder(text, origin);
  nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  return builder.TakeResult();
}

}  // namespace engine
