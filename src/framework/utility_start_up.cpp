// UtilityManagerScript: start-up and the load of the progress.
#include <fmt/format.h>

#include "bridges/analytics.h"
#include "bridges/build_information.h"
#include "bridges/messaging_manager.h"
#include "bridges/sns_manager.h"
#include "bridges/utility_plugin.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/scene/fields.h"
#include "framework/cloud_restore_hook.h"
#include "framework/infomation_manager_script.h"
#include "framework/system_language_manager.h"
#include "framework/utility_manager_script.h"
#include "progress/game_data.h"
#include "progress/network_manager_script.h"
#include "progress/transfer_caution.h"

namespace {

constexpr char MESSAGING_APPLICATION[] = "102";

// The game can do without these texts.
void LoadSaveTransferData() {
  // Only a DataError is absorbed, the kind that a failed read of the file throws. Others still
  // leave OnCreate.
  try {
    const std::string xml = UtilityManagerScript::OpenFileFromStreamingAssets("SaveTransfer.xml");
    SavedataTransferCaution::GetInstance().InitTransferCautionString(xml);
  } catch (const DataError& error) {
    WriteLog(LogLevel::Warning, error.what());
  }
}

void SetUpMessaging() {
  const auto messaging = jp::co::vesko::physics::messaging::MessagingManager::Instance();
  // Added before the set-up starts, so that a result which comes at once is not missed.
  messaging->OnSetupResult.Add([messaging](bool succeeded) { messaging->SetEnable(succeeded); });
  messaging->SetupMessaging(MESSAGING_APPLICATION, false);
}

void DescribeBuildToAnalytics() {
  namespace build = jp::co::trevosk::multibuilder::BuildInformation;
  const Ref<Analytics> analytics = Analytics::Instance();
  analytics->bundleIdentifier = build::BUNDLE_IDENTIFIER;
  analytics->bundleVersion = build::APP_VERSION;
  if (const std::string_view platform = build::PLATFORM_NAME; !platform.empty()) {
    // Version 1.2 on a platform named X is reported as "1.2 (X)"; without a platform name it stays
    // "1.2".
    analytics->bundleVersion += fmt::format(" ({})", platform);
  }
}

// The tutorial runs until the first question has been cleared.
void ApplyFirstRunRules() {
  // A positive count replaces the usual rules: that many questions, from the first on, are opened
  // and cleared, and the tutorial flag is not touched.
  if (const int count = GameData::State().DEBUG_QUESTION_OPEN_NUM; count > 0) {
    for (int question = 0; question < count; ++question) {
      // If a page had 6 items, question 8 would be item 2 of page 1.
      const int page = question / GameData::MENU_ITEM_MAX;
      GameData::FlagOn(page, question % GameData::MENU_ITEM_MAX, page, /*clear=*/true,
                       /*is_open_check=*/true);
    }
  } else if (!GameData::CheckFlag(0, 0, /*clear=*/false)) {
    // The first question is not open yet, so this is a new player. It is opened but not cleared,
    // which leads to the last branch at the next start.
    GameData::State().IsTutorial = true;
    GameData::FlagOn(0, 0, /*page=*/-1, /*clear=*/false, /*is_open_check=*/true);
  } else if (GameData::CheckFlag(0, 0, /*clear=*/true)) {
    // The tutorial is over. The unlock check runs again over every page, and the result is saved
    // once at the end.
    const int pages = static_cast<int>(GameData::Composition()->stageList.size());
    for (int page = 0; page < pages; ++page) GameData::CheckMenuUnlock(page);
    GameData::Save();
  } else {
    // The first question is open but not cleared, so the tutorial goes on.
    GameData::State().IsTutorial = true;
  }
}

std::vector<int> AllQuestionIndexes() {
  std::vector<int> indexes;
  for (const StageComposition::Data& page : GameData::Composition()->stageList) {
    for (const QuestionInformation& question : page.stage->questions) {
      // The index is one less than the UID, so UID 1 gives 0.
      indexes.push_back(static_cast<int>(question.questionUID) - 1);
    }
  }
  return indexes;
}

// Lets a routine wait for a request's callback, which may come after the routine has ended.
class Reply {
 public:
  Action<> Callback() const {
    // The callback shares ownership of the flag and does not point to the Reply, so a late call
    // still writes to live memory.
    return [received = m_Received] { *received = true; };
  }
  // Looks at the flag once a frame, and not at all longer if the answer is already there. It reads
  // through `this`, so the Reply must outlive the wait, as a local of the waiting routine does.
  Routine Arrival() const {
    while (!*m_Received) co_await NextFrame();
  }

