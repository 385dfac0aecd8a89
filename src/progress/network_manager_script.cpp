// The transport, the overlays and the failure dialog. The operations are in network_operations.cpp.
#include "progress/network_manager_script.h"

#include <fmt/format.h>

#include "framework/button_label.h"
#include "framework/connection_failed_dialog_script.h"
#include "framework/debug.h"
#include "framework/input_manager_script.h"
#include "framework/utility_manager_script.h"
#include "progress/game_server_request.h"
#include "progress/hooks.h"
#include "progress/system_assets.h"

namespace {

constexpr int DIM_ORDER = 100;
constexpr float DIM_ALPHA = 0.9f;
constexpr float SETTLE_SECONDS = 0.4f;  // so that an overlay never just flickers

using Kind = GameServerRequest::Kind;

void ChangeInputLock(bool locked) {
  if (const auto input = InputManagerScript::Instance()) input->ChangeInvalidMode(locked);
}

}  // namespace

void NetworkManagerScript::OnCreate() {
  // An instance that fails the claim builds no overlays. Its references stay null, which is what
  // the show and hide methods test for.
  if (!ClaimInstance()) return;

  using SystemAssetsEnum::UI;
  m_Indicator = m_IndicatorAsset.emplace(UI::Indicator).Instantiate();
  m_IndicatorSmall = m_IndicatorSmallAsset.emplace(UI::IndicatorSmall).Instantiate();
  m_ConnectBG = UtilityManagerScript::CreateBlackBG(DIM_ORDER, DIM_ALPHA);
  for (const Ref<SceneObject>& overlay : {m_ConnectBG, m_Indicator, m_IndicatorSmall}) {
    overlay->SetParent(Object());
    overlay->SetActive(false);
  }
  ShowConnectView();  // the start-up requests run under it
}

void NetworkManagerScript::Send(GameServerRequest request, OnReply on_reply) {
  StartRoutine(Exchange(std::move(request), std::move(on_reply)));
}

// Repeats the request until it is answered or given up, then reports once through on_reply. The
// parameters are taken by value because the coroutine outlives the call that started it.
Routine NetworkManagerScript::Exchange(GameServerRequest request, OnReply on_reply) {
  const GameServerReply no_reply;
  HttpOptions options = request.Signed();
  std::optional<HttpRequest> http;
  bool retried = false;

  for (;;) {
    if (Http::IsReachable(request.url)) {
      http.emplace(options);
      for (int frame = 0; frame < TIME_OUT && !http->IsDone(); ++frame) co_await NextFrame();
      // IsDone is asked again after the wait, so a reply that lands during the last of the 600
      // frames still counts.
      if (http->IsDone()) break;
      http.reset();
    }
    // Without the offer of a retry the callback gets the empty reply at once and no dialog opens;
    // PostCleared relies on this.
    if (!request.offer_retry) {
      on_reply(no_reply);
      co_return;
    }

    // The routine keeps its own share of the choice. DeleteConnectFailedDialog writes the answer
    // and clears the member, yet every waiting request can still read it here.
    const std::shared_ptr<const FailedState> choice = CreateConnectFailedDialog();
    while (*choice == FailedState::IDLE) co_await NextFrame();
    // The closing dialog has already gone back to the previous layer, so for a Get this overrides
    // that.
    if (const auto input = InputManagerScript::Instance(); input && request.kind == Kind::Get) {
      input->ChangeCheckLayer(InputManagerScript::NORMAL_LAYER);
    }
    if (*choice == FailedState::FAILED) {
      HideConnectAll();
      on_reply(no_reply);
      co_return;
    }
    ShowConnectView();
    retried = true;
    // A transfer is repeated with the options it was first signed with, while Get and Post are
    // signed afresh.
    if (request.kind != Kind::Transfer) options = request.Signed();
  }

  // Another request's dialog holds this reply back, but its answer has no bearing on it.
  co_await NextFrame();
  co_await Seconds(SETTLE_SECONDS);
  while (m_DialogChoice) co_await NextFrame();

  // http holds a finished request here, since the loop is left by break only after IsDone.
  const GameServerReply reply = GameServerReply::Of(*http, request.kind);
  if (reply.failed) {
    HideConnectAll();
    if (request.kind == Kind::Post) {
      Debug::Log(fmt::format("POST ERROR[{}] : {}", request.url, http->Error()));
      Debug::Log(http->Error());
    }
  } else if (request.kind == Kind::Transfer) {
    for (const auto& [name, value] : http->Headers()) {
      Debug::Log("Key : " + name);
      // The digest header signs the take-over document.
      Debug::Log(fmt::format("Value : {}", name == "md5" ? Debug::WITHHELD : value));
    }
  }
  if (!reply.failed && retried && request.kind != Kind::Transfer) {
    HideConnectView();
  }
  on_reply(reply);
}

