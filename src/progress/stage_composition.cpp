/*
 * Turns the JSON master data of the stage pages into a checked, linked StageComposition and keeps
 * a manager object that steps through its pages. ReadData fills the Written structs, in which
 * pages refer to each other by number; Linker then checks the rules and replaces the numbers by
 * shared references, throwing DataError at the first breach. Callers start from Load or Parse and
 * look pages up by name or number. The manager is created on first use, and its compositionData
 * must be set before GetNextPageIndex is called.
 */
#include "progress/stage_composition.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/base/error.h"
#include "engine/scene/fields.h"
#include "framework/debug.h"
#include "framework/system_language_manager.h"
#include "progress/game_constants.h"
#include "progress/hooks.h"

namespace jp::co::vesko::physics::data {
namespace {

// The document as it is written, where a page refers to another by its stageUID.

struct WrittenExtCondition {
  // Ties each name in the JSON to the member it fills, so renaming a member is harmless but
  // changing a string changes the document format.
  static void Describe(Fields<WrittenExtCondition>& fields) {
    fields("condition", &WrittenExtCondition::condition);
    fields("specifyStages", &WrittenExtCondition::specify_stages);
    fields("satisfyStages", &WrittenExtCondition::satisfy_stages);
  }

  ExtUnlockCondition::Condition condition{};
  std::vector<int> specify_stages;
  std::vector<int> satisfy_stages;
};

struct WrittenCondition {
  static void Describe(Fields<WrittenCondition>& fields) {
    fields("extUnlockCondition", &WrittenCondition::ext);
    fields("nextOpenQCount", &WrittenCondition::next_open_question_count);
    fields("nextOpenStageCount", &WrittenCondition::next_open_stage_count);
    fields("nextStages", &WrittenCondition::next_stages);
  }

  // Stays empty for a page without an extended condition; LinkCondition then leaves the default in
  // place.
  std::optional<WrittenExtCondition> ext;
  int next_open_question_count = 0;
  int next_open_stage_count = -1;
  std::vector<int> next_stages;
};

struct WrittenPage {
  static void Describe(Fields<WrittenPage>& fields) {
    fields("stage", &WrittenPage::stage);
    fields("unlockCondition", &WrittenPage::condition);
    fields("hasEventPage", &WrittenPage::has_event_page);
  }

  StageInformation stage;
  WrittenCondition condition;
  bool has_event_page = false;
};

struct WrittenTutorial {
  static void Describe(Fields<WrittenTutorial>& fields) {
    fields("stage", &WrittenTutorial::stage);
    fields("count", &WrittenTutorial::count);
    fields("unlockStages", &WrittenTutorial::unlock_stages);
  }

  int stage = 1;
  int count = 0;
  std::vector<int> unlock_stages;
};

struct WrittenComposition {
  static void Describe(Fields<WrittenComposition>& fields) {
    fields("format", &WrittenComposition::format);
    fields("allPlatformStageCount", &WrittenComposition::page_count);
    fields("tutorial", &WrittenComposition::tutorial);
    fields("stageList", &WrittenComposition::pages);
  }

  int format = 0;
  int page_count = 0;
  WrittenTutorial tutorial;
  std::vector<WrittenPage> pages;
};

// Checks a written document, and turns its page numbers into references.
class Linker {
 public:
  explicit Linker(std::string origin) : m_Origin(std::move(origin)) {}

  // Takes the document by value because the stages are moved out of it. The result is moved out as
  // well, so one Linker serves one document.
  StageComposition Link(WrittenComposition written) {
    Require(written.format == 1, "format must be 1");
    Require(written.page_count <= GameData::MAX_PAGES, "allPlatformStageCount is too large");
    // all_of is true for an empty list, so a document without pages is refused too.
    // GetNextPageIndex gains from the rule: there is a page it can stop at whatever the events
    // are.
    Require(!std::ranges::all_of(written.pages, &WrittenPage::has_event_page),
            "at least one page must be no event page");
    // Must be set before the loop, since CheckPage compares each stageUID with it.
    m_Result.allPlatformStageCount = written.page_count;

    for (WrittenPage& page : written.pages) {
      // Runs before the page is moved from and before it joins the list. Afterwards its fields
      // would be gone, and the search for duplicates would find the page itself.
      CheckPage(page.stage);
      const auto stage = std::make_shared<const StageInformation>(std::move(page.stage));
      m_Result.stageList.push_back({.stage = stage, .hasEventPage = page.has_event_page});
    }
    // A second pass, because a condition may name a page that comes later in the document. The
    // first loop added one entry for each written page in order, so the index i fits both lists.
    for (std::size_t i = 0; i < written.pages.size(); ++i) {
      m_Result.stageList[i].unlockCondition = LinkCondition(written.pages[i].condition);
    }
    const WrittenTutorial& tutorial = written.tutorial;
    // Resolved last for the same reason: the tutorial may name any page.
    m_Result.tutorial = {Page(tutorial.stage), tutorial.count, Pages(tutorial.unlock_stages)};
    // A member is not moved by a plain return, so without std::move the whole composition would be
    // copied.
    return std::move(m_Result);
  }

