/*
 * Runs the dialog layers as a small state machine that animator messages drive forward. A static
 * Start call packs the opener's values into a Request, and the layer holds a single waiting one.
 * Once the dim is complete, ShowNext creates the dialog from its template and lets set_up fill it
 * in. A dialog that has finished closing reports to DialogLayer::CloseDialog, which shows the
 * waiting request or clears the dim. Input goes off when a movement starts and comes back in
 * OpenAnimaEnd or BackImageAnimaClose.
 */
#include "userstage/screens/dialog_manager.h"

#include "engine/scene/fields.h"
#include "engine/scene/template.h"
#include "framework/event_system_monitor.h"
#include "userstage/runtime/define.h"
#include "userstage/screens/dialog_craft_data_detail.h"
#include "userstage/screens/dialogs.h"

namespace jp::co::vesko::physics::craft {
namespace {

using namespace define::DialogPrefabPath;

Action<DialogBase&> AfterClosing(Action<> process) {
  return [process](DialogBase& dialog) { dialog.SetCloseAfterProcess(process); };
}

// Unlike AfterClosing, this process runs from Answer, while the dialog is still shown. The cast
// throws std::bad_cast if the template holds another kind of dialog.
Action<DialogBase&> Answering(Action<bool> process) {
  return [process](DialogBase& dialog) {
    dynamic_cast<DialogQuestion&>(dialog).m_OnPressButtonProcess = process;
  };
}

}  // namespace

void DialogBase::Describe(Fields<DialogBase>& fields) {
  fields.Message("OpenAnimaEnd", &DialogBase::OpenAnimaEnd);
  fields.Message("CloseAnimaEnd", &DialogBase::CloseAnimaEnd);
  fields.Message("OnPressCancel", &DialogBase::OnPressCancel);
}

Ref<DialogBase> DialogBase::StartDialog(DialogLayer& layer, const std::string& path) {
  const auto object = Instantiate(Assets::Load<Template>(path), {.parent = layer.Object()});
  const auto dialog = object->GetComponent<DialogBase>();
  dialog->m_Layer = layer;
  EventSystemMonitor::SetActive(false);
  dialog->Init();
  return dialog;
}

void DialogBase::CloseDialog() {
  // Only the first call acts, so a button and a new request may both ask for the same closing.
  if (std::exchange(m_IsClosing, true)) return;
  EventSystemMonitor::SetActive(false);
  GetComponent<Animator>()->SetTrigger("Close");
}

void DialogBase::OpenAnimaEnd() {
  OpenedProcess();
  // OpenedProcess may itself have closed the dialog; input must then stay off during that
  // animation.
  if (!m_IsClosing) EventSystemMonitor::SetActive(true);
}

void DialogBase::CloseAnimaEnd() {
  ClosedProcess();
  // The layer still holds this dialog, so a dialog requested here on the same layer just waits in
  // m_Request. The next line then opens it without clearing the dim in between.
  m_CloseAfterProcess();
  m_Layer->CloseDialog();
  Object().Destroy();
}

void DialogLayer::Describe(Fields<DialogLayer>& fields) {
  fields.Message("BackImageAnimaOpen", &DialogLayer::BackImageAnimaOpen);
  fields.Message("BackImageAnimaClose", &DialogLayer::BackImageAnimaClose);
}

// The newest request replaces a waiting one. With the dim still opening there is nothing more to
// do, because BackImageAnimaOpen will pick the request up; a dim that is clearing is turned back.
void DialogLayer::StartDialog(Request request) {
  DropRequest();
  m_Request = std::move(request);
  if (m_Dialog) {
    m_Dialog->CloseDialog();
  } else if (m_BackImage == BackImage::Open) {
    ShowNext();
  } else if (m_BackImage != BackImage::Opening) {
    MoveBackImage(BackImage::Opening);
  }
}

void DialogLayer::CloseDialog() {
  m_Dialog = {};
  ShowNext();
}

void DialogLayer::DropRequest() {
  if (m_Request && m_Request->ticket) m_Request->ticket->Destroy();
  m_Request.reset();
}

// The event system outlives the scene, and no animation is left to switch it on again.
void DialogLayer::OnDisable() {
  if (m_BackImage != BackImage::Closed) EventSystemMonitor::SetActive(true);
  DropRequest();
  // This way runs neither ClosedProcess nor the process set for after the closing.
  if (m_Dialog) std::exchange(m_Dialog, {})->Object().Destroy();
  m_BackImage = BackImage::Closed;
}

// Sets both flags at each move, so that turning back halfway leaves no old direction switched on.
void DialogLayer::MoveBackImage(BackImage way) {
  m_BackImage = way;
  const auto animator = GetComponent<Animator>();
  animator->SetBool("Open", way == BackImage::Opening);
  animator->SetBool("Close", way == BackImage::Closing);
  EventSystemMonitor::SetActive(false);
}

void DialogLayer::ShowNext() {
  // Taken out before the dialog exists, so a request made during set_up is kept as the next one.
  const std::optional<Request> request = std::exchange(m_Request, {});
  if (!request) return MoveBackImage(BackImage::Closing);
  m_Dialog = DialogBase::StartDialog(*this, request->path);
  // As a child of the dialog, the ticket is destroyed together with it.
  if (request->ticket) request->ticket->SetParent(m_Dialog->Object());
  request->set_up(*m_Dialog);
}

void DialogLayer::BackImageAnimaOpen() {
  if (m_BackImage != BackImage::Opening) return;
  m_BackImage = BackImage::Open;
  ShowNext();
}

void DialogLayer::BackImageAnimaClose() {
  // A request may have turned the dim back to Opening; a late message must not mark it as closed.
  if (m_BackImage != BackImage::Closing) return;
  m_BackImage = BackImage::Closed;
  EventSystemMonitor::SetActive(true);
}

void DialogManager::StartDialogCraftDataDetail(int start_menu_id, bool from_physics_scene,
                                               Action<> close_after_process,
                                               Action<> play_before_process) {
  // Captured by value, since this runs only after the dim or the previous dialog's closing, when
  // the caller has long returned.
  const auto set_up = [=](DialogBase& dialog) {
    auto& detail = dynamic_cast<DialogCraftDataDetail&>(dialog);
    detail.SetStartMenuId(start_menu_id);
    detail.SetFromPhysicsScene(from_physics_scene);
    detail.SetCloseAfterProcess(close_after_process);
    detail.SetPlayBeforeProcess(play_before_process);
  };
  StartOn<DialogManager>({DIALOG_CRAFT_DATA_DETAIL, set_up});
}

void DialogManager::StartDialogDifficultyVote(Action<> close_after_process) {
  StartOn<DialogManager>({DIALOG_DIFFICULTY_VOTE, AfterClosing(close_after_process)});
}

void DialogManager::StartDialogSendReport(Action<> close_after_process) {
  StartOn<DialogManager>({DIALOG_SEND_REPORT, AfterClosing(close_after_process)});
}

void DialogManager::StartDialogDeleteCheck(Action<bool> process) {
  StartOn<DialogManager>({DIALOG_DELETE_CHECK, Answering(process)});
}

void DialogManager::StartDialogSort(Action<bool> process) {
  StartOn<DialogManager>({DIALOG_SORT, Answering(process)});
}

bool DialogManager::IsOpenDialog() {
  const auto layer = FindComponent<DialogManager>();
  // Also true while the dim is moving, before a dialog appears and after it has gone. The layer in
  // front is not counted.
  return layer && layer->m_BackImage != BackImage::Closed;
}

Ref<SceneObject> SubDialogManager::StartDialogCommon(CommonDialogParams params) {
  const auto layer = FindComponent<SubDialogManager>();
  if (!layer) return {};
  // Made at once, so the caller has something to hold before the dialog exists. It sits under the
  // layer until ShowNext moves it.
  const auto ticket = SceneObject::Create("Ticket", layer->Object());
  const auto set_up = [params](DialogBase& dialog) {
    dynamic_cast<DialogCommon&>(dialog).InitParams(params);
  };
  layer->StartDialog({DIALOG_COMMON, set_up, ticket});
  return ticket;
}

void SubDialogManager::StartDialogNoCraftData(Action<> close_after_process) {
  StartOn<SubDialogManager>({DOALOG_NO_CRAFT_DATA, AfterClosing(close_after_process)});
}

void SubDialogManager::StartConnectting() { StartOn<SubDialogManager>({UI_CONNECTING}); }

void SubDialogManager::CloseConnecting(Action<> after) {
  const auto layer = FindComponent<SubDialogManager>();
  if (!layer) return;
  // An indicator that only waits has no closing to follow, so `after` runs at once. If one is
  // shown, `after` runs when its closing ends; if neither is there, it does not run.
  if (layer->DropRequestedIndicator()) return after();
  if (!layer->m_Dialog.As<UIConnecting>()) return;
  layer->m_Dialog->SetCloseAfterProcess(after);
  layer->m_Dialog->CloseDialog();
}

// Skips the closing animation and the process set for after it. Reporting to the layer by hand
// lets a waiting request, such as an error message, open straight away.
void SubDialogManager::ForcedCloseConnecting() {
  const auto layer = FindComponent<SubDialogManager>();
  if (!layer) return;
  layer->DropRequestedIndicator();
  if (!layer->m_Dialog.As<UIConnecting>()) return;
  layer->m_Dialog->Object().SetActive(false);
  layer->m_Dialog->Object().Destroy();
  layer->CloseDialog();
}

bool SubDialogManager::DropRequestedIndicator() {
  if (!m_Request || m_Request->path != UI_CONNECTING) return false;
  DropRequest();
  return true;
}

Ref<SceneObject> WebApiDialogLayer::ShowMessage(const std::string& message,
                                                const std::string& ok_text, Action<> ok) {
  return SubDialogManager::StartDialogCommon({message, ok, ok_text});
}

Ref<SceneObject> WebApiDialogLayer::ShowQuestion(const std::string& message,
                                                 const std::string& yes_text, Action<> yes,
                                                 const std::string& no_text, Action<> no) {
  return SubDialogManager::StartDialogCommon(
      {.message = message, .yes = yes, .yes_text = yes_text, .no = no, .no_text = no_text});
}

}  // namespace jp::co::vesko::physics::craft
