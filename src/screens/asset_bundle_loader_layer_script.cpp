/*
 * Drives the download screen from one routine, DownloadAction, which updates the content, loads
 * the start-up resources and repeats both until they succeed. Each phase of the ResourceDownloader
 * reports through OnPhaseFinished into isDone, which the bundle loads set as well, so it must be
 * read before the next step overwrites it. Meanwhile Update draws the gauge in each frame in which
 * showProgress is set, and a second routine animates the text. On success the screen switches
 * itself off and initializes m_GameInitScript.
 */
#include "screens/asset_bundle_loader_layer_script.h"

#include <fmt/format.h>

#include "ads/ad_utility.h"
#include "bridges/utility_plugin.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/io/bundle.h"
#include "engine/scene/fields.h"
#include "framework/button_script.h"
#include "framework/debug.h"
#include "framework/utility_manager_script.h"
#include "progress/game_data.h"
#include "progress/network_manager_script.h"
#include "resources/asset_load_manager.h"
#include "resources/asset_util.h"
#include "screens/stageselect_resource.h"

namespace {

using jp::co::vesko::ad::SpotInformationMaster;

// Used twice: as the asset's name in the StageComposition bundle and as the name given to the
// parser.
constexpr char LOAD_STAGE[] = "General";
constexpr float GAUGE_WIDTH_MAX = 9.95f;
constexpr int FRAMES_PER_DOT = 30;
constexpr float HAND_OVER_PAUSE = 0.48f;  // seconds
constexpr int CAUTION_FONT_SIZE = 26;
constexpr int DIALOG_DIM_ORDER = 50;
constexpr float DIALOG_DIM_ALPHA = 0.9f;

// Kept in the world's state instead of the component, so that a newly made screen finds it set. It
// is set when the work starts, not when it ends.
struct DownloadState {
  bool isInitialized = false;
};

void SetConnectViewVisibility(bool visible) {
  const auto network = NetworkManagerScript::Instance();
  visible ? network->ShowConnectView() : network->HideConnectView();
}

// Has the same signature as SetConnectViewVisibility, because RepeatUntilDone picks one of the two
// through a function pointer.
void SetSmallConnectViewVisibility(bool visible) {
  const auto network = NetworkManagerScript::Instance();
  visible ? network->ShowConnectSmallView() : network->HideConnectSmallView();
}

void TakeStageComposition(const Json& document) {
  StageCompositionManager::Instance()->compositionData =
      StageComposition::Parse(document, LOAD_STAGE);
}

// Only writes to the log. The ad index starts again at 0 for each spot, so an AdList line belongs
// to the SpotList lines just above it.
void LogAdSetting(const SpotInformationMaster& master) {
  for (std::size_t s = 0; s < master.spotList.size(); ++s) {
    const auto& spot = master.spotList[s];
    Debug::Log(fmt::format("AdDebug: SpotList{} :[{}] Lot[{}]", s, spot.identifier,
                           spot.useLottery ? "True" : "False"));
    for (std::size_t i = 0; i < spot.probabilityTable.size(); ++i) {
      Debug::Log(fmt::format("AdDebug: SpotList{} prob{}=[{}]", s, i, spot.probabilityTable[i]));
    }
    for (std::size_t i = 0; i < spot.ads.size(); ++i) {
      const auto& ad = *spot.ads[i];
      Debug::Log(fmt::format("AdDebug: AdList{} :Type[{}] Net[{}] [{}]", i, NameOf(ad.adType),
                             NameOf(ad.GetAdNetwork()), ad.ToString()));
    }
  }
}

void TakeAdSetting(const Json& document) {
  // Parsing comes first, so a document that makes it throw leaves the present setting in place.
  const auto master = SpotInformationMaster::Parse(document, "AdSetting");
  LogAdSetting(*master);
  AdUtility::SetAdSetting(master);
}

}  // namespace

void AssetBundleLoaderLayerScript::Describe(Fields<AssetBundleLoaderLayerScript>& fields) {
  fields("gameInit", &AssetBundleLoaderLayerScript::m_GameInitScript);
  fields("progressRoot", &AssetBundleLoaderLayerScript::progressRoot);
  fields("gauge", &AssetBundleLoaderLayerScript::gaugeTransform);
  fields("downloadText", &AssetBundleLoaderLayerScript::downloadText);
  fields("percentText", &AssetBundleLoaderLayerScript::percentText);
  fields("sizeCaution", &AssetBundleLoaderLayerScript::m_SizeCaution);
  fields("downloadFailed", &AssetBundleLoaderLayerScript::m_DownloadFailed);
  fields("loadFailed", &AssetBundleLoaderLayerScript::m_LoadFailed);
}

void AssetBundleLoaderLayerScript::Initialize() {
  // exchange sets the flag and returns its former value: false at the first call, which goes on to
  // the download, and true at later ones.
  if (std::exchange(World::State<DownloadState>().isInitialized, true)) {
    World::Current().LoadScene(GameData::MAIN_SCENE_NAME);
    return;
  }
  Object().SetActive(true);
  StartRoutine(UpdateProgressText());
  StartRoutine(DownloadAction());
}

