// The window in which the information notices show their web pages, one after the other.
#pragma once

#include <optional>
#include <string>

#include "bridges/krandel_web_view.h"
#include "engine/animation/animator.h"
#include "engine/ui/button.h"
#include "framework/screen_ports.h"

class CollaboPopupWindow : public WebPopupBase {
 public:
  // "animator" (with the bools "isOpen" and "isClose", and the states "Open_Idle" and
  // "Close_Idle"), "closeButton", "webView"
  static void Describe(Fields<CollaboPopupWindow>& fields);

  // Opens the window and then loads the page. Input is locked while the window moves.
  void OpenURL(const std::string& url) override;
  void OnClose();
  bool IsEnd() const override { return m_IsEnd; }

 private:
  void Start() override;
  void OnDisable() override;

  Routine Open(std::string url);
  Routine Close();
  Routine Move(bool open);
  void HoldLock(bool hold);
  void SilenceSpriteButtons();
  void RestoreSpriteButtons();

  Ref<Animator> m_AnimController;
  Ref<UiButton> m_CloseButton;
  Ref<KrandelWebView> m_WebView;
  RoutineHandle m_Move;
  bool m_IsEnd = false;
  bool m_HoldsLock = false;
  std::optional<std::string> m_InputLayerBehind;
};
