#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/renderer.h"
#include "framework/system_language_manager.h"

// The look of a sprite window or button. At creation it picks its sprite from the system sheet
// (content/art/ui/system.json) by name: "png", then "_j" or "_e" if "addLanguage", then ".png". A
// "button" has two, with "posi" and "nega" (pressed) in place of "{type}". Give the object a
// SpriteRenderer with a "size" to stretch the sprite. A child "text" is the caption.
class WindowObjectScript : public Component {
 public:
  // "png", "atlas" (not empty: from the current question's text sprites), "order", "color",
  // "addLanguage", "englishOffset", "button", "hideInReview", "reviewPng", "textButton",
  // "buttonText" (a row of the system table, for an empty caption)
  static void Describe(Fields<WindowObjectScript>& fields);

  void SetButtonText(const std::string& text);
  void ReverseTextColor();

  // Empty when the object is hidden for the store's review.
  Ref<SpriteRenderer> SR() const { return m_SpriteRenderer; }
  const Asset<Sprite>& DownSprite() const { return m_DownSprite; }

 private:
  void OnCreate() override;
  void Hide();
  Asset<Sprite> FindSprite(std::string name, std::string_view type) const;
  bool FindCaption();

  std::string m_PngFilePath;
  std::string m_AtlasTextureName;
  int m_SpriteOrder = 0;
  std::optional<Color> m_SpriteColor;
  bool m_AddLanguagePath = true;
  Vec2 m_EnglishSpriteOffset;
  bool m_ButtonSprite = false;
  bool m_ApplyModeInvisible = false;
  bool m_TextButton = false;
  SystemLanguageManager::TextIndex m_ButtonText = SystemLanguageManager::TextIndex::UNKNOWN;
  std::string m_ReviewImagePath;

  Ref<SpriteRenderer> m_SpriteRenderer;
  Asset<Sprite> m_DownSprite;
  Ref<TextRenderer> m_TextMesh;
};

// A frame of nine parts, each one unit square, that it lays out to a size in pixels.
class PopupWindow : public Component {
 public:
  // "parts" (in rows, from the top left), "fullWindow", "width", "height"
  static void Describe(Fields<PopupWindow>& fields);

 private:
  void OnCreate() override;

  std::vector<Ref<SceneObject>> m_Parts;
  bool m_FullWindow = false;
  float m_WindowWidth = 0;
  float m_WindowHeight = 0;
};
