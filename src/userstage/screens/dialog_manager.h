// The mode's modal windows. A scene places templates/craft/dialog_layers.json, which holds two
// layers: DialogManager, and in front of it SubDialogManager for what must appear over an open
// dialog. Each dims the screen and shows one dialog at a time. Asking for another closes the one
// that is shown; of several requests meanwhile, the last one opens.
//
// Canvas input is off while anything here moves. Without its layer a request does nothing.
#pragma once

#include <optional>

#include "engine/animation/animator.h"
#include "userstage/service/web_api_call_manager.h"

namespace jp::co::vesko::physics::craft {

class DialogLayer;

// Its animator ends the opening with "OpenAnimaEnd", and after the trigger "Close" sends
// "CloseAnimaEnd".
class DialogBase : public Component {
 public:
  // The messages "OpenAnimaEnd", "CloseAnimaEnd" and "OnPressCancel"
  static void Describe(Fields<DialogBase>& fields);

  static Ref<DialogBase> StartDialog(DialogLayer& layer, const std::string& path);
  void CloseDialog();
  bool IsClosing() const { return m_IsClosing; }
  // Runs when the dialog has gone from view, while its layer still counts it as shown.
  void SetCloseAfterProcess(Action<> process) { m_CloseAfterProcess = std::move(process); }

 protected:
  // Before the opener sets anything.
  virtual void Init() {}
  virtual void OpenedProcess() {}
  virtual void ClosedProcess() {}
  virtual void OnPressCancel() { CloseDialog(); }

 private:
  void OpenAnimaEnd();
  void CloseAnimaEnd();

  Ref<DialogLayer> m_Layer;
  bool m_IsClosing = false;
  Action<> m_CloseAfterProcess;
};

// Its animator dims on the trigger "Open" and clears on "Close". Dialogs become its children.
class DialogLayer : public Component {
 public:
  struct Request {
    std::string path;  // of the template
    Action<DialogBase&> set_up;
    // Optional. Lives until the dialog has closed, or the request has been dropped unshown.
    Ref<SceneObject> ticket;
  };

  // The messages "BackImageAnimaOpen" and "BackImageAnimaClose"
  static void Describe(Fields<DialogLayer>& fields);

  void StartDialog(Request request);
  // For the dialog whose closing has ended.
  void CloseDialog();

 protected:
  enum class BackImage { Closed, Opening, Open, Closing };

  template <class Layer>
  static void StartOn(Request request) {
    if (const auto layer = FindComponent<Layer>()) layer->StartDialog(std::move(request));
  }
  void DropRequest();

  BackImage m_BackImage = BackImage::Closed;
  std::optional<Request> m_Request;  // waits for the dim, or for the shown dialog to close
  Ref<DialogBase> m_Dialog;

 private:
  void OnDisable() override;

  void MoveBackImage(BackImage way);
  void ShowNext();
  void BackImageAnimaOpen();
  void BackImageAnimaClose();
};

// The dialogs that speak of a stage take SceneStraideData's selected one.
class DialogManager : public DialogLayer {
 public:
  static void StartDialogCraftDataDetail(int start_menu_id, bool from_physics_scene,
                                         Action<> close_after_process = {},
                                         Action<> play_before_process = {});
  static void StartDialogDifficultyVote(Action<> close_after_process);
  static void StartDialogSendReport(Action<> close_after_process);
  // These two answer true to go ahead.
  static void StartDialogDeleteCheck(Action<bool> process);
  static void StartDialogSort(Action<bool> process);

  static bool IsOpenDialog();
};

// It has two buttons when it has no `ok` action and both of the others; otherwise one.
struct CommonDialogParams {
  std::string message;
  Action<> ok;
  std::string ok_text;
  Action<> yes;
  std::string yes_text;
  Action<> no;
  std::string no_text;
};

class SubDialogManager : public DialogLayer {
 public:
  // Returns the request's ticket.
  static Ref<SceneObject> StartDialogCommon(CommonDialogParams params);
  // Says that the selected stage cannot be played.
  static void StartDialogNoCraftData(Action<> close_after_process = {});

  static void StartConnectting();
  // Both also call off an indicator that has not appeared yet, and leave any other dialog alone.
  static void CloseConnecting(Action<> after = {});
  static void ForcedCloseConnecting();

 private:
  bool DropRequestedIndicator();
};

// Lets web calls use the second layer.
class WebApiDialogLayer : public WebApiDialogs {
 public:
  void StartConnectting() override { SubDialogManager::StartConnectting(); }
  void CloseConnecting() override { SubDialogManager::CloseConnecting(); }
  Ref<SceneObject> ShowMessage(const std::string& message, const std::string& ok_text,
                               Action<> ok) override;
  Ref<SceneObject> ShowQuestion(const std::string& message, const std::string& yes_text,
                                Action<> yes, const std::string& no_text, Action<> no) override;
};

}  // namespace jp::co::vesko::physics::craft
