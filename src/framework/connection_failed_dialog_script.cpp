/*
 * Connects the retry and cancel buttons of a dialog to the actions of its current user.
 */
#include "framework/connection_failed_dialog_script.h"

#include "engine/scene/fields.h"
#include "engine/ui/button.h"

void ConnectionFailedDialogScript::Describe(Fields<ConnectionFailedDialogScript>& fields) {
  fields("retry", &ConnectionFailedDialogScript::m_RetryButton);
  fields("cancel", &ConnectionFailedDialogScript::m_CancelButton);
}

void ConnectionFailedDialogScript::InitializeDialogButton(Action<> retry, Action<> cancel) {
  // Old listeners go first; otherwise a dialog used for a second request would also run the first
  // one's actions on a click.
  DisposeButtonEvent();
  m_RetryButton->OnClick.Add(std::move(retry));
  m_CancelButton->OnClick.Add(std::move(cancel));
}

void ConnectionFailedDialogScript::DisposeButtonEvent() {
  m_RetryButton->ClearListeners();
  m_CancelButton->ClearListeners();
}
