/*
 * Runs the question page screen from entry to exit: it builds the canvas and its pager, waits for
 * the background, places the banners and turns a tap into a loaded question or a change of layer.
 * Dispose takes back the hook and clears the pointers, and the null scroll rect makes the next
 * entry build afresh. A tap starts an asynchronous load whose callbacks end in a layer change or a
 * dialog. The connection overlay and its input lock follow from a request count and a permission,
 * applied together in UpdateConnectView.
 */
#include "screens/question_select_layer_script.h"

#include <fmt/format.h>

#include "ads/ad_utility.h"
#include "ads/spot_identifiers.h"
#include "collab/collabo_manager_script.h"
#include "engine/base/log.h"
#include "engine/scene/fields.h"
#include "framework/debug.h"
#include "framework/layer_manager_script.h"
#include "framework/sound_manager_script.h"
#include "framework/utility_manager_script.h"
#include "progress/game_data.h"
#include "progress/hooks.h"
#include "progress/system_assets.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/question_manager_script.h"
#include "screens/question_manage_item_script.h"
#include "screens/question_pager.h"
#include "screens/question_select_backdrop.h"
#include "screens/select_screen_parts.h"
#include "screens/stageselect_resource.h"

namespace {

namespace Spots = jp::co::vesko::ad::SpotIdentifierConstants;
using jp::co::vesko::ad::ScreenInfo;
using jp::co::vesko::ad::ViewAd;
using MainLayer = LayerManagerScript::MainLayer;

constexpr float SNAP_SPEED = 15;
constexpr float ENTRY_LOCK_SECONDS = 0.1f;
constexpr Vec2 BOTTOM_BANNER_SIZE{320, 50};  // points
constexpr int DIALOG_FONT_SIZE = 26;

// Handed to the question loader as its music check. A missing page, or one without music, counts
// as loaded, so it can't hold a question back.
bool IsGameMusicLoaded() {
  const StageselectResourcePtr page = StageselectResourceManager::Instance()->currentResource;
  return !page || !page->gameBgm || page->gameBgm->Finished;
}

// An event page without a registered event has no such slot.
bool IsEventSlot(const StageInformation& stage, int slot) {
  if (!GameData::CurrentStage().hasEventPage) return false;
  const auto event =
      CollaboManagerScript::Instance()->GetEventInstance(std::to_string(stage.stageUID));
  // Both must match: with a SerialMenuIndex of 4, slot 4 is the event's only on the stage whose
  // UID the event itself names.
  return event && slot == event->SerialMenuIndex && stage.stageUID == event->StageLabelId();
}

}  // namespace

void QuestionSelectLayerScript::Describe(Fields<QuestionSelectLayerScript>& fields) {
  fields("loadFailed", &QuestionSelectLayerScript::m_LoadFailed);
}

void QuestionSelectLayerScript::Initialize() {
  GameData::Store& store = GameData::State();
  Debug::Log(fmt::format("!!!!! QuestionSelectLayerScript Initialize : {}",
                         store.NewAppearPageList.size()));
  store.IsViewModeOn = false;
  store.IsScrollLock = store.IsTutorial;  // a notice that is due will set it again
  ProgressHooks::Current().show_screen_connect_view = {
      this, &QuestionSelectLayerScript::AllowConnectView};

  // Comes before the background routine, which uses the pager found here. A scroll rect still in
  // place means that the canvas stands and is kept.
  if (!m_QSScrollRect) CreateCanvas();
  StartRoutine(BackGroundInitialize());
  AdInitialize();

  const auto drawing = PhysicsDrawManagerScript::Instance();
  drawing->SetBouncinessMode(false);
  drawing->SetSpriteDefaultMode(false);
  UtilityManagerScript::Instance()->WaitFunctionCall(nullptr, ENTRY_LOCK_SECONDS,
                                                     /*is_network=*/false, /*release_first=*/true);
}

void QuestionSelectLayerScript::CreateCanvas() {
  m_CanvasAsset.emplace(SystemAssetsEnum::UI::QuestionSelect_Canvas);
  m_CanvasObject = m_CanvasAsset->Instantiate({.parent = Object()});
  m_QSScrollRect = m_CanvasObject->GetComponentInChildren<QuestionCustomScrollRect>();
  m_InfiniteScroll = m_CanvasObject->GetComponentInChildren<InfiniteScroll>();
  m_BackGroundScript = m_CanvasObject->GetComponentInChildren<BackGroundControllerScript>();
  m_ConnectViewObject = m_CanvasObject->FindChild("ConnectViewText");
  m_TutorialArrowObject = m_CanvasObject->FindChild("TutorialArrow");
  m_CanvasObject->GetComponent<QuestionSelectHeaderButtonScript>()->UpdateHeaderButtons();
  m_CanvasObject->FindChild("ScrollHint")->SetActive(!GameData::State().IsTutorial);

  m_QSScrollRect->SetSmooth(SNAP_SPEED);
  m_QSScrollRect->DiffScrollIndex = GameData::State().PlayStageIndex;
  m_QSScrollRect->OnScrollStopCallback = {this, &QuestionSelectLayerScript::OnScrollStopCallBack};
  m_InfiniteScroll->CreateQuestionSelectScrollList();
  // No scroll has stopped yet, so the first update of the items is made by hand.
  OnScrollStopCallBack();
}

