/*
 * Runs the play of the selected stage from loading to leaving. Start launches two routines side by
 * side: one fetches the document once the master data is there, the other keeps the indicator up
 * until m_IsLoaded. OnDocument sets the hooks and starts the play; a clear returns through
 * OnCleared and then OnAfterCleared, which opens the result and from there leads to the menu.
 * Plays and replays are counted on the stage's own object until ReportPlay takes them.
 */
#include "userstage/screens/craft_physics_manager.h"

#include "engine/scene/fields.h"
#include "framework/sound_manager_script.h"
#include "puzzle/drawing_locks.h"
#include "userstage/runtime/goal_manager.h"
#include "userstage/runtime/parts_manager.h"
#include "userstage/runtime/physics_draw_manager.h"
#include "userstage/runtime/physics_personal_manager.h"
#include "userstage/screens/craft_utility.h"
#include "userstage/screens/dialog_manager.h"
#include "userstage/screens/fade_manager.h"
#include "userstage/screens/sns_post_layer.h"
#include "userstage/service/craft_connect_manager.h"
#include "userstage/service/scene_straide_data.h"
#include "userstage/service/thumbnail_manager.h"

namespace jp::co::vesko::physics::craft {
namespace {

// Used twice: the document is not asked for sooner than this, and the indicator does not close
// sooner.
constexpr float LEAST_LOADING_SECONDS = 0.5f;

void ReturnToMenu() { FadeManager::FadeToScene(CraftUtility::MENU_SCENE); }

}  // namespace

void CraftPhysicsManager::Describe(Fields<CraftPhysicsManager>& fields) {
  fields("resultTitle", &CraftPhysicsManager::m_ResultTitle);
  fields("resultStrokes", &CraftPhysicsManager::m_ResultStrokes);
  fields.Message("PushRetry", &CraftPhysicsManager::PushRetry);
  fields.Message("PushExit", &CraftPhysicsManager::PushExit);
  fields.Message("PushInfo", &CraftPhysicsManager::PushInfo);
}

void CraftPhysicsManager::Start() {
  // The selection has to be made before this scene loads, since the stage is used from here on
  // without a check. CraftUtility::FetchForPlay makes it.
  m_Stage = SceneStraideData::Current().SelectCraftDataInfo;
  m_Banners = PhysicsAdLayer::Instance();
  m_Banners->Init();
  FadeManager::StartFadeIn();
  ThumbnailManager::CancelAllQueue();
  StartRoutine(ShowIndicatorUntilLoaded());
  StartRoutine(Load());
}

void CraftPhysicsManager::OnDisable() {
  // The layer outlives the scene, so its banners would stay up if they were not taken away here.
  // The reference is still empty if Start has not run.
  if (m_Banners) m_Banners->Dispose();
}

Routine CraftPhysicsManager::Load() {
  co_await Seconds(LEAST_LOADING_SECONDS);
  while (PartsManager::IsMasterLoading()) co_await NextFrame();
  m_Stage->LoadCraftData({this, &CraftPhysicsManager::OnDocument});
}

Routine CraftPhysicsManager::ShowIndicatorUntilLoaded() {
  SubDialogManager::StartConnectting();
  co_await Seconds(LEAST_LOADING_SECONDS);
  while (!m_IsLoaded) co_await NextFrame();
  SubDialogManager::ForcedCloseConnecting();
}

void CraftPhysicsManager::OnDocument(bool has_document, int /*code*/) {
  // The details' answer leads to OnUnplayable whether or not they came. m_IsLoaded stays false,
  // which keeps PushRetry without effect.
  if (!has_document) return m_Stage->LoadDetailData({this, [this](bool) { OnUnplayable(); }});
  // The hooks go in before the start, because a document that cannot be played ends in one of them
  // and not in the callback that sets m_IsLoaded.
  PhysicsPersonalManager::SetProcessCleared({this, &CraftPhysicsManager::OnCleared});
  PhysicsPersonalManager::SetProcessAfterCleared({this, &CraftPhysicsManager::OnAfterCleared});
  PhysicsPersonalManager::SetMissingPartProcess({this, &CraftPhysicsManager::OnUnplayable});
  ++m_Stage->UserPlayCount;
  PhysicsPersonalManager::StartPhysicsMode(m_Stage->CraftData,
                                           {this, [this] { m_IsLoaded = true; }});
}

void CraftPhysicsManager::OnUnplayable() { SubDialogManager::StartDialogNoCraftData(ReturnToMenu); }

void CraftPhysicsManager::OnCleared() {
  SoundManagerScript::Instance()->SEPlay(SoundManagerScript::SE::CLEAR);
  m_Stage->ClearFlag = true;
  m_ResultTitle->SetText(m_Stage->CraftTitle());
  m_ResultStrokes->SetText(std::to_string(PhysicsDrawManager::DrawCount()));
  ReportPlay(ClearData{PhysicsDrawManager::DrawCount(), PhysicsDrawManager::DrawMass()}, {});
}

void CraftPhysicsManager::OnAfterCleared() {
  m_Banners->SetAdVisibility(false);
  SNSPostLayer::Named(SNSPostLayer::RESULT)->Open([] {
    ResultAdLayer::Instance()->ShowInterstitialAd();
    ReturnToMenu();
  });
}

// What could not be reported goes into the stage's next report.
void CraftPhysicsManager::ReportPlay(std::optional<ClearData> clear, Action<> then) {
  // Taking the counts out at once keeps a second report, sent before this one is answered, from
  // carrying them again. After one play and two retries this sends 1 and 2 and leaves 0 and 0.
  const PlayData play{std::exchange(m_Stage->UserPlayCount, 0),
                      std::exchange(m_Stage->UserReplayCount, 0), clear};
  // Holds the stage and not the manager, so that the counts can be given back after the scene has
  // gone.
  const auto on_answer = [stage = m_Stage, play, then](bool success) {
    if (!success) {
      // Added and not assigned, to keep what was counted meanwhile: if a report of 2 replays fails
      // after one more retry, the stage holds 3.
      stage->UserPlayCount += play.PlayCount;
      stage->UserReplayCount += play.ReplayCount;
    }
    // Runs after a failure too, so the exit button leads to the menu even when the report did not
    // get through.
    then();
  };
  CraftConnectManager::Instance()->SendPlayData(m_Stage->CraftID, play, on_answer);
}

void CraftPhysicsManager::PushRetry() {
  // A dialog's animation can switch the input on under the clear mark, whose result is still to
  // come.
  if (!m_IsLoaded || !GoalManager::IsChecking() || !ClearCountListener::IsEnableReset()) return;
  ++m_Stage->UserReplayCount;
  PhysicsPersonalManager::ResetPhysics();
}

void CraftPhysicsManager::PushExit() {
  // The first press sets the flag and nothing clears it, so further presses while the report is
  // under way send no second one.
  if (std::exchange(m_IsLeaving, true)) return;
  ReportPlay(std::nullopt, {this, ReturnToMenu});
}

void CraftPhysicsManager::PushInfo() {
  DialogManager::StartDialogCraftDataDetail(0, /*from_physics_scene=*/true);
}

}  // namespace jp::co::vesko::physics::craft
