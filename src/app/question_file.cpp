/*
 * Reads question files and works out which questions a command means. A number leads to a path,
 * the path to the text, and Parse turns the text into titles and strokes while keeping the text
 * itself. QuestionNumbers gathers its ranges in a set, which sorts them and drops repeats.
 */
#include "app/question_file.h"

#include <fmt/format.h>

#include <charconv>
#include <set>

#include "app/install.h"
#include "engine/base/error.h"
#include "engine/io/file.h"
#include "engine/scene/fields.h"

namespace {

constexpr int FORMAT = 1;
constexpr int MAX_NUMBER = 9999;  // four digits in a file's name

struct Title {
  // Ties each JSON key to its member; ReadData fills the struct from this list.
  static void Describe(Fields<Title>& fields) {
    fields("en", &Title::en);
    fields("ja", &Title::ja);
  }

  std::string en;
  std::string ja;
};

struct FileData {
  static void Describe(Fields<FileData>& fields) {
    fields("format", &FileData::format);
    fields("title", &FileData::title);
    fields("scene", &FileData::scene);
    fields("solution", &FileData::solution);
  }

  int format = 0;
  Title title;
  Json scene;
  Json solution;
};

// The whole text must be a number from 1 to 9999: "0007" gives 7, while "7a", an empty text and
// "10000" give nothing.
std::optional<int> ParseNumber(std::string_view text) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
  if (error != std::errc() || end != text.end() || number < 1 || number > MAX_NUMBER) return {};
  return number;
}

void AddAllQuestions(std::set<int>& numbers) {
  for (const auto& file : std::filesystem::directory_iterator(ContentFolder() / "questions")) {
    // Files whose names are no number are passed over.
    const auto number = ParseNumber(file.path().stem().string());
    if (number && file.path().extension() == ".json") numbers.insert(*number);
  }
}

void AddRange(std::set<int>& numbers, std::string_view range) {
  const std::size_t dash = range.find('-');
  const auto first = ParseNumber(range.substr(0, dash));
  // Without a dash, substr(0, npos) is the whole text and both ends are equal. In "5-" or "-5" one
  // end is empty, so the range is refused.
  const auto last = dash == range.npos ? first : ParseNumber(range.substr(dash + 1));
  if (!first || !last || *first > *last) {
    throw UsageError(
        fmt::format("\"{}\" is no range of questions, such as 7, 1-260 or all", range));
  }
  // No look at the disk here, so a single number without a file gets through and fails in Load,
  // which names the missing file. "7-7" counts as single too.
  if (*first == *last) {
    numbers.insert(*first);
    return;
  }
  // A range leaves out the numbers that have no file yet, so that a half-made page can be checked.
  for (int number = *first; number <= *last; ++number) {
    if (std::filesystem::exists(ContentFolder() / QuestionFile::PathOf(number)))
      numbers.insert(number);
  }
}

}  // namespace

std::string QuestionFile::PathOf(int number) { return fmt::format("questions/{:04}.json", number); }

QuestionFile QuestionFile::Load(int number) {
  std::optional<std::string> text = TryReadFile(ContentFolder() / PathOf(number));
  if (!text) throw DataError(PathOf(number) + ": no such file");
  return Parse(number, std::move(*text));
}

QuestionFile QuestionFile::Parse(int number, std::string text) {
  const std::string path = PathOf(number);
  // The path is passed along for the error messages.
  const auto data = ReadData<FileData>(Json::Parse(text, path), path);
  if (data.format != FORMAT) throw DataError(fmt::format("{}: the format is not {}", path, FORMAT));
  // A file without a solution gets no strokes. `text` is moved in last, once everything else has
  // been read from it.
  return {.number = number,
          .title_en = data.title.en,
          .title_ja = data.title.ja,
          .solution = data.solution.IsNull() ? Strokes() : ReadStrokes(data.solution, path),
          .text = std::move(text)};
}

std::vector<int> QuestionNumbers(const std::vector<std::string>& ranges) {
  std::set<int> numbers;
  for (const std::string& range : ranges) {
    if (range == "all") {
      AddAllQuestions(numbers);
    } else {
      AddRange(numbers, range);
    }
  }
  return {numbers.begin(), numbers.end()};
}
