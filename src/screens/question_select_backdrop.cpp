#include "screens/question_select_backdrop.h"

#include "engine/scene/fields.h"
#include "progress/game_data.h"
#include "screens/question_pager.h"

namespace {

const StageInformation& StageOfSlot(const QuestionCustomScrollRect& pager, int slot) {
  return *GameData::Composition()->stageList.at(pager.PageOfSlot(slot)).stage;
}

int UpperSlot(const QuestionCustomScrollRect& pager) {
  return static_cast<int>(std::floor(pager.ScrollPosition()));
}

}  // namespace

void QuestionSelectLabelScrollScript::Describe(Fields<QuestionSelectLabelScrollScript>& fields) {
  fields("scrollRect", &QuestionSelectLabelScrollScript::m_CustomScrollRect);
  fields("labels", &QuestionSelectLabelScrollScript::m_LabelItems);
}

void QuestionSelectLabelScrollScript::Execute() {
  int slot = UpperSlot(*m_CustomScrollRect);
  for (const Ref<UiLabel> label : m_LabelItems) {
    const StageInformation& stage = StageOfSlot(*m_CustomScrollRect, slot);
    label->SetText(stage.displayedStageName);
    label->SetColor(stage.color);
    label->Object().SetLocalPosition(
        {0, (m_CustomScrollRect->ScrollPosition() - slot) * LABEL_INTERVAL});
    ++slot;
  }
}

void QuestionBigBGControllerScript::Describe(Fields<QuestionBigBGControllerScript>& fields) {
  fields("squares", &QuestionBigBGControllerScript::m_BlackSquares);
}

void QuestionBigBGControllerScript::OnCreate() {
  GetComponent<UiImage>()->SetColor(Color::Black());
  for (const Ref<SceneObject> cover : m_BlackSquares->Children()) {
    cover->GetComponent<UiImage>()->SetEnabled(false);
  }
}

void QuestionBigBGControllerScript::Show(Asset<Sprite> picture, const StageInformation& stage,
                                         float alpha) {
  Object().SetActive(alpha > 0);
  const auto image = GetComponent<UiImage>();
  image->SetColor((picture ? Color::White() : Color::Black()).WithAlpha(alpha));
  image->SetSprite(std::move(picture));

  const int covers = std::min<int>(m_BlackSquares->ChildCount(), stage.questions.size());
  for (int slot = 0; slot < covers; ++slot) {
    const int question_index = static_cast<int>(stage.questions[slot].questionUID) - 1;
    const auto cover = m_BlackSquares->Child(slot)->GetComponent<UiImage>();
    cover->SetEnabled(!GameData::CheckHintWatchFlag(question_index));
    cover->SetColor(Color::Black().WithAlpha(std::min(alpha + 0.5f, 1.0f)));
  }
}

void BackGroundControllerScript::Describe(Fields<BackGroundControllerScript>& fields) {
  fields("scrollRect", &BackGroundControllerScript::m_ScrollRect);
  fields("ring", &BackGroundControllerScript::m_InifiniteScroll);
  fields("back", &BackGroundControllerScript::m_Back);
  fields("front", &BackGroundControllerScript::m_Front);
}

// The pictures are opaque, so fading the front one in fades the back one out.
void BackGroundControllerScript::OnCreate() {
  for (const Ref<QuestionBigBGControllerScript> picture : {m_Back, m_Front}) {
    picture->Object().SetActive(true);
  }
}

void BackGroundControllerScript::Execute() {
  if (!m_IsInitialized) return;
  const int upper = UpperSlot(*m_ScrollRect);
  ShowSlot(*m_Back, upper, 1);
  ShowSlot(*m_Front, upper + 1, m_ScrollRect->ScrollPosition() - upper);
}

void BackGroundControllerScript::ShowSlot(QuestionBigBGControllerScript& picture, int slot,
                                          float alpha) const {
  picture.Show(m_InifiniteScroll->BackGround(InfiniteScroll::ItemOfSlot(slot)),
               StageOfSlot(*m_ScrollRect, slot), alpha);
}
