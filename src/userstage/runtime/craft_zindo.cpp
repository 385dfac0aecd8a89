/*
 * Hosts a user stage inside a question of the main game. CraftZindoQuestion gives its stage id to
 * CraftZindo::Load, which hides the main game's drawing and starts LoadZindo; that routine
 * registers an account if need be, downloads the stage, creates the field and starts its physics.
 * A clear comes back through HandClearOver, a failure through the error dialog. Dispose undoes
 * what a load set up, and loading, retrying and leaving all pass through it.
 */
#include "userstage/runtime/craft_zindo.h"

#include <fmt/format.h>

#include "engine/scene/fields.h"
#include "framework/debug.h"
#include "framework/screen_ports.h"
#include "framework/sound_manager_script.h"
#include "physics/explosives.h"
#include "progress/network_manager_script.h"
#include "puzzle/field_controller.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/question_manager_script.h"
#include "userstage/runtime/goal_displays.h"
#include "userstage/runtime/parts_manager.h"
#include "userstage/runtime/physics_draw_manager.h"
#include "userstage/service/web_api_call_manager.h"
#include "userstage/service/web_api_operations.h"

namespace jp::co::vesko::physics::craft {
namespace {

using Account = webapi::ZindoCraftWebApiPreference;
using WebApiCallManager::ExecWebApi;
using WebApiCallManager::Manner;

// A download does not say who made the stage.
constexpr char AUTHOR_CREDIT[] = "作:HogeHogeHogeHogeHogeHogeHogeHoge";

}  // namespace

void CraftZindoDialog::Describe(Fields<CraftZindoDialog>& fields) {
  fields.Message("OnCloseFinished", &CraftZindoDialog::OnCloseFinished);
}

void CraftZindoDialog::Open() {
  Object().SetActive(true);
  GetComponent<Animator>()->Play("Open");
}

// The object stays active until the message "OnCloseFinished" arrives, which leaves the animation
// time to play.
void CraftZindoDialog::Close() { GetComponent<Animator>()->Play("Close"); }

void CraftZindo::Describe(Fields<CraftZindo>& fields) {
  fields("contents", &CraftZindo::contents);
  fields("errorDialog", &CraftZindo::errorDialog);
  fields.Message("OnRetry", &CraftZindo::OnRetry);
  fields.Message("OnExit", &CraftZindo::OnExit);
}

void CraftZindo::Load(int craft_id) {
  // Comes before the new id is set: it stops a routine that would go on under the wrong id, and
  // shows the drawing again that an earlier load hid.
  Dispose();
  currentID = craft_id;
  legacyDraw = PhysicsDrawManagerScript::Instance()->Object();
  legacyDraw->SetActive(false);
  SetConnecting(true);
  m_Loading = StartRoutine(LoadZindo());
}

// Without an account the download is still tried, for a service may hand a stage to anyone; the
// failed registration opens the error dialog all the same, while the download goes on.
Routine CraftZindo::LoadZindo() {
  if (!Account::UUID()) co_await Register();
  // Stages are kept by id as long as this component lives, so playing one again needs no download.
  if (!craftDataCahce.contains(currentID)) co_await Download();
  co_await NextFrame();
  if (!craftDataCahce.contains(currentID)) {
    ShowError();
    co_return;
  }

  // Kept in a member at once, so that Dispose can remove the field even if the routine is stopped
  // during the wait below.
  instance = Instantiate(contents, {.parent = Object()});
  while (PartsManager::IsMasterLoading()) co_await NextFrame();
  // Both callbacks are set before the start, so that a missing part met while the stage is built
  // already reaches ShowError.
  PhysicsPersonalManager::SetProcessCleared({this, &CraftZindo::HandClearOver});
  PhysicsPersonalManager::SetMissingPartProcess({this, &CraftZindo::ShowError});
  PhysicsPersonalManager::StartPhysicsMode(craftDataCahce[currentID],
                                           {this, [this] { SetConnecting(false); }});
  if (const Ref<SceneObject> credit = FindWithTag(QUEST_ITEM_TAG)) {
    credit->GetComponent<TextRenderer>()->SetText(AUTHOR_CREDIT);
  }
}

Routine CraftZindo::Register() {
  const auto call = std::make_shared<webapi::ZindoCraftWebApiRegisterUserAccount>();
  co_await ExecWebApi(call, Manner::ShowAndAskToRetry);
  if (!call->Succeeded()) {
    errorDialog->Open();
    co_return;
  }
  // The UUID is what LoadZindo checks, so the next load does not register again.
  Account::SetUserIdAsInteger(call->Response.UserID);
  Account::SetUUID(call->Response.UUID);
  Account::SetDisplayId(call->Response.DisplayID);
}

// The result is the cache entry: a failure only logs and adds none, which LoadZindo then takes as
// the error.
Routine CraftZindo::Download() {
  const auto call = std::make_shared<webapi::ZindoCraftWebApiDownloadCraftData>();
  call->Request = {currentID};
  co_await ExecWebApi(call, Manner::AskToRetry);
  if (call->Succeeded()) {
    craftDataCahce[currentID] = std::make_shared<PartsStorageManager>(call->Response.CraftData);
  } else {
    Debug::Log(fmt::format("stage {} was not downloaded: {}", currentID, call->GetLastErrorCode()));
  }
}

// Can be called repeatedly or with nothing loaded, because std::exchange empties each reference as
// it reads it. The routine stops first, or it could create a field after the old one was removed.
void CraftZindo::Dispose() {
  m_Loading.Stop();
  SetConnecting(false);
  if (const Ref<SceneObject> field = std::exchange(instance, nullptr)) {
    field->SetActive(false);
    field->Destroy();
  }
  if (const Ref<SceneObject> drawing = std::exchange(legacyDraw, nullptr)) drawing->SetActive(true);
}

// Hides the dialog outright, without its closing animation.
void CraftZindo::Leave() {
  if (errorDialog) errorDialog->Object().SetActive(false);
  Dispose();
}

void CraftZindo::SetConnecting(bool is_connecting) {
  const auto network = NetworkManagerScript::Instance();
  // The flag takes the new value even without a network manager. A repeated value does nothing:
  // the Dispose at the start of a first Load sets false over false and hides no view.
  if (std::exchange(m_IsConnecting, is_connecting) == is_connecting || !network) return;
  if (is_connecting) {
    network->ShowConnectView();
  } else {
    network->HideConnectView();
  }
}

void CraftZindo::ShowError() {
  craftDataCahce.erase(currentID);  // one that cannot be built may since have been mended
  SetConnecting(false);
  errorDialog->Open();
}

void CraftZindo::HandClearOver() {
  ClearImage::SetActive(false);
  legacyDraw->SetActive(true);
  // Copied before the clear is forced, so that the main game's manager already holds this stage's
  // count.
  PhysicsDrawManagerScript::Instance()->SetDrawCount(PhysicsDrawManager::DrawCount());
  QuestionManagerScript::Instance()->SetFourceClear();
}

void CraftZindo::OnRetry() {
  errorDialog->Close();
  // currentID outlives Dispose. After ShowError the stage has left the cache and is downloaded
  // afresh; after a mere failed registration a downloaded one is still there.
  Load(currentID);
  SoundManagerScript::PlayButtonSound();
}

void CraftZindo::OnExit() {
  // The field is gone and the main game's drawing is back before the exit button is handled.
  Leave();
  FindRole<ButtonHandler>(*FindWithTag(GAME_TAG))->ButtonFunction(ButtonLabel::GAME_EXIT);
  SoundManagerScript::PlayButtonSound();
}

void CraftZindoQuestion::Describe(Fields<CraftZindoQuestion>& fields) {
  fields("craftID", &CraftZindoQuestion::craftID);
}

void CraftZindoQuestion::Start() {
  craftzindo = FindComponent<CraftZindo>();
  craftzindo->Load(craftID);

  const Ref<QuestionBase> question = QuestionBase::Current();
  // A reset of the question resets only the physics; it does not load the stage again.
  question->RegisterResetDelegate([] { PhysicsPersonalManager::ResetPhysics(); });
  question->DisableText();
  using enum FieldController::FieldType;
  for (const auto side : {Bottom, Left, Right})
    Object().AddComponent<FieldController>()->field = side;
}

void CraftZindoQuestion::OnDestroy() {
  if (craftzindo) craftzindo->Leave();
}

}  // namespace jp::co::vesko::physics::craft
