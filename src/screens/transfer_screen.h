// What the start-up gate and the options screen share: receiving another device's progress.
//
//   code entry -> start request -> the document is applied -> finish request -> OnTransferFinished
//
// From the moment the document is applied until the server has confirmed the finish, the code and
// the session key are in the settings store, so that the gate can finish an interrupted transfer.
#pragma once

#include <map>
#include <string>

#include "engine/ui/text_field.h"
#include "framework/held_asset.h"
#include "framework/layer_base_script.h"
#include "framework/screen_ports.h"
#include "framework/system_language_manager.h"

class TransferScreen : public LayerBaseScript, public ButtonHandler {
 public:
  void Dispose() override { m_Templates.clear(); }

 protected:
  using TextIndex = SystemLanguageManager::TextIndex;

  static constexpr int DIM_ORDER = 50;
  // Around a published code.
  static constexpr char LARGE_FONT_START[] = "<size=250>";
  static constexpr char LARGE_FONT_END[] = "</size>";
  static constexpr int NO_STATUS = -1;

  // Messages put their button on `input_layer`. A request is sent again at most `max_resends` times
  // in a row.
  TransferScreen(const char* input_layer, int max_resends)
      : m_InputLayer(input_layer), m_MaxResends(max_resends) {}

  static bool IsSuccess(const std::string& server_code);
  // The message for a failed request; `bad_request` is that of "400".
  static TextIndex FailureText(const std::string& server_code,
                               TextIndex bad_request = TextIndex::INVALID_REQUEST);
  // Hides the connecting views and drops every input lock.
  static void FreeInput();

  // Replaces m_Dialog.
  SceneObject& OpenDialog(SystemAssetsEnum::UI slot, SceneObject& parent);
  void CloseDialog();
  void SetActiveDialog(bool active);
  // These two fill in m_Dialog's children.
  void SetDialogText(std::string_view path, std::string text) const;
  // "root/icon" and "root/text" are centred together.
  void SetDialogTitle(std::string text) const;

  // Closing the message runs `then`.
  // `title_shift` moves the message and its icon to the right.
  void ShowMessage(TextIndex text, int status, Action<> then, float title_shift = 0);
  bool IsMessageOpen() const { return m_IsMessageOpen; }
  void ReturnToDialog();

  // The code entry, which must be m_Dialog.
  void SetUpCodeEntry();
  void OpenKeyboard();
  void SendCode();

  void SendFinish();
  // Counts a re-send, and sends in the next frame unless that passes the limit.
  void CheckTimeout(Action<> send);

  // The code's own device has not yet confirmed it. The gate confirms it and starts again.
  virtual void AcknowledgeCode();
  virtual void OnTransferFinished() = 0;
  virtual void OnFinishFailed(const std::string& server_code, int status);
  virtual void OnResendsExhausted();

  Ref<SceneObject> m_Dialog;
  std::string m_InputString;  // the code
  std::string m_SessionKey;
  int m_Timeout = 0;  // automatic re-sends in a row

 private:
  void OnKeyboardDone(const std::string& text);
  void SendStart();
  Routine NextFrameCall(Action<> call);
  void OnSavedataTransferStart(const std::string& server_code, const std::string& body,
                               const std::string& digest, int status,
                               const std::string& session_key);
  void ApplyDocument(const std::string& body, const std::string& digest);
  void OnCodeAcknowledged(const std::string& server_code, int status);
  void OnSavedataTransferEnd(const std::string& server_code, int status);

  const char* m_InputLayer;
  int m_MaxResends;
  std::map<SystemAssetsEnum::UI, HeldAsset> m_Templates;
  Ref<UiTextField> m_Keyboard;
  bool m_IsMessageOpen = false;
};