// A server may claim any size; the sum stops at the largest, and a negative claim counts nothing.
std::int64_t AssetBundleLoaderLayerScript::DownloadBytes(const std::vector<AssetRecord>& records) {
  std::int64_t bytes = 0;
  for (const AssetRecord& record : records) {
    const std::int64_t claimed = std::max<std::int64_t>(record->assetFileSizeAndroid, 0);
    // Compares with the room that is left, since adding first could overflow. With 10 bytes of
    // room, a claim of 25 gives INT64_MAX; from then on the room is 0 and the sum stays there.
    bytes = claimed > INT64_MAX - bytes ? INT64_MAX : bytes + claimed;
  }
  return bytes;
}

std::string AssetBundleLoaderLayerScript::DownloadSizeText(std::int64_t bytes) {
  // Converted to float before dividing, so the fraction survives: 1572864 bytes give "1.5".
  return fmt::format("{:.1f}", static_cast<float>(bytes) / 1024 / 1024);
}

AssetBundleLoaderLayerScript::Gauge AssetBundleLoaderLayerScript::GaugeAt(float progress) {
  // The middle moves by half of what the width grows, which holds the left end at -4.975. At 0.5
  // the width is 4.975 and x is -2.4875; at 1 they are 9.95 and 0.
  const float width = progress * GAUGE_WIDTH_MAX;
  return {.percent = fmt::format("{:.2f}%", progress * 100),
          .width = width,
          .x = (width - GAUGE_WIDTH_MAX) / 2};
}

void AssetBundleLoaderLayerScript::Update() {
  if (!showProgress) return;
  progressRoot->SetActive(true);
  // showProgress is set only after UpdateContent has made the downloader, and cleared before it
  // destroys it, so there is one to ask here.
  const Gauge gauge = GaugeAt(downloader->Progress());
  percentText->SetText(gauge.percent);

  // Read back first, so that only the x parts change.
  Vec3 scale = gaugeTransform->LocalScale();
  Vec3 position = gaugeTransform->LocalPosition();
  scale.x = gauge.width;
  position.x = gauge.x;
  gaugeTransform->SetLocalScale(scale);
  gaugeTransform->SetLocalPosition(position);
}

void AssetBundleLoaderLayerScript::OnDestroy() {
  // While the caution is open, no changed file of this round has been queued. A "_tmp" catalogue
  // left behind could be promoted at the next start, if no other is in force, as the record of
  // what the device holds.
  if (downloader && showDownloadCautionDialog) downloader->DeleteAllAssetInformationTmpFile();
}

Routine AssetBundleLoaderLayerScript::UpdateProgressText() {
  // Has no end of its own. The text goes from no dots to three and begins again, 120 frames a
  // cycle.
  for (int dots = 0;; dots = (dots + 1) % 4) {
    downloadText->SetText("Downloading" + std::string(dots, '.'));
    co_await Frames(FRAMES_PER_DOT);
  }
}

Routine AssetBundleLoaderLayerScript::DownloadAction() {
  while (true) {
    co_await UpdateContent();
    co_await LoadStartupResources();
    SetConnectViewVisibility(false);
    if (isDone) break;
    // The next round begins with UpdateContent again, because LoadFromBundle has deleted the file
    // it could not use and only a new update can bring it back.
    co_await DisplayErrorDialog(m_LoadFailed);
  }
  Debug::Log("AssetBundleLoadLayerScript: Download Finished.");
  co_await Seconds(HAND_OVER_PAUSE);
  Object().SetActive(false);
  m_GameInitScript->Initialize();
}

// Leaves the connecting view up.
Routine AssetBundleLoaderLayerScript::UpdateContent() {
  // Each round needs a new downloader: the finish phase clears the old one's records, and its
  // counts would carry over into the gauge.
  downloader =
      SceneObject::Create("ResourceDownloader", Object())->AddComponent<ResourceDownloader>();
  downloader->InitAssetInformation(AssetInformation::Named("AssetInformation/AllAssetInformations"),
                                   AssetInformation::Named("AssetInformation/AssetBundleManifest"));
  co_await RepeatUntilDone(Phase::Initial);
  SetConnectViewVisibility(false);

  // A copy, because the difference phase erases from it while the downloader takes its total from
  // the manager's list.
  m_Diff = std::make_shared<std::vector<AssetRecord>>(
      AssetLoadManager::Instance()->DiffAssetInformationList());
  showProgress = !m_Diff->empty();
  if (showProgress) co_await ConfirmDownloadSize();
  // Also run with an empty list, which reports success at once. The finish phase must follow in
  // either case, to put the fetched catalogue in force.
  co_await RepeatUntilDone(Phase::Difference);
  SetSmallConnectViewVisibility(false);

  co_await RepeatUntilDone(Phase::Finish);
  Update();  // or the gauge could stay short of its end
  showProgress = false;
  downloader->Object().Destroy();
}

