// UtilityManagerScript: the dim background and the common dialogs.
#include <fmt/format.h>

#include "engine/graphics/camera.h"
#include "engine/graphics/picture.h"
#include "framework/common_dialog_script.h"
#include "framework/dialog_script.h"
#include "framework/utility_manager_script.h"
#include "progress/system_assets.h"

namespace {

constexpr Color DIM_COLOR = Color::FromBytes(10, 13, 23);
// For the sprite dialog only; the canvas dialog gets no dim sprite from this code.
constexpr int DIALOG_DIM_ORDER = 50;
constexpr float DIALOG_DIM_ALPHA = 0.9f;

// -1 stands for no status, and 0 and 4 are no errors.
std::string WithStatus(const std::string& text, int status_code) {
  if (status_code == -1 || status_code == 0 || status_code == 4) return text;
  // Status 503 adds a second line, " [503]", below the text.
  return fmt::format("{}\n [{}]", text, status_code);
}

}  // namespace

Ref<SceneObject> UtilityManagerScript::CreateBlackBG(int order, float alpha) {
  const Ref<SceneObject> background = SceneObject::Create("BG");
  const auto renderer = background->AddComponent<SpriteRenderer>();
  // A bitmap, because a vector picture would be rasterised at this great size.
  renderer->SetSprite(Sprite::FromPicture(Picture(4, 4, DIM_COLOR)));
  // White leaves the bitmap's own colour as it is, so this sets only the opacity.
  renderer->SetColor(Color::White().WithAlpha(alpha));
  renderer->SetSortingOrder(order);
  // The factors are the screen's size in pixels, so the small bitmap reaches past the edges at any
  // resolution.
  background->SetLocalScale({Screen::Size(), 1});
  return background;
}

// Fills the one slot that both kinds of dialog share. While it is taken, this changes nothing and
// returns false; the caller must then stop, because m_CommonDialog belongs to the earlier request.
bool UtilityManagerScript::OpenDialog(SystemAssetsEnum::UI slot) {
  if (m_CommonDialog) return false;
  // The template is held in a member and not in a local, so that it stays held for as long as the
  // dialog made from it is open.
  m_CommonDialog = m_CommonDialogAsset.emplace(slot).Instantiate();
  return true;
}

// Does no harm when no dialog is open. The template is released last, after the object that was
// made from it.
void UtilityManagerScript::HideCommonDialog() {
  if (m_CommonDialog) m_CommonDialog->Destroy();
  // OpenDialog tests this reference, so clearing it is what lets the next dialog open.
  m_CommonDialog = nullptr;
  m_CommonDialogAsset.reset();
}

void UtilityManagerScript::ShowCommonDialog(const std::string& text, float offset_x,
                                            const std::string& ok, Action<> on_ok,
                                            const std::string& layer, int status_code) {
  // The empty label and the null action make the other overload choose its one-button form.
  ShowCommonDialog(text, offset_x, ok, "", std::move(on_ok), nullptr, layer, status_code);
}

void UtilityManagerScript::ShowCommonDialog(const std::string& text, float offset,
                                            const std::string& yes, const std::string& no,
                                            Action<> on_yes, Action<> on_no,
                                            const std::string& layer, int status_code) {
  if (!OpenDialog(SystemAssetsEnum::UI::CommonDialog)) return;
  // As a child of the dialog, the dim sprite goes away with it in HideCommonDialog.
  CreateBlackBG(DIALOG_DIM_ORDER, DIALOG_DIM_ALPHA)->SetParent(m_CommonDialog);

  const auto dialog = m_CommonDialog->GetComponent<DialogScript>();
  const std::string message = WithStatus(text, status_code);
  // A label "No" with a null action still gives one button, and it is `yes` that remains.
  if (on_no && !no.empty()) {
    dialog->SetDialog(message, offset, yes, no, std::move(on_yes), std::move(on_no), layer);
  } else {
    dialog->SetDialog(message, offset, yes, std::move(on_yes), layer);
  }
}

Ref<CommonDialogScript> UtilityManagerScript::OpenCanvasDialog() {
  if (!OpenDialog(SystemAssetsEnum::UI::CommonDialogCanvas)) return {};
  // The script may sit below the template's root, hence the search through the children.
  return m_CommonDialog->GetComponentInChildren<CommonDialogScript>();
}

// Wraps a button's action so that the dialog closes after it. While the action runs, the dialog
// still holds the slot, so OpenDialog drops a dialog that the action asks for.
Action<> UtilityManagerScript::ThenDeleteDialog(Action<> action) {
  return {this, [this, action] {
            action();
            DeleteCommonDialogCanvas();
          }};
}

void UtilityManagerScript::CreateCommonDialogCanvas(const std::string& text, int font_size,
                                                    bool icon) {
  // No action is passed along, so nothing here leads to the delete; DeleteCommonDialogCanvas is
  // the way to close this form.
  if (const auto dialog = OpenCanvasDialog()) dialog->SetDialogParam(text, font_size, icon);
}

void UtilityManagerScript::CreateCommonDialogCanvas(const std::string& text, const std::string& ok,
                                                    Action<> on_ok, int font_size, bool icon) {
  if (const auto dialog = OpenCanvasDialog()) {
    dialog->SetDialogParam(text, ok, ThenDeleteDialog(std::move(on_ok)), font_size, icon);
  }
}

void UtilityManagerScript::CreateCommonDialogCanvas(const std::string& text,
                                                    const std::string& left, Action<> on_left,
                                                    const std::string& right, Action<> on_right,
                                                    int font_size, bool icon) {
  if (const auto dialog = OpenCanvasDialog()) {
    // Both actions are wrapped, so either button closes the dialog.
    dialog->SetDialogParam(text, left, ThenDeleteDialog(std::move(on_left)), right,
                           ThenDeleteDialog(std::move(on_right)), font_size, icon);
  }
}
