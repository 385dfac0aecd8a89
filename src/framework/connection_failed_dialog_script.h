#pragma once

#include "engine/scene/component.h"

inline namespace engine {
class Button;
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
  Ref<Button> m_RetryButton;
  Ref<Button> m_CancelButton;
};
