/*
 * Gives sprite windows and buttons their look and lays out nine-part popup frames, from the values
 * bound in Describe. For a window, OnCreate builds a sprite name, FindSprite looks it up, and the
 * colour, offset and caption follow. Later calls change only the caption, through the reference
 * that FindCaption stores. A popup is laid out once, at its creation.
 */
#include "framework/window_object_script.h"

#include "engine/graphics/camera.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "framework/text_util.h"
#include "framework/utility_manager_script.h"
#include "progress/game_data.h"
#include "puzzle/question_manager_script.h"

void WindowObjectScript::Describe(Fields<WindowObjectScript>& fields) {
  fields("png", &WindowObjectScript::m_PngFilePath);
  fields("atlas", &WindowObjectScript::m_AtlasTextureName);
  fields("order", &WindowObjectScript::m_SpriteOrder);
  fields("color", &WindowObjectScript::m_SpriteColor);
  fields("addLanguage", &WindowObjectScript::m_AddLanguagePath);
  fields("englishOffset", &WindowObjectScript::m_EnglishSpriteOffset);
  fields("button", &WindowObjectScript::m_ButtonSprite);
  fields("hideInReview", &WindowObjectScript::m_ApplyModeInvisible);
  fields("textButton", &WindowObjectScript::m_TextButton);
  fields("buttonText", &WindowObjectScript::m_ButtonText);
  fields("reviewPng", &WindowObjectScript::m_ReviewImagePath);
}

void WindowObjectScript::OnCreate() {
  const bool in_review = GameData::State().IsReviewMode;
  // A review image takes precedence over hiding: with both set, the object stays visible and shows
  // that image.
  if (in_review && m_ApplyModeInvisible && m_ReviewImagePath.empty()) {
    Hide();
    return;
  }

  std::string name = in_review && !m_ReviewImagePath.empty() ? m_ReviewImagePath : m_PngFilePath;
  // In English, "btn_{type}" becomes "btn_{type}_e.png" here, and FindSprite makes
  // "btn_posi_e.png" of it for a button.
  if (m_AddLanguagePath) name += UtilityManagerScript::Language();
  name += ".png";

  m_SpriteRenderer = Object().GetOrAddComponent<SpriteRenderer>();
  m_SpriteRenderer->SetSprite(FindSprite(name, "posi"));
  if (m_ButtonSprite) m_DownSprite = FindSprite(name, "nega");
  m_SpriteRenderer->SetSortingOrder(m_SpriteOrder);
  if (m_SpriteColor) m_SpriteRenderer->SetColor(*m_SpriteColor);
  if (UtilityManagerScript::IsEnglish()) {
    Object().SetPosition(Object().Position() + m_EnglishSpriteOffset);
  }

  const bool has_row = m_ButtonText != SystemLanguageManager::TextIndex::UNKNOWN;
  // The order of the tests matters. A text button without a row still runs FindCaption, which
  // stores the caption and sets its sorting order; only a row can fill in text, and only where
  // there is none.
  if ((has_row || m_TextButton) && FindCaption() && has_row && m_TextMesh->GetText().empty()) {
    m_TextMesh->SetText(SystemLanguageManager::GetText(m_ButtonText));
  }
}

// Captions and icons are objects of their own, and go with the window that they are on.
void WindowObjectScript::Hide() {
  // Otherwise the invisible window could still be hit.
  if (const auto collider = GetComponent<Collider>()) collider->SetEnabled(false);
  // Inactive children are included, so that one activated later does not show up.
  for (const auto renderer : Object().GetComponentsInChildren<Renderer>(Include::Inactive)) {
    renderer->SetEnabled(false);
  }
}

Asset<Sprite> WindowObjectScript::FindSprite(std::string name, std::string_view type) const {
  if (m_ButtonSprite) name = ReplaceAll(name, "{type}", type);
  if (m_AtlasTextureName.empty()) return UtilityManagerScript::SystemSprites()->Find(name);

  for (const Asset<Sprite>& sprite : QuestionManagerScript::Instance()->TextSprites()) {
    if (sprite && sprite->Name() == name) return sprite;
  }
  // A name without a match gives an empty sprite and no error.
  return nullptr;
}

bool WindowObjectScript::FindCaption() {
  if (const auto child = Object().FindChild("text")) {
    m_TextMesh = child->GetComponent<TextRenderer>();
  }
  // One above the window, so that the caption is drawn over it.
  if (m_TextMesh) m_TextMesh->SetSortingOrder(m_SpriteOrder + 1);
  return static_cast<bool>(m_TextMesh);
}

void WindowObjectScript::SetButtonText(const std::string& text) {
  // Searches anew, so this also works when OnCreate did not look for a caption.
  if (FindCaption()) m_TextMesh->SetText(text);
}

void WindowObjectScript::ReverseTextColor() {
  if (!m_TextMesh) return;
  const Color color = m_TextMesh->GetColor();
  // A channel of 0.2 becomes 0.8 and alpha stays, so a second call restores the colour.
  m_TextMesh->SetColor({1 - color.r, 1 - color.g, 1 - color.b, color.a});
}

void PopupWindow::Describe(Fields<PopupWindow>& fields) {
  fields("parts", &PopupWindow::m_Parts);
  fields("fullWindow", &PopupWindow::m_FullWindow);
  fields("width", &PopupWindow::m_WindowWidth);
  fields("height", &PopupWindow::m_WindowHeight);
}

void PopupWindow::OnCreate() {
  const Vec2 pixels = m_FullWindow ? Screen::Size() : Vec2(m_WindowWidth, m_WindowHeight);
  // The border takes one unit on each side. If a unit were 100 pixels, 800 x 600 would be 8 x 6
  // units, with 6 x 4 inside and corner centres at 3.5 and 2.5.
  const Vec2 inside = pixels / Sprite::PIXELS_PER_UNIT - Vec2(2, 2);
  const Vec2 corner = (inside + Vec2(1, 1)) / 2;

  for (int index = 0; index < 9; ++index) {
    // Throws if fewer than nine parts are listed.
    SceneObject& part = *m_Parts.at(index);
    // Index 0 gives (-1, 1), the top left; 5 gives (1, 0), the right edge; 4 gives (0, 0), the
    // centre, which keeps its position.
    const Vec2 side(index % 3 - 1, 1 - index / 3);
    if (side != Vec2()) part.SetLocalPosition(side * corner);
    if (side.x == 0 || side.y == 0) {
      // Edges stretch along one axis and the centre along both, while the corners keep their size.
      part.SetLocalScale({side.x == 0 ? inside.x : 1, side.y == 0 ? inside.y : 1, 1});
    }
  }
}
