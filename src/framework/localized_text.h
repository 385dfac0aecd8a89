// Components that choose between a scene's Japanese and English words or pictures.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/ui/graphic.h"

// For the screens: at its creation, fills the TextRenderer or UiLabel of its own object.
//   "TranslatedText": {"en": "Close", "ja": "閉じる"}
class TranslatedText : public Component {
 public:
  // "en", "ja" (as "en" unless given)
  static void Describe(Fields<TranslatedText>& fields);

 private:
  void OnCreate() override;

  std::string m_English;
  std::string m_Japanese;
};

// For a question's scene: fills the text in its first frame, and only in a question being played.
class LocalizedText : public Component {
 public:
  // "textMesh" (that of its own object unless given), "ja", "en"
  static void Describe(Fields<LocalizedText>& fields);

 private:
  void Start() override;

  Ref<TextRenderer> textMesh;
  std::string ja;
  std::string en;
};

class SetLanguageImageScript : public Component {
 public:
  // "image", "sprites" (Japanese, then English)
  static void Describe(Fields<SetLanguageImageScript>& fields);

 private:
  void OnCreate() override;

  Ref<UiImage> m_TargetImage;
  std::vector<Asset<Sprite>> m_LanguageImage;
};