 private:
  void Require(bool holds, std::string_view rule) const {
    // The origin heads each message, so that the error tells which document broke the rule.
    if (!holds) throw DataError(fmt::format("{}: {}", m_Origin, rule));
  }

  void CheckPage(const StageInformation& stage) const {
    const auto require = [&](bool holds, std::string_view rule) {
      if (!holds) Require(false, fmt::format("page {}: {}", stage.stageUID, rule));
    };
    require(stage.stageUID >= 1 && stage.stageUID <= m_Result.allPlatformStageCount,
            "stageUID must be from 1 to allPlatformStageCount");
    // Together with the name check below, this keeps FindByUID and FindByLabel unambiguous. Each
    // page is compared with those before it, which covers every pair.
    require(!m_Result.FindByUID(stage.stageUID), "another page has this stageUID");
    require(!m_Result.FindByLabel(stage.displayedStageName), "another page has this name");
    require(stage.openInitUnlockQuestionNum <= GameData::MENU_ITEM_MAX,
            "openInitUnlockQuestionNum must be at most 20");
    require(std::ssize(stage.questions) == GameData::MENU_ITEM_MAX, "must have 20 questions");

    // The numbers run on from page to page without gaps. With 20 questions to a page, flag index 2
    // must hold 2 * 20 + 1 = 41 up to 60, in order.
    unsigned expected_uid = stage.FlagIndex() * GameData::MENU_ITEM_MAX + 1;
    for (const QuestionInformation& question : stage.questions) {
      require(question.questionUID == expected_uid++, "a questionUID does not match its slot");
    }
  }

  UnlockStageCondition LinkCondition(const WrittenCondition& written) const {
    UnlockStageCondition condition{.nextOpenQCount = written.next_open_question_count,
                                   .nextOpenStageCount = written.next_open_stage_count,
                                   .nextStages = Pages(written.next_stages)};
    if (const auto& ext = written.ext) {
      // The Has test in the take-over code reads this condition, and the pages in it are
      // references by now, no longer numbers.
      condition.extUnlockCondition = {ext->condition, Pages(ext->specify_stages),
                                      Pages(ext->satisfy_stages)};
    }
    return condition;
  }

  StageRef Page(int stage_uid) const {
    const StageComposition::Data* page = m_Result.FindByUID(stage_uid);
    // Throws for an unknown number, so the pointer is not null on the next line.
    Require(page, fmt::format("there is no page {}", stage_uid));
    return page->stage;
  }

  // Keeps the order and any repeats. One unknown number fails the whole document.
  std::vector<StageRef> Pages(const std::vector<int>& stage_uids) const {
    std::vector<StageRef> pages;
    for (int stage_uid : stage_uids) pages.push_back(Page(stage_uid));
    return pages;
  }

