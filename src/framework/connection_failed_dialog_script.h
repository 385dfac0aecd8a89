#pragma once

#include "engine/scene/component.h"

inline namespace engine {
class UiButton;
}

// The canvas dialog that the game-server client shows when a request has failed.
class ConnectionFailedDialogScript : public Component {
 public:
  // "retry", "cancel"
  static void Describe(Fields<ConnectionFailedDialogScript>& fields);

  // Makes each action its button's only listener.
  void InitializeDialogButton(Action<> retry, Action<> cancel);
  void DisposeButtonEvent();

 private:
  Ref<UiButton> m_RetryButton;
  Ref<UiButton> m_CancelButton;
};
