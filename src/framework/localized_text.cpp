/*
 * Each of these components asks for the language once, when it is created or starts, and writes
 * the matching text or sprite to its target. None of them asks again, so a later change of
 * language does not reach them.
 */
#include "framework/localized_text.h"

#include "engine/scene/fields.h"
#include "engine/ui/text_field.h"
#include "framework/extend_util.h"
#include "framework/system_language_manager.h"

void TranslatedText::Describe(Fields<TranslatedText>& fields) {
  fields("en", &TranslatedText::m_English);
  fields("ja", &TranslatedText::m_Japanese);
}

void TranslatedText::OnCreate() {
  // Without Japanese words the English ones are used, but not the other way round: with only "ja"
  // given, an English device gets an empty text and the caption is left as it is.
  const bool japanese = SystemLanguageManager::IsJapanese() && !m_Japanese.empty();
  const std::string& text = japanese ? m_Japanese : m_English;
  if (text.empty()) return;  // a template's caption that code fills
  if (const auto label = GetComponent<UiLabel>()) {
    label->SetText(text);
  } else if (const auto field = GetComponent<UiTextField>()) {
    field->SetPlaceholder(text);
  } else {
    GetComponent<TextRenderer>()->SetText(text);
  }
}

void LocalizedText::Describe(Fields<LocalizedText>& fields) {
  fields("textMesh", &LocalizedText::textMesh);
  fields("ja", &LocalizedText::ja);
  fields("en", &LocalizedText::en);
}

void LocalizedText::Start() {
  if (!ExtendUtil::IsInGame()) return;
  if (!textMesh) textMesh = GetComponent<TextRenderer>();
  // There is no fallback here: an empty "ja" blanks the text on a Japanese device.
  textMesh->SetText(SystemLanguageManager::IsJapanese() ? ja : en);
}

void SetLanguageImageScript::Describe(Fields<SetLanguageImageScript>& fields) {
  fields("image", &SetLanguageImageScript::m_TargetImage);
  fields("sprites", &SetLanguageImageScript::m_LanguageImage);
}

void SetLanguageImageScript::OnCreate() {
  // Both sprites are needed, as at() throws when the list is too short.
  m_TargetImage->SetSprite(m_LanguageImage.at(SystemLanguageManager::IsJapanese() ? 0 : 1));
}