void NetworkManagerScript::ShowConnectView() {
  // While the dialog is up nothing is shown and no lock is pushed, so a new request cannot cover
  // or block the dialog's buttons.
  if (m_DialogChoice || !m_ConnectBG) return;
  ChangeInputLock(true);
  m_ConnectBG->SetActive(true);
  m_Indicator->SetActive(true);
}

void NetworkManagerScript::HideConnectView() {
  if (!m_ConnectBG) return;
  ChangeInputLock(false);
  m_ConnectBG->SetActive(false);
  m_Indicator->SetActive(false);
}

void NetworkManagerScript::ShowConnectSmallView() {
  if (m_IndicatorSmall) m_IndicatorSmall->SetActive(true);
}

void NetworkManagerScript::HideConnectSmallView() {
  if (m_IndicatorSmall) m_IndicatorSmall->SetActive(false);
}

void NetworkManagerScript::HideConnectAll() {
  HideConnectView();
  HideConnectSmallView();
}

// The small indicator does not count, so a running PostCleared alone leaves this false.
bool NetworkManagerScript::IsConnecting() const { return m_Indicator && m_Indicator->IsActive(); }

std::shared_ptr<const NetworkManagerScript::FailedState>
NetworkManagerScript::CreateConnectFailedDialog() {
  HideConnectAll();  // each request gives back the lock of its own overlay
  // This return has to come after the hiding above, because a request that joins an open dialog
  // has an overlay to take down too.
  if (m_DialogChoice) return m_DialogChoice;

  m_FailedDialog =
      m_Connection_FailedAsset.emplace(SystemAssetsEnum::UI::Connection_Failed).Instantiate();
  m_FailedDialog->KeepAcrossScenes();  // as the requests that wait for it are
  m_FailedDialog->GetComponent<ConnectionFailedDialogScript>()->InitializeDialogButton(
      {this, [this] { DeleteConnectFailedDialog(FailedState::RETRY); }},
      {this, [this] { DeleteConnectFailedDialog(FailedState::FAILED); }});
  m_DialogChoice = std::make_shared<FailedState>(FailedState::IDLE);

  if (const auto input = InputManagerScript::Instance()) {
    // The layer and the forced input set here are undone in DeleteConnectFailedDialog; a change to
    // one side needs the same change to the other.
    input->ChangeConnectionDialogLayer();
    input->ForceInputValidMode(true);  // whoever else holds a lock is waiting for this answer too
  }
  ProgressHooks::Current().show_screen_connect_view(false);
  return m_DialogChoice;
}

void NetworkManagerScript::DeleteConnectFailedDialog(FailedState choice) {
  // An answer can arrive through the dialog's button events or through ButtonFunction. The first
  // one clears m_DialogChoice, so a second finds null and does nothing.
  if (!m_DialogChoice) return;
  *std::exchange(m_DialogChoice, nullptr) = choice;

  // The teardown runs from the outside in: button events first, then the object, and last the
  // asset it was instantiated from.
  m_FailedDialog->GetComponent<ConnectionFailedDialogScript>()->DisposeButtonEvent();
  m_FailedDialog->Destroy();
  m_Connection_FailedAsset.reset();

  if (const auto input = InputManagerScript::Instance()) {
    input->ChangePrevCheckLayer();
    input->ForceInputValidMode(false);
  }
  ProgressHooks::Current().show_screen_connect_view(true);
}

void NetworkManagerScript::ButtonFunction(int label) {
  if (label == static_cast<int>(ButtonLabel::CONNECT_FAILED_RETRY)) {
    DeleteConnectFailedDialog(FailedState::RETRY);
  } else if (label == static_cast<int>(ButtonLabel::CONNECT_FAILED_CANCEL)) {
    DeleteConnectFailedDialog(FailedState::FAILED);
  }
}
