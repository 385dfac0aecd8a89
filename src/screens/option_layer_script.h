// The screen OPTION: the sound switch, outgoing links, deleting the downloads, and both directions
// of the data transfer.
//
//   caution dialog -> code entry -> (transfer_screen.h) -> the screen INIT
//                  -> check dialog -> a code is issued -> the init scene, whose gate shows it
#pragma once

#include "engine/graphics/renderer.h"
#include "engine/ui/graphic.h"
#include "screens/transfer_screen.h"

class TransferCautionDialogScript : public Component {
 public:
  // "text", "publishId", "enterId"
  static void Describe(Fields<TransferCautionDialogScript>& fields);

  Ref<UiButton> PublishIdButton() const { return m_PublishId; }
  Ref<UiButton> EnterIdButton() const { return m_EnterId; }
  void SetPublishIdButtonLabel(std::string text);
  void SetEnterIdButtonLabel(std::string text);
  void SetString(std::string text) { m_DialogText->SetText(std::move(text)); }

 private:
  Ref<UiLabel> m_DialogText;
  Ref<UiButton> m_PublishId;
  Ref<UiButton> m_EnterId;
};

class OptionLayerScript : public TransferScreen {
 public:
  OptionLayerScript();

  // "headerLabel", "version"
  static void Describe(Fields<OptionLayerScript>& fields);

  void Initialize() override;
  void ButtonFunction(ButtonLabel label) override;
  void OnPressHeaderBackButton();

 private:
  // Which transfer dialog is open.
  enum class OptionState { IDLE, SHOW_CAUTION_DIALOG, SHOW_INPUT_DIALOG, SHOW_CHECK_DIALOG };

  void AskToDeleteDownloads();
  Routine DeleteDownloads();

  void OpenTransferDialogs();
  void CloseTransferDialogs();
  void CreateTransferCautionDialog();
  void CreateTransferCheckDialog();
  void CreateSavedataMigrationDialog();
  void OnClickEnterId();
  void OnClickPublishId();

  void Publish();
  void OnSavedataTransferIdPublish(const std::string& server_code, int status,
                                   const std::string& code);
  void OnSavedataTransferRecievedCode(const std::string& server_code, int status);
  // Here the confirmation is answered as a published code's is: the game starts over.
  void AcknowledgeCode() override;
  void OnTransferFinished() override;
  void TransferEnd();

  Ref<UiLabel> m_HeaderLabel;
  Ref<TextRenderer> m_VersionText;
  Ref<SceneObject> m_DialogRoot;
  OptionState m_OptionState = OptionState::IDLE;
  std::string m_TransferId;  // the code issued in this visit
};

class OptionHeaderScript : public Component {
 public:
  static constexpr char BACK[] = "back";

  // "screen"; the message "OnClick"
  static void Describe(Fields<OptionHeaderScript>& fields);

  void OnClick(const std::string& button);

 private:
  Ref<OptionLayerScript> m_OptionLayerScript;
};