  std::string m_Origin;
  StageComposition m_Result;
};

}  // namespace

void QuestionInformation::Describe(Fields<QuestionInformation>& fields) {
  fields("questionUID", &QuestionInformation::questionUID);
  fields("displayedQuestionId", &QuestionInformation::displayedQuestionId);
  fields("questionPrefabInformation", &QuestionInformation::questionPrefabInformation);
  fields("collabo", &QuestionInformation::collabo);
  fields("thumbnail", &QuestionInformation::thumbnail);
  fields("titleJa", &QuestionInformation::titleJa);
  fields("titleEn", &QuestionInformation::titleEn);
  fields("titleFr", &QuestionInformation::titleFr);
  fields("titleIt", &QuestionInformation::titleIt);
  fields("titleDe", &QuestionInformation::titleDe);
  fields("titleEs", &QuestionInformation::titleEs);
  fields("titlePr", &QuestionInformation::titlePr);
  fields("titleZh", &QuestionInformation::titleZh);
  fields("titleTw", &QuestionInformation::titleTw);
  fields("titleKr", &QuestionInformation::titleKr);
}

// Only Japanese and English are chosen between here: a device in French gets titleEn, although
// titleFr is read as well.
const std::string& QuestionInformation::GetQuestionTextBySystemLanguage() const {
  return SystemLanguageManager::IsJapanese() ? titleJa : titleEn;
}

void StageInformation::Describe(Fields<StageInformation>& fields) {
  fields("stageUID", &StageInformation::stageUID);
  fields("displayedStageName", &StageInformation::displayedStageName);
  fields("displayedStageNameJa", &StageInformation::displayedStageNameJa);
  fields("displayedStageShortName", &StageInformation::displayedStageShortName);
  fields("aliasStageName", &StageInformation::aliasStageName);
  fields("color", &StageInformation::color);
  fields("IsLockYearImageGold", &StageInformation::IsLockYearImageGold);
  fields("yearImage", &StageInformation::yearImage);
  fields("menuBgm", &StageInformation::menuBgm);
  fields("gameBgm", &StageInformation::gameBgm);
  fields("defaultViewBG", &StageInformation::defaultViewBG);
  fields("maskForDefaultViewBG", &StageInformation::maskForDefaultViewBG);
  fields("thumbnailViewBG", &StageInformation::thumbnailViewBG);
  fields("questions", &StageInformation::questions);
  fields("hintMovieIsReady", &StageInformation::hintMovieIsReady);
  fields("showNewIcon", &StageInformation::showNewIcon);
  fields("newStageAnimation", &StageInformation::newStageAnimation);
  fields("collaboStageUsualLaterCheck", &StageInformation::collaboStageUsualLaterCheck);
  fields("openInitUnlockQuestionNum", &StageInformation::openInitUnlockQuestionNum);
  fields("oneByOneOpenQuestionLimit", &StageInformation::oneByOneOpenQuestionLimit);
}

const std::string& StageInformation::GetStageNameBySystemLanguage() const {
  // Pages without a Japanese name fall back to the general one, even on a Japanese device.
  const bool japanese = SystemLanguageManager::IsJapanese() && !displayedStageNameJa.empty();
  return japanese ? displayedStageNameJa : displayedStageName;
}

Asset<StageComposition> StageComposition::Load(const std::string& path) {
  // The path is passed twice: once to read the file and once to name it in errors.
  return Parse(Assets::ReadJson(path), path);
}

Asset<StageComposition> StageComposition::Parse(const Json& document, const std::string& origin) {
  return std::make_shared<const StageComposition>(
      Linker(origin).Link(ReadData<WrittenComposition>(document, origin)));
}

// Needs an exact match and gives null when there is none. The pointer leads into stageList, so it
// must not outlive the composition.
const StageComposition::Data* StageComposition::FindByLabel(std::string_view label) const {
  const auto found = std::ranges::find_if(
      stageList, [&](const Data& page) { return page.stage->displayedStageName == label; });
  return found == stageList.end() ? nullptr : &*found;
}

// Linker also calls this while the list is still growing, and then it sees only the pages added so
// far.
const StageComposition::Data* StageComposition::FindByUID(int stage_uid) const {
  const auto found = std::ranges::find_if(
      stageList, [&](const Data& page) { return page.stage->stageUID == stage_uid; });
  return found == stageList.end() ? nullptr : &*found;
}

}  // namespace jp::co::vesko::physics::data

namespace {

struct HeldManager {
  Ref<StageCompositionManager> instance;
};

}  // namespace

Ref<StageCompositionManager> StageCompositionManager::Instance() {
  // Has to be a reference: the assignment below then fills the held state, and later calls find
  // the same manager.
  Ref<StageCompositionManager>& instance = World::State<HeldManager>().instance;
  if (!instance) {
    instance =
        SceneObject::Create("StageCompositionManager")->AddComponent<StageCompositionManager>();
  }
  return instance;
}

void StageCompositionManager::Dispose() {
  // The holder is emptied before the object is destroyed, so Instance cannot hand out the old
  // manager in between. A second Dispose finds null and does nothing, and a later Instance creates
  // a new manager.
  const auto instance = std::exchange(World::State<HeldManager>().instance, nullptr);
  if (instance) instance->Object().Destroy();
}

// The held reference outlasts a change of scene, so the object has to as well.
void StageCompositionManager::OnCreate() { Object().KeepAcrossScenes(); }

// Works with positions in stageList, not with stageUIDs or flag indices.
int StageCompositionManager::GetNextPageIndex(int base_page, bool go_head) const {
  if (!compositionData) throw UsageError("the master data has not been loaded");
  const auto& pages = compositionData->stageList;
  const int count = static_cast<int>(pages.size());

  int position = base_page;
  // At most one full round. With three pages of which only position 1 can be shown, going forward
  // from 1 tries 2 and 0 and ends on 1 again.
  for (int step = 0; step < count; ++step) {
    // Wraps at both ends. The remainder of a negative number is negative in C++, hence the added
    // count: going back from 0 among 5 pages gives (-1 % 5 + 5) % 5 = 4.
    position = ((position + (go_head ? 1 : -1)) % count + count) % count;
    const StageComposition::Data& page = pages[position];
    // An ordinary page ends the search at once; an event page does so only while its event is
    // available.
    if (!page.hasEventPage || PageEvent::IsAvailable(EventStateOfPage(page.stage->stageUID))) break;
    Debug::LogWarning("Skipped " + page.stage->displayedStageName);
  }
  return position;
}