void QuestionSelectLayerScript::Dispose() {
  ProgressHooks::Current().show_screen_connect_view = nullptr;
  // With the count at zero and the permission back, the update in AllowConnectView hides the
  // overlay and drops the input lock, so neither outlasts the screen.
  m_ConnectViewRequests = 0;
  AllowConnectView(true);
  m_AdBannerControll.HideALL();
  if (!m_CanvasObject) return;

  m_CanvasObject->SetActive(false);
  std::exchange(m_CanvasObject, nullptr)->Destroy();
  m_QSScrollRect = nullptr;
  m_InfiniteScroll = nullptr;
  // Released last, after the instance made from it has been told to go.
  m_CanvasAsset.reset();
}

void QuestionSelectLayerScript::OnScrollStopCallBack() {
  Debug::Log(
      fmt::format("!!!!!!!!!! OnScrollStopCallBack : {}", m_InfiniteScroll->ListCenterIdx()));
  m_InfiniteScroll->UpdateListItem(GameData::CurrentStage());
}

Routine QuestionSelectLayerScript::BackGroundInitialize() {
  // Lives as long as the routine, so the input stays locked over all the waiting frames.
  const InputLock lock;
  while (!m_InfiniteScroll->IsBackGroundLoaded(0)) co_await NextFrame();
  m_BackGroundScript->Initialize();
}

void QuestionSelectLayerScript::AdInitialize() {
  Debug::Log("[QUESTION_SELECT_BANNER] Init");
  // The centre spot decides the layout: if its Init succeeds, one banner stands in the middle;
  // otherwise two share the bottom edge, each half a width from the middle, so that they meet
  // there.
  if (m_AdBannerControll.Init(Spots::SPOT_QUESTIONSELECT_HORIZONTAL_CENTER, false)) {
    ShowBottomBanner(Spots::SPOT_QUESTIONSELECT_HORIZONTAL_CENTER, 1, 0);
  } else {
    ShowBottomBanner(Spots::SPOT_QUESTIONSELECT_HORIZONTAL_LEFT, 2, -0.5f);
    ShowBottomBanner(Spots::SPOT_QUESTIONSELECT_HORIZONTAL_RIGHT, 2, 0.5f);
  }
  ShowSideBanners(m_AdBannerControll, Spots::SPOT_QUESTIONSELECT_VERTICAL_LEFT,
                  Spots::SPOT_QUESTIONSELECT_VERTICAL_RIGHT, "[QUESTION_SELECT_BANNER]",
                  BannerLog::Views);
}

// One of `amount` banners along the bottom, `shift` of its widths right of the middle.
void QuestionSelectLayerScript::ShowBottomBanner(const std::string& spot, int amount, float shift) {
  m_AdBannerControll.Init(spot, /*needs_16x9=*/false);
  m_AdBannerControll.Show(spot);
  const Ref<ViewAd> view = m_AdBannerControll.GetViewAd(spot);
  if (!view) return;

  const Vec2 size = BOTTOM_BANNER_SIZE * ScreenInfo::Scale();
  m_AdBannerControll.SetSize(spot, size);
  const Vec2 scale = AdUtility::CalcQuestionSelectBottomAdScale(view, amount);
  m_AdBannerControll.SetScale(spot, scale);
  m_AdBannerControll.SetAlign(spot, ViewAd::VerticalAlign::Bottom, ViewAd::HorizontalAlign::Center);
  if (shift != 0) {
    // Added to the position the view has after aligning. With a screen scale of 2 and a banner
    // scale of 1 the width is 640, so shifts of -0.5 and 0.5 move the pair by -320 and 320.
    m_AdBannerControll.SetPosition(spot, view->Position() + Vec2(shift * size.x * scale.x, 0));
  }
}

