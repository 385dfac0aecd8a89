/*
 * Builds the master data by filling each page of the stage list with its questions. The pages are
 * edited in place in the parsed document, and each slot gets an entry whether or not its question
 * file exists. A bad page number or title throws, so no partly filled document is returned.
 */
#include "progress/master_data.h"

#include <fmt/format.h>

#include "engine/base/error.h"
#include "engine/io/file.h"
#include "progress/game_constants.h"

namespace {

constexpr char STAGES_PATH[] = "master/stages.json";

Json ComposeQuestion(const std::filesystem::path& content_folder, int uid) {
  Json question = Json::Object{{"questionUID", uid}, {"displayedQuestionId", uid}};
  const std::string path = QuestionFilePath(uid);
  const std::optional<std::string> text = TryReadFile(content_folder / path);
  // A missing file is no error: the question keeps its two ids and simply lacks the title and
  // scene members.
  if (!text) return question;

  const Json title = Json::Parse(*text, path)["title"];
  if (!title["en"].IsString() || !title["ja"].IsString()) {
    throw DataError(path + R"(: title: needs the texts "en" and "ja")");
  }
  question.Set("questionPrefabInformation", path + "#scene");
  question.Set("titleJa", title["ja"]);
  question.Set("titleEn", title["en"]);
  return question;
}

}  // namespace

std::string QuestionFilePath(int question_uid) {
  return fmt::format("questions/{:04}.json", question_uid);
}

Json ComposeMasterData(const std::filesystem::path& content_folder) {
  return ComposeMasterData(content_folder,
                           Json::Parse(ReadFile(content_folder / STAGES_PATH), STAGES_PATH),
                           STAGES_PATH);
}

Json ComposeMasterData(const std::filesystem::path& content_folder, Json document,
                       const std::string& origin) {
  if (!document["stageList"].IsArray()) {
    throw DataError(fmt::format("{}: stageList: must be a list", origin));
  }

  for (Json& page : document.Find("stageList")->AsArray()) {
    const Json& uid = page["stage"]["stageUID"];
    // The type is tested before the value is read, and the range in 64 bits before AsInt narrows
    // it below.
    if (!uid.IsInteger() || uid.AsInt64() < 1 || uid.AsInt64() > GameData::MAX_PAGES) {
      throw DataError(fmt::format("{}: stageList: {} is no stageUID", origin, uid.Dump()));
    }
    // With 20 questions to a page, page 3 starts at (3 - 1) * 20 + 1 = 41 and ends at 60.
    const int first_question = (uid.AsInt() - 1) * GameData::MENU_ITEM_MAX + 1;
    Json questions;
    for (int slot = 0; slot < GameData::MENU_ITEM_MAX; ++slot) {
      questions.Append(ComposeQuestion(content_folder, first_question + slot));
    }
    page.Find("stage")->Set("questions", std::move(questions));
  }
  return document;
}
