/*
 * Joins two conditions: the targets are judged by their contacts, while the area's element is set
 * by hand from a running count of dots. The count, the element and the floor's colour change
 * together, on contacts and at a retry.
 */
#include "stages/judge/stroke_free_area.h"

#include "framework/extend_util.h"

namespace {

void PaintFloor(Color color) { ExtendUtil::SetColor(FindWithTag(FIELD_BOTTOM_TAG), color); }

}  // namespace

StrokeFreeArea::StrokeFreeArea(int question, Setting setting)
    : JudgeQuestion(
          {.question = question,
           .early = std::move(setting.early),
           .elements = {{.objects = Targets(),
                         .undo_on_exit = true,
                         .compare = {.mine = CHECK_TARGET_TAG, .target = CLEAR_TARGET_TAG}},
                        {.objects = std::move(setting.area), .no_contacts = true}},
           .extras = std::move(setting.extras)}) {}

void StrokeFreeArea::Start() {
  JudgeQuestion::Start();
  // Relies on the constructor listing the area last.
  m_Area = Elements().back();
  // An empty area sends no event, so it must start out as clear.
  m_Area->SetClear(true);
  m_Area->AddOnHitAction(EventTarget::TriggerAction(this, &StrokeFreeArea::DotEntered),
                         EventTarget::TriggerAction(this, &StrokeFreeArea::DotLeft));
  RegisterResetDelegate({this, &StrokeFreeArea::Empty});
}

void StrokeFreeArea::DotEntered(Collider& other) {
  if (!IsStrokeDot(other)) return;
  ++m_Dots;
  m_Area->SetClear(false);
  PaintFloor(m_Color);
}

void StrokeFreeArea::DotLeft(Collider& other) {
  if (!IsStrokeDot(other)) return;
  // The old value is compared: with 3 dots inside, the exits see 3, 2 and 1, and only the last
  // goes on.
  if (m_Dots-- != 1) return;
  m_Area->SetClear(true);
  PaintFloor(Color::White());
}

void StrokeFreeArea::Empty() {
  m_Dots = 0;
  m_Area->SetClear(true);
  PaintFloor(Color::White());
}
