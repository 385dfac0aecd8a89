// The window in which the information notices show their web pages, one after the other.
#pragma once

#include <string>

#include "engine/scene/component.h"

inline namespace engine {
class Animator;
}
class ButtonScript;
class KrandelWebView;

class CollaboPopupWindow : public Component {
 public:
  static void Describe(Fields<CollaboPopupWindow>& fields);

  // Opens the window and then loads the page. Input is locked while the window moves.
  void OpenURL(const std::string& url);
  void OnClose();
  // True once the player has closed the window and it has gone.
  bool IsEnd() const { return m_IsEnd; }

 private:
  void Start() override;

  Routine Open(std::string url);
  Routine Close();
  Routine AnimateTo(std::string state, bool open);

  Ref<Animator> m_AnimController;
  Ref<ButtonScript> m_CloseButton;
  Ref<KrandelWebView> m_WebView;
  bool m_IsEnd = false;
};