 private:
  std::shared_ptr<bool> m_Received = std::make_shared<bool>(false);
};

}  // namespace

void UtilityManagerScript::Describe(Fields<UtilityManagerScript>& fields) {
  fields("titleView", &UtilityManagerScript::titleView);
  fields("downloadScreen", &UtilityManagerScript::m_AssetbundleLoaderScript);
  fields.Message("ShowAttDialog", &UtilityManagerScript::ShowAttDialog);
}

void UtilityManagerScript::OnCreate() {
  // A manager that cannot claim the instance does none of the start-up.
  if (!ClaimInstance()) return;
  OtherStringDataFactory::Load();
  SNSManager::Initialize();
  UtilityPlugin::Initialize();
  Object().AddComponent<CloudRestoreHook>();
  // The routine suspends until the server's callback comes, so the steps below must not count on
  // the boot context or the user data.
  StartRoutine(LoadStageData());
  LoadSaveTransferData();
  SetUpMessaging();
  DescribeBuildToAnalytics();
}

void UtilityManagerScript::OnApplicationPause(bool paused) {
  // The system may end a paused application without another call, so the progress is written out
  // now.
  if (paused) GameData::Flush();
}

Routine UtilityManagerScript::LoadStageData() {
  const auto network = NetworkManagerScript::Instance();
  const Reply boot;
  network->GetContextData(NetworkManagerScript::CREATE_HEADER_PLATFORM,
                          UtilityPlugin::GetApplicationVersionName(), boot.Callback());
  // The title appears only after this callback, when the user data and the language are ready.
  co_await boot.Arrival();
  network->HideConnectAll();
  GameData::LoadUserData();
  SystemLanguageManager::InitData();

  // Without a title view start-up ends here, with the data loaded.
  if (!titleView) co_return;
  titleView->Object().SetActive(true);
  titleView->PlayBGM();
  titleView->onPressScreenAction.Add({this, &UtilityManagerScript::OnTitlePressed});
}

void UtilityManagerScript::OnTitlePressed() {
  // Reached only through the listener that LoadStageData adds to the title view, so the view is
  // not tested again.
  titleView->Object().SetActive(false);
  m_AssetbundleLoaderScript->Initialize();
}

void UtilityManagerScript::ShowAttDialog() {
  if (titleView) titleView->ShowAttDialog();
}

void UtilityManagerScript::GameDataLoad(Action<> done) {
  // Checked before anything is loaded, because ApplyFirstRunRules and AllQuestionIndexes read the
  // composition later without a test.
  if (!GameData::Composition()) throw UsageError("the progress needs the master data");
  GameData::Load();
  StartRoutine(LoadServerData(std::move(done)));
}

Routine UtilityManagerScript::LoadServerData(Action<> done) {
  co_await NextFrame();
  const auto network = NetworkManagerScript::Instance();
  // A user is requested only when the loaded progress has none, and the requests below wait until
  // that callback has come.
  if (GameData::State().UserID.empty()) {
    const Reply user;
    network->GetUserInfo(user.Callback());
    co_await user.Arrival();
  }
  if (GameData::ClearFlagCount() <= 0) GameData::ExtensionSaveInstanceUntilStageCnt();

  // Each request starts in the last one's callback, so the connecting view never blinks.
  const auto on_information = [network, done](const Json& pages) {
    InfomationManagerScript::Instance()->SetInfomationList(pages);
    // Comes before the last request, so the flags and the tutorial state are settled when `done`
    // runs.
    ApplyFirstRunRules();
    network->GetStageSummary(AllQuestionIndexes(), done);
  };
  // The order is events, information, statistics, `done`. The callbacks hold copies of what they
  // use, because this routine may have ended by the time they run.
  network->GetEventInfo([network, on_information] { network->GetInfomationList(on_information); });
}
