// The master data: the game's pages of 20 questions, how each page opens, and the tutorial.
//
// It is composed from content/master/stages.json and the question files (master_data.h),
// downloaded as the asset "General", and handed to StageCompositionManager, after which it never
// changes. Pages refer to each other by pointer, so one page is one StageInformation.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "resources/asset_information.h"

namespace jp::co::vesko::physics::data {

struct QuestionInformation {
  static void Describe(Fields<QuestionInformation>& fields);

  // Japanese on a Japanese device, else English.
  const std::string& GetQuestionTextBySystemLanguage() const;

  unsigned questionUID = 0;  // from 1, across all pages
  int displayedQuestionId = 0;
  AssetRecord questionPrefabInformation;  // its scene; null while the question has no file
  bool collabo = false;
  AssetRecord thumbnail;  // optional
  std::string titleJa, titleEn;
  std::string titleFr, titleIt, titleDe, titleEs, titlePr, titleZh, titleTw, titleKr;  // not shown
};

// A page.
struct StageInformation {
  static void Describe(Fields<StageInformation>& fields);

  // The page's place in the per-page lists of GameData.
  int FlagIndex() const { return stageUID - 1; }
  // The name to show: Japanese on a Japanese device, else displayedStageName.
  const std::string& GetStageNameBySystemLanguage() const;

  int stageUID = 0;                // from 1
  std::string displayedStageName;  // the English name, and the label that identifies the page
  std::string displayedStageNameJa;
  std::string displayedStageShortName;  // on the stage-select icon
  std::string aliasStageName;           // in share texts
  Color color;                          // the page's own colour on the selection screens
  bool IsLockYearImageGold = false;
  AssetRecord yearImage;  // the stage-select icon
  AssetRecord menuBgm;
  AssetRecord gameBgm;
  AssetRecord defaultViewBG;
  AssetRecord maskForDefaultViewBG;  // optional
  AssetRecord thumbnailViewBG;
  std::vector<QuestionInformation> questions;  // in slot order
  bool hintMovieIsReady = false;
  bool showNewIcon = false;
  bool newStageAnimation = false;
  bool collaboStageUsualLaterCheck = false;  // the usual rules apply even while its event runs
  int openInitUnlockQuestionNum = 10;        // slots that open with the page
  int oneByOneOpenQuestionLimit = 0;  // the first ten open singly until this many are cleared
};

using StageRef = std::shared_ptr<const StageInformation>;

struct ExtUnlockCondition {
  enum class Condition { SNS_5Posts = 0, Specify_Stage_Unlock = 1 };
  friend EnumNames NamesOf(Condition) { return {{"SNS_5Posts", 0}, {"Specify_Stage_Unlock", 1}}; }

  Condition condition = Condition::SNS_5Posts;
  std::vector<StageRef> specifyStages;  // once all of these are open...
  std::vector<StageRef> satisfyStages;  // ...these open
};

struct UnlockStageCondition {
  bool Has(ExtUnlockCondition::Condition kind) const {
    return extUnlockCondition && extUnlockCondition->condition == kind;
  }

  std::optional<ExtUnlockCondition> extUnlockCondition;
  int nextOpenQCount = 0;      // clears among the first ten that open the latter ten
  int nextOpenStageCount = 0;  // clears among the latter ten that open nextStages; -1 is never
  std::vector<StageRef> nextStages;
};

struct TutorialInformation {
  StageRef stage;
  int count = 0;  // the clear after this many ends the tutorial
  std::vector<StageRef> unlockStages;
};

struct StageComposition {
  struct Data {
    UnlockStageCondition unlockCondition;
    StageRef stage;
    bool hasEventPage = false;
  };

  // Both read what ComposeMasterData writes, and throw DataError when it breaks a rule that the
  // game relies on.
  static Asset<StageComposition> Load(const std::string& path);
  static Asset<StageComposition> Parse(const Json& document, const std::string& origin);

  // Null when no page is so named or numbered.
  const Data* FindByLabel(std::string_view label) const;
  const Data* FindByUID(int stage_uid) const;

  int allPlatformStageCount = 0;  // pages that the progress is sized for
  TutorialInformation tutorial;
  std::vector<Data> stageList;  // in display order: an index here is a "page position"
};

}  // namespace jp::co::vesko::physics::data

using jp::co::vesko::physics::data::ExtUnlockCondition;
using jp::co::vesko::physics::data::QuestionInformation;
using jp::co::vesko::physics::data::StageComposition;
using jp::co::vesko::physics::data::StageInformation;

// Holds the master data across scene loads.
class StageCompositionManager : public Component {
 public:
  // Made at first use.
  static Ref<StageCompositionManager> Instance();
  static void Dispose();

  // The page position after or before `base_page`, around the ring of pages. Event pages whose
  // event is not available are skipped.
  int GetNextPageIndex(int base_page, bool go_head) const;

  Asset<StageComposition> compositionData;  // null until the download screen sets it

 private:
  void OnCreate() override;
};
