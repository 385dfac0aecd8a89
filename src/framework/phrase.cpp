/*
 * Asks for the language on every call and fills the blanks in a copy, so the phrase can be used
 * again.
 */
#include "framework/phrase.h"

#include "engine/scene/fields.h"
#include "framework/system_language_manager.h"
#include "framework/text_util.h"

void Phrase::Describe(Fields<Phrase>& fields) {
  fields("en", &Phrase::en);
  fields("ja", &Phrase::ja);
}

std::string Phrase::With(std::initializer_list<Blank> blanks) const {
  std::string text = SystemLanguageManager::IsJapanese() ? ja : en;
  // Blanks are filled in the order given, so a value that contains a later blank has that filled
  // too.
  for (const auto& [blank, value] : blanks) text = ReplaceAll(std::move(text), blank, value);
  return text;
}
