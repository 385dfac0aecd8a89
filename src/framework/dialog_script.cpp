/*
 * Fills a sprite dialog with its message and creates its buttons from a system asset. Each
 * SetDialog places the message, loads the button asset that fits its number of buttons, then has
 * AddButton copy it once per button. The moves in SetMessage are relative, so a dialog is meant to
 * be set up once.
 */
#include "framework/dialog_script.h"

#include "engine/scene/fields.h"
#include "framework/button_script.h"
#include "progress/system_assets.h"

namespace {

constexpr int TEXT_ORDER = 51;
constexpr float ICON_GAP = 0.5f;        // from the message's edge to the icon's centre
constexpr Vec2 RIGHT_BUTTON(3, -2.3f);  // on the panel, below the message

}  // namespace

void DialogScript::Describe(Fields<DialogScript>& fields) { fields("icon", &DialogScript::m_Icon); }

void DialogScript::SetDialog(const std::string& text, float offset_x, const std::string& ok,
                             Action<> on_ok, const std::string& layer) {
  SetMessage(text, {offset_x, 0});
  // Must precede AddButton, which instantiates from this asset.
  m_TextButtonAsset.emplace(SystemAssetsEnum::UI::TextButtonBig);
  AddButton("DialogOk", 0, ok, std::move(on_ok), layer);
}

void DialogScript::SetDialog(const std::string& text, float offset_y, const std::string& yes,
                             const std::string& no, Action<> on_yes, Action<> on_no,
                             const std::string& layer) {
  SetMessage(text, {0, offset_y});
  m_TextButtonAsset.emplace(SystemAssetsEnum::UI::TextButton);
  // Mirrors the right button's x: yes sits at -3, no at 3, both at a height of -2.3.
  AddButton("DialogYes", -RIGHT_BUTTON.x, yes, std::move(on_yes), layer);
  AddButton("DialogNo", RIGHT_BUTTON.x, no, std::move(on_no), layer);
}

// Centres the icon and the message together.
void DialogScript::SetMessage(const std::string& text, Vec2 offset) {
  SceneObject& root = *Object().FindChild("root");
  TextRenderer& message = *root.FindChild("text")->GetComponent<TextRenderer>();
  message.SetText(text);
  message.SetSortingOrder(TEXT_ORDER);
  // Half the icon's width, by which the message moves right to make up for the icon on its left.
  const Vec3 room_for_icon(m_Icon->Bounds().Size().x / 2, 0);
  message.Object().SetLocalPosition(message.Object().LocalPosition() + room_for_icon);

  SceneObject& icon = m_Icon->Object();
  // Measured after SetText, as the width depends on the text: a message 4 wide moves the icon left
  // by 4 / 2 + 0.5 = 2.5.
  icon.SetPosition({icon.Position().x - (message.Bounds().Size().x / 2 + ICON_GAP), 0});
  root.SetPosition(root.Position() + offset);
}

void DialogScript::AddButton(std::string name, float x, const std::string& text, Action<> action,
                             Layer layer) {
  const Ref<SceneObject> object = m_TextButtonAsset->Instantiate({.parent = Object()});
  object->SetName(name);
  // Keeps the depth that the asset gives the button.
  object->SetPosition({x, RIGHT_BUTTON.y, object->Position().z});
  object->SetLayer(layer);
  const auto button = object->GetComponent<ButtonScript>();
  button->m_Callback = std::move(action);
  button->SetButtonText(text);
}