// Shows the phase's own sign of waiting, and leaves it up.
Routine AssetBundleLoaderLayerScript::RepeatUntilDone(Phase phase) {
  const bool is_small = phase == Phase::Difference;
  const auto set_visible = is_small ? SetSmallConnectViewVisibility : SetConnectViewVisibility;
  while (true) {
    // The small sign shows only if there are files to fetch; the other phases show theirs
    // regardless.
    set_visible(!is_small || showProgress);
    co_await RunPhase(phase);
    if (isDone) co_return;
    set_visible(false);
    co_await DisplayErrorDialog(m_DownloadFailed);
    if (GameData::State().AssetBundleBaseURL.empty()) co_await RepeatBoot();
  }
}

// Only the boot reply says where the content is, so no retry could succeed after a failed one.
Routine AssetBundleLoaderLayerScript::RepeatBoot() {
  const auto network = NetworkManagerScript::Instance();
  const auto answered = std::make_shared<bool>(false);
  network->ShowConnectView();
  // The reply's outcome is not looked at here. The phase is run again after it, and its report
  // tells whether the boot helped.
  network->GetContextData(NetworkManagerScript::CREATE_HEADER_PLATFORM,
                          UtilityPlugin::GetApplicationVersionName(),
                          [answered] { *answered = true; });
  while (!*answered) co_await NextFrame();
  network->HideConnectView();
}

// Not a coroutine itself: it passes on the downloader's routine, which takes `report` by value and
// so keeps a copy after this function returns.
Routine AssetBundleLoaderLayerScript::RunPhase(Phase phase) {
  const ResourceDownloader::Report report(this, &AssetBundleLoaderLayerScript::OnPhaseFinished);
  if (phase == Phase::Initial) return downloader->DownloadInitialFiles(report);
  if (phase == Phase::Difference) return downloader->DownloadDiffFiles(m_Diff, report);
  return downloader->FinishDownloding(report);
}

Routine AssetBundleLoaderLayerScript::ConfirmDownloadSize() {
  const std::string size = DownloadSizeText(DownloadBytes(*m_Diff));

  // Set before the dialog is made, so that the OK callback has the last word and ends the wait
  // below.
  showDownloadCautionDialog = true;
  UtilityManagerScript::Instance()->CreateCommonDialogCanvas(
      m_SizeCaution.With({{"{{__SIZE__}}", size}}), "OK",
      {this, [this] { showDownloadCautionDialog = false; }}, CAUTION_FONT_SIZE, /*icon=*/false);
  while (showDownloadCautionDialog) co_await NextFrame();
}

Routine AssetBundleLoaderLayerScript::LoadStartupResources() {
  co_await LoadFromBundle("AssetInformation/StageComposition", LOAD_STAGE, TakeStageComposition);
  // Without this return, a success of the last load would overwrite the failure of the first.
  if (!isDone) co_return;
  // It waits for every page of its ring, so no load is under way when the next step fails.
  co_await StageselectResourceManager::Instance()->Init();
  co_await LoadFromBundle("AssetInformation/AdSetting",
                          AdUtility::GetSpotInformationMasterName(true), TakeAdSetting);
}

// A file that cannot be used is deleted, so that the next update fetches it again.
Routine AssetBundleLoaderLayerScript::LoadFromBundle(std::string record_name,
                                                     std::string asset_name,
                                                     Action<const Json&> take) {
  const AssetRecord record = AssetInformation::Named(record_name);
  const HeldAsset held(*record);
  while (!held.Handle().Finished) co_await NextFrame();
  try {
    const Asset<Bundle> bundle = held.Handle().Get<Bundle>();
    // Thrown here so that a bundle that did not load takes the same path as one with bad content.
    if (!bundle) throw DataError(record->assetPath + ": cannot be loaded");
    take(bundle->LoadJson(asset_name));
    isDone = true;
  } catch (const DataError& error) {
    WriteLog(LogLevel::Warning, error.what());
    // With an error code the removal does not throw, so isDone is still set to false when there is
    // no file to delete.
    std::error_code ignored;
    std::filesystem::remove(AssetUtil::GetDownloadedAssetPath(*record), ignored);
    isDone = false;
  }
}

Routine AssetBundleLoaderLayerScript::DisplayErrorDialog(Phrase message) {
  const HeldAsset original(*AssetInformation::Named("UI/ui_000003_AssetBundle_Failed"));
  while (!original.Handle().Finished) co_await NextFrame();

  const Ref<SceneObject> dialog = original.Instantiate({.parent = Object()});
  UtilityManagerScript::CreateBlackBG(DIALOG_DIM_ORDER, DIALOG_DIM_ALPHA)->SetParent(dialog);
  dialog->FindChild("Text")->GetComponent<TextRenderer>()->SetText(message.Text());
  dialog->FindChild("OK")->GetComponent<ButtonScript>()->m_Callback = [dialog] {
    // Destroying the dialog is also the signal that ends the wait below. `original` is held by
    // this routine until then, so it outlasts its instance.
    dialog->Destroy();
  };
  while (dialog) co_await NextFrame();
}
