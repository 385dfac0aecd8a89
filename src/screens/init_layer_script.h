// The start-up gate, which every run passes before the main scene:
//
//   an interrupted transfer is finished -> a device without a user is offered the code entry ->
//   the user is made -> the ads start -> a device that has issued a code is held on it ->
//   the update notice -> the progress and the main scene are loaded
//
// It is in the init scene, and also in the main scene as the screen INIT, where it reloads the
// progress after a transfer.
#pragma once

#include "screens/transfer_screen.h"

class InitLayerScript : public TransferScreen {
 public:
  InitLayerScript();

  void Initialize() override;
  void ButtonFunction(ButtonLabel label) override;

 private:
  void Start() override;

  void InitContextData();
  void OnUserKnown();
  void Next();
  void EnterMainScene();

  void ShowDialog(SystemAssetsEnum::UI slot);
  void ShowCodeEntry();
  void CreateCheckTransferCodeDialog();
  void SendSupportMail() const;

  void OnTransferFinished() override;
  void OnFinishFailed(const std::string& server_code, int status) override;
  void OnResendsExhausted() override;
  void OnSavedataTransferCancel(const std::string& server_code, int status);
  void ForgetPublishedCode();

  std::string m_TransferId;  // the code that this device has issued
  bool m_HasRun = false;
  bool m_NotSuccessInit = false;  // it has resumed an interrupted transfer
  bool m_GetContextData = false;  // the ads have been started
};