void QuestionSelectLayerScript::OnClick(const std::string& args) {
  const GameData::Store& store = GameData::State();
  const bool is_at_rest =
      m_QSScrollRect->State() == QuestionCustomScrollRect::ScrollState::INITIAL_DRAG;
  // A tap counts only while the pager rests, except in the tutorial with its scroll lock on, where
  // the pager's state does not matter.
  if (!is_at_rest && !(store.IsTutorial && store.IsScrollLock)) return;

  // For "3,7" the slot is read from behind the comma as 7, and the page position below is 3,
  // because stoi stops at the comma.
  const int slot = std::stoi(args.substr(args.find(',') + 1));
  const StageInformation& stage = *GameData::Composition()->stageList.at(std::stoi(args)).stage;
  SoundManagerScript::PlayButtonSound();
  // Checked before the question lookup, so an event's slot is never used as an index into the
  // questions.
  if (IsEventSlot(stage, slot)) {
    LayerManagerScript::Instance()->SetNextLayer(MainLayer::COLLABO);
    return;
  }

  const QuestionInformation& question = stage.questions.at(slot);
  // Raises one request, which whichever callback ends the load takes back.
  QuestionConnectView(true);
  const auto questions = QuestionManagerScript::Instance();
  questions->SetMusicCheck(IsGameMusicLoaded);
  StartRoutine(
      questions->CreateQuestionAsync(question, {this, &QuestionSelectLayerScript::OnQuestionLoaded},
                                     {this, &QuestionSelectLayerScript::OnQuestionFailed}));
}

void QuestionSelectLayerScript::OnQuestionLoaded() {
  QuestionConnectView(false);
  LayerManagerScript::Instance()->SetNextLayer(MainLayer::GAME);
}

void QuestionSelectLayerScript::OnQuestionFailed(const std::string& reason) {
  WriteLog(LogLevel::Warning, reason);
  QuestionConnectView(false);
  UtilityManagerScript::Instance()->CreateCommonDialogCanvas(m_LoadFailed.Text(), "OK", nullptr,
                                                             DIALOG_FONT_SIZE, /*icon=*/true);
}

bool QuestionSelectLayerScript::OnClickViewButton(bool is_on) {
  // The ring is null once Dispose has run; then, as with no centred item, the answer is false and
  // nothing changes.
  const auto item = m_InfiniteScroll ? m_InfiniteScroll->CenterItem() : nullptr;
  return item && item->ViewChange(is_on);
}

void QuestionSelectLayerScript::QuestionConnectView(bool is_view) {
  // Kept at zero or above: a release that comes after Dispose has cleared the count would
  // otherwise make it -1 and swallow the next request. Two requests and one release leave 1, so
  // the overlay stays.
  m_ConnectViewRequests = std::max(m_ConnectViewRequests + (is_view ? 1 : -1), 0);
  UpdateConnectView();
}

// The count goes on while the permission is off, so a request made meanwhile shows as soon as the
// permission returns.
void QuestionSelectLayerScript::AllowConnectView(bool allowed) {
  m_ConnectViewAllowed = allowed;
  UpdateConnectView();
}

void QuestionSelectLayerScript::UpdateConnectView() {
  const bool shows = m_ConnectViewAllowed && m_ConnectViewRequests > 0;
  if (m_ConnectViewObject) m_ConnectViewObject->SetActive(shows);
  if (!shows) {
    m_ConnectViewLock.reset();
  } else if (!m_ConnectViewLock) {
    // Taken only when none is held, so several requests share one lock and a single reset gives it
    // up.
    m_ConnectViewLock.emplace();
  }
}

void QuestionSelectLayerScript::SetTutorialArrow(bool is_active, Vec3 position) {
  m_TutorialArrowObject->SetLocalPosition(position);
  m_TutorialArrowObject->SetActive(is_active);
}

void QuestionSelectLayerScript::SetHeaderMaskBG(bool visible) {
  m_CanvasObject->GetComponent<QuestionSelectHeaderButtonScript>()->ShowHeaderButtonMask(visible);
}

void QuestionSelectLayerScript::SetScrollTarget(int flag_index) {
  // UIDs run one ahead of flag indexes: flag index 4 asks for UID 5. An unknown UID leaves the
  // pager where it is.
  const StageComposition::Data* page = GameData::Composition()->FindByUID(flag_index + 1);
  if (!page) return;
  const int index = GameData::GetPageIndexFromStageCompositionData(*page->stage);
  for (const Ref<QuestionManageItemScript> item : m_InfiniteScroll->Items()) {
    // The ring may already hold an item for the target page, which gets the page's present data
    // before the scroll starts.
    if (item->PageIndex() == index) item->UpdateItem(*page);
  }
  // The second value is a signed distance in pages: from page 4, target 7 gives 3 and target 2
  // gives -2.
  m_QSScrollRect->StartTargetScroll(index, index - GameData::State().PlayStageIndex);
}
