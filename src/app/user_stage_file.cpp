/*
 * Lists the sample user stages and wraps one as an ordinary question, by putting its id and
 * solution into a fixed hosting question.
 */
#include "app/user_stage_file.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/install.h"
#include "engine/io/file.h"

namespace UserStageFile {
namespace {

constexpr int HOSTING_QUESTION = 1630;

}  // namespace

std::string PathOf(int id) { return fmt::format("user_stages/{:03}.json", id); }

std::vector<int> Ids() {
  std::vector<int> ids;
  for (const auto& entry : std::filesystem::directory_iterator(ContentFolder() / "user_stages")) {
    // The name without its extension has to start with a number, or stoi throws; "007" gives 7.
    ids.push_back(std::stoi(entry.path().stem()));
  }
  std::ranges::sort(ids);
  return ids;
}

QuestionFile AsQuestion(int id) {
  const Json stage = Json::Parse(ReadFile(ContentFolder() / PathOf(id)), PathOf(id));
  Json question = Json::Parse(QuestionFile::Load(HOSTING_QUESTION).text);
  question.Find("scene")->Set("CraftZindoQuestion", Json::Object{{"craftID", id}});
  question.Set("solution", stage["solution"]);
  // Parsed again from the changed text, so that the question's text and its solution agree.
  return QuestionFile::Parse(HOSTING_QUESTION, question.Dump());
}

}  // namespace UserStageFile
