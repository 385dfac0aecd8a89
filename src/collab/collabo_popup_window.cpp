/*
 * Moves the web page window in and out with an animator and keeps other input away meanwhile.
 * OpenURL and OnClose each stop the routine in m_Move before they start their own, so an opening
 * can be cut short by a closing and the reverse. The input lock and the remembered input layer
 * outlast a stopped routine, and OnDisable gives both back.
 */
#include "collab/collabo_popup_window.h"

#include "engine/scene/fields.h"
#include "framework/debug.h"
#include "framework/input_manager_script.h"

namespace {

// So that the animator has left the state that it was resting in.
constexpr float SETTLE_SECONDS = 0.2f;

}  // namespace

void CollaboPopupWindow::Describe(Fields<CollaboPopupWindow>& fields) {
  fields("animator", &CollaboPopupWindow::m_AnimController);
  fields("closeButton", &CollaboPopupWindow::m_CloseButton);
  fields("webView", &CollaboPopupWindow::m_WebView);
}

void CollaboPopupWindow::Start() {
  m_CloseButton->OnClick.Add({this, &CollaboPopupWindow::OnClose});
}

// A scene load can take the window away at any moment.
void CollaboPopupWindow::OnDisable() {
  HoldLock(false);
  RestoreSpriteButtons();
}

void CollaboPopupWindow::OpenURL(const std::string& url) {
  m_IsEnd = false;
  m_Move.Stop();
  m_Move = StartRoutine(Open(url));
}

void CollaboPopupWindow::OnClose() {
  m_WebView->SetVisibility(false);
  m_Move.Stop();
  m_Move = StartRoutine(Close());
}

Routine CollaboPopupWindow::Open(std::string url) {
  SilenceSpriteButtons();
  co_await Move(true);
  Debug::Log(url);
  m_WebView->LoadURL(url);
}

Routine CollaboPopupWindow::Close() {
  co_await Move(false);
  m_WebView->CancelLoading();
  RestoreSpriteButtons();
  // Comes last, so that IsEnd() turns true only after the window has closed and the input layer is
  // back.
  m_IsEnd = true;
}

Routine CollaboPopupWindow::Move(bool open) {
  m_AnimController->SetBool("isOpen", open);
  m_AnimController->SetBool("isClose", !open);
  HoldLock(true);
  co_await Seconds(SETTLE_SECONDS);
  while (!m_AnimController->IsInState(open ? "Open_Idle" : "Close_Idle")) co_await NextFrame();
  HoldLock(false);
}

void CollaboPopupWindow::HoldLock(bool hold) {
  // Passes on changes only. A Move that was stopped midway leaves the lock held, and the next Move
  // takes it over without locking twice.
  if (std::exchange(m_HoldsLock, hold) == hold) return;
  if (const auto input = InputManagerScript::Instance()) input->ChangeInvalidMode(hold);
}

// A click on the page would otherwise also press whatever sprite button lies behind it.
void CollaboPopupWindow::SilenceSpriteButtons() {
  const auto input = InputManagerScript::Instance();
  // A layer is still remembered if the window reopens before it has fully closed. Saving again
  // would store DIALOG_LAYER as the layer to return to.
  if (!input || m_InputLayerBehind) return;
  m_InputLayerBehind = input->m_NowLayer;
  input->ChangeCheckLayer(InputManagerScript::DIALOG_LAYER);
}

void CollaboPopupWindow::RestoreSpriteButtons() {
  const auto layer = std::exchange(m_InputLayerBehind, std::nullopt);
  const auto input = InputManagerScript::Instance();
  if (layer && input) input->ChangeCheckLayer(*layer);
}
