/*
 * Keeps the stage labels and the two background pictures in step with the pager's content. Labels
 * are placed by their distance from positions captured when a scroll begins, and the capture is
 * dropped when a snap ends. When the ring moves an item round, UpdateTextLabels moves a label
 * likewise and corrects the capture. The background shows the slot above the view's position at
 * full strength, with the next slot faded in over it.
 */
#include "screens/question_select_backdrop.h"

#include "engine/scene/fields.h"
#include "framework/utility_manager_script.h"
#include "progress/game_data.h"
#include "screens/question_pager.h"

namespace {

int UpperSlot(const QuestionCustomScrollRect& pager) {
  // Rounds down rather than towards zero, so the fraction stays positive above slot 0: -0.25 gives
  // slot -1 and a fade of 0.75.
  return static_cast<int>(std::floor(pager.ScrollPosition()));
}

}  // namespace

void QuestionSelectLabelScrollScript::Describe(Fields<QuestionSelectLabelScrollScript>& fields) {
  fields("scrollRect", &QuestionSelectLabelScrollScript::m_CustomScrollRect);
  fields("labels", &QuestionSelectLabelScrollScript::m_LabelItems);
}

void QuestionSelectLabelScrollScript::SetTextLabel(const StageInformation& stage, int index) {
  // The ring offers a label for each slot it creates, and there may be fewer labels than slots.
  if (index >= std::ssize(m_LabelItems)) return;
  m_LabelItems[index]->SetText(stage.displayedStageName);
  m_LabelItems[index]->SetColor(stage.color);
}

void QuestionSelectLabelScrollScript::UpdateTextLabels(bool is_move_top,
                                                       const StageInformation& stage) {
  const int count = static_cast<int>(m_LabelItems.size());
  if (count == 0) return;
  // A negative index means that no label has moved yet, so the last one is at the bottom.
  if (m_BotIndex < 0) m_BotIndex = count - 1;
  const int moved = is_move_top ? m_BotIndex : m_TopIndex;
  const int beside = is_move_top ? m_TopIndex : m_BotIndex;
  const float step = is_move_top ? LABEL_INTERVAL : -LABEL_INTERVAL;
  SceneObject& label = m_LabelItems[moved]->Object();
  const Vec3 at = label.LocalPosition();
  // Placed beside the captured position, not the current one, because MoveLabelPosition will add
  // the scroll's offset to it again.
  label.SetLocalPosition({at.x, CapturedY(beside) + step, at.z});
  // Without this the next step of the scroll would put the label back where it came from.
  Capture(moved);
  SetTextLabel(stage, moved);
  if (is_move_top) {
    m_TopIndex = moved;
    // With five labels, top 0 and bottom 4, a move to the top makes label 4 the top and label 3
    // the bottom.
    m_BotIndex = UtilityManagerScript::WrapAround(moved - 1, 0, count);
  } else {
    m_BotIndex = moved;
    m_TopIndex = UtilityManagerScript::WrapAround(moved + 1, 0, count);
  }
}

void QuestionSelectLabelScrollScript::Execute(QuestionCustomScrollRect::ScrollState state) {
  using enum QuestionCustomScrollRect::ScrollState;
  switch (state) {
    case END_DRAG:
    case SMOOTH:
    case TARGET_SELECT:
    case DRAG:
    case TARGET_SCROLL:
      ExecLabelScroll();
      break;
    case BEGIN_DRAG:
      InitializeLabelScrollParam();
      break;
    case IDLE:
    case INITIAL_DRAG:
      break;
  }
}

// Takes where the labels and the content stand, unless a scroll has already done so.
void QuestionSelectLabelScrollScript::InitializeLabelScrollParam() {
  // A drag that interrupts a coast keeps the first capture, so distances are still measured from
  // one start.
  if (m_InitScroll) return;
  m_LabelInitPos.clear();
  for (const Ref<UiLabel> label : m_LabelItems)
    m_LabelInitPos.push_back(label->Object().LocalPosition());
  m_InitScroll = true;
  m_StartLocalY = ContentY();
}

void QuestionSelectLabelScrollScript::ExecStopScroll() {
  // Needs the capture, so the final placement comes before it is dropped.
  ExecLabelScroll();
  m_InitScroll = false;
  m_LabelInitPos.clear();
}

float QuestionSelectLabelScrollScript::ContentY() const {
  return m_CustomScrollRect->Content()->Object().LocalPosition().y;
}

void QuestionSelectLabelScrollScript::ExecLabelScroll() {
  if (!m_InitScroll) return;  // no scroll has begun: the labels stand where they are
  const float moved = ContentY() - m_StartLocalY;
  // Content that has moved up by 320 gives a ratio of 0.5, which lifts the labels by half an
  // interval.
  MoveLabelPosition(std::abs(moved) / QuestionCustomScrollRect::PAGE_HEIGHT, moved > 0 ? 1 : -1);
}

// The content moved up (direction > 0) or down by `ratio` page heights.
void QuestionSelectLabelScrollScript::MoveLabelPosition(float ratio, int direction) {
  const float offset = (direction > 0 ? 1 : -1) * LABEL_INTERVAL * ratio;
  for (int index = 0; index < std::ssize(m_LabelItems); ++index) {
    SceneObject& label = m_LabelItems[index]->Object();
    const Vec3 at = label.LocalPosition();
    // Computed from the capture each time, so rounding errors do not pile up over a long scroll.
    label.SetLocalPosition({at.x, CapturedY(index) + offset, at.z});
  }
}

float QuestionSelectLabelScrollScript::CapturedY(int index) const {
  // Outside a scroll there is no capture, and the label's present position serves instead.
  return index < std::ssize(m_LabelInitPos) ? m_LabelInitPos[index].y
                                            : m_LabelItems[index]->Object().LocalPosition().y;
}

void QuestionSelectLabelScrollScript::Capture(int index) {
  if (index < std::ssize(m_LabelInitPos)) {
    m_LabelInitPos[index] = m_LabelItems[index]->Object().LocalPosition();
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
  // White leaves the picture's own colours, and black fills in while there is none. The test must
  // come before the picture is moved away below.
  image->SetColor((picture ? Color::White() : Color::Black()).WithAlpha(alpha));
  image->SetSprite(std::move(picture));

  const int covers = std::min<int>(m_BlackSquares->ChildCount(), stage.questions.size());
  for (int slot = 0; slot < covers; ++slot) {
    // UIDs count from 1 and the flags from 0, so UID 1 asks for flag 0.
    const int question_index = static_cast<int>(stage.questions[slot].questionUID) - 1;
    const auto cover = m_BlackSquares->Child(slot)->GetComponent<UiImage>();
    // A question stays covered until its flag is set.
    cover->SetEnabled(!GameData::CheckHintWatchFlag(question_index));
    // Covers run ahead of the picture's fade: at 0.2 they have 0.7, and from 0.5 on they are
    // opaque.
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
  // At position 2.25 slot 2 is behind at full strength and slot 3 in front at 0.25. At exactly 2
  // the front has alpha 0, and Show turns it off.
  ShowSlot(*m_Front, upper + 1, m_ScrollRect->ScrollPosition() - upper);
}

void BackGroundControllerScript::ShowSlot(QuestionBigBGControllerScript& picture, int slot,
                                          float alpha) const {
  // The picture comes from the item and the stage from the slot, so they agree while the ring has
  // that item bound to this slot.
  picture.Show(m_InifiniteScroll->BackGround(InfiniteScroll::ItemOfSlot(slot)),
               m_ScrollRect->StageOfSlot(slot), alpha);
}
