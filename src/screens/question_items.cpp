/*
 * Fills the question buttons of a page in two stages: Show sets the number, name and colour, and
 * the counts and thumbnail can come and go later. Show must run first, because the counts are
 * looked up with the index it stores.
 */
#include "screens/question_items.h"

#include "engine/scene/fields.h"
#include "progress/game_data.h"

void QuestionItemBaseScript::Describe(Fields<QuestionItemBaseScript>& fields) {
  fields("button", &QuestionItemBaseScript::m_Button);
  fields("number", &QuestionItemBaseScript::m_QuestionNo);
  fields("clearPeople", &QuestionItemBaseScript::m_ClearPeople);
  fields("tinted", &QuestionItemBaseScript::m_Tinted);
}

void QuestionItemBaseScript::Show(const QuestionInformation& question, Color page_color) {
  // UIDs count from 1 and the index from 0: question 7 reads entry 6 of the summary.
  m_QuestionIndex = static_cast<int>(question.questionUID) - 1;
  Object().SetName("Question" + std::to_string(question.questionUID));
  m_QuestionNo->SetText(question.collabo ? "" : std::to_string(question.displayedQuestionId));
  for (const Ref<UiGraphic> graphic : m_Tinted) {
    // Just the hue changes, so a translucent graphic stays as translucent as it was.
    graphic->SetColor(page_color.WithAlpha(graphic->GetColor().a));
  }
}

void QuestionItemBaseScript::ShowCounts() {
  const std::vector<std::uint32_t>& summary = GameData::State().StageSummary;
  // A question beyond the end of the summary counts as 0, which hides its label.
  ShowCount(*m_ClearPeople, m_QuestionIndex < std::ssize(summary) ? summary[m_QuestionIndex] : 0);
}

void QuestionItemBaseScript::ShowCount(UiLabel& label, std::uint32_t count) {
  label.SetText(std::to_string(count));
  label.Object().Parent()->SetActive(count > 0);
}

void QuestionClearItemScript::Describe(Fields<QuestionClearItemScript>& fields) {
  fields.Base<QuestionItemBaseScript>();
  fields("clearNum", &QuestionClearItemScript::m_ClearNum);
  fields("thumbnail", &QuestionClearItemScript::m_Thumbnail);
  fields("defaultMode", &QuestionClearItemScript::m_DefaultMode);
}

void QuestionClearItemScript::ShowCounts() {
  QuestionItemBaseScript::ShowCounts();
  m_ClearNum->SetText(std::to_string(GameData::GetClearCnt(QuestionIndex())));
  // Unlike the other count, the player's own stays visible even at 0.
  m_ClearNum->Object().Parent()->SetActive(true);
}

void QuestionClearItemScript::HideCounts() {
  QuestionItemBaseScript::HideCounts();
  ShowCount(*m_ClearNum, 0);
}

void QuestionClearItemScript::SetThumbnail(Asset<Sprite> thumbnail) {
  ShowPicture(*m_Thumbnail, std::move(thumbnail));
}

void ShowPicture(UiImage& image, Asset<Sprite> picture) {
  // The colour is chosen before the move below, which may leave the handle empty.
  image.SetColor(picture ? Color::White() : Color::Clear());
  image.SetSprite(std::move(picture));
}
