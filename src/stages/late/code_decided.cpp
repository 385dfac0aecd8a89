// Questions whose elements are decided by code of their own, not by one contact: blocks that must
// be struck twice while a hazard is spared (625), and targets that must leave an area that no dot
// of a stroke may stay in (676).
#include <set>

#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

using enum CollisionType;

// A block counts a hit when an untagged thing, a dot of a stroke, leaves it: the first paints it,
// the second takes it away, and then it holds.
void BlocksStruckTwice(JudgeQuestion& question) {
  for (const Ref<QuestionElement>& element : question.Elements()) {
    if (!element->HasTag(CHECK_TARGET_TAG)) continue;
    const auto hits = std::make_shared<int>(0);
    element->AddOnHitAction(EventTarget::CollisionAction(),
                            EventTarget::CollisionAction(
                                {element.Get(), [&question, element, hits](const Collision& c) {
                                   if (!c.OtherObject().HasTag(UNTAGGED_TAG)) return;
                                   const int before = (*hits)++;
                                   if (before == 0)
                                     ExtendUtil::SetColor(element->Object(), question.m_Color);
                                   if (before == 1) {
                                     ShowSpriteAndCollider(element->Object(), false);
                                     element->SetClear(true);
                                   }
                                 }}));
    question.RegisterResetDelegate({element.Get(), [element, hits] {
                                      *hits = 0;
                                      ShowSpriteAndCollider(element->Object(), true);
                                      ExtendUtil::SetColor(element->Object(), Color::White());
                                    }});
  }
}

// The hazard holds until an untagged thing leaves it, and is gone from then on.
void TheHazardIsSpared(JudgeQuestion& question) {
  const Ref<QuestionElement> hazard = question.Elements().back();
  hazard->AddOnHitAction(EventTarget::CollisionAction(),
                         EventTarget::CollisionAction({hazard.Get(), [hazard](const Collision& c) {
                                                         if (!c.OtherObject().HasTag(UNTAGGED_TAG))
                                                           return;
                                                         hazard->SetClear(false);
                                                         ShowSpriteAndCollider(hazard->Object(),
                                                                               false);
                                                       }}));
  question.RegisterResetDelegate(
      {hazard.Get(), [hazard] { ShowSpriteAndCollider(hazard->Object(), true); }});
}

// A target that has left the area stays where it left it; a retry frees every target.
void Freeze(SceneObject& target, bool frozen) {
  if (const auto collider = target.GetComponent<Collider>()) collider->SetEnabled(!frozen);
  Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(target), frozen);
}

bool IsStrokeDot(const SceneObject& object) {
  const Ref<SceneObject> parent = object.Parent();
  return parent && parent->HasTag(DRAW_ROOT_TAG);
}

// The area holds while no dot of a stroke is inside it.
void NoDotInTheArea(JudgeQuestion& question) {
  const Ref<QuestionElement> area = question.Elements().back();
  const auto inside = std::make_shared<std::set<int>>();
  area->AddOnHitAction(
      EventTarget::TriggerAction({area.Get(),
                                  [area, inside](Collider& other) {
                                    if (!IsStrokeDot(other.Object())) return;
                                    if (inside->insert(other.Object().InstanceId()).second)
                                      area->SetClear(false);
                                  }}),
      EventTarget::TriggerAction({area.Get(), [area, inside](Collider& other) {
                                    if (!IsStrokeDot(other.Object())) return;
                                    if (inside->erase(other.Object().InstanceId()) &&
                                        inside->empty()) {
                                      area->SetClear(true);
                                    }
                                  }}));
  question.RegisterResetDelegate({area.Get(), [inside] { inside->clear(); }});
}

}  // namespace

void AddCodeDecidedQuestions(Registry& registry) {
  AddJudgeRows(registry,
               {
                   {.question = 625,
                    .early = {BouncyStrokes()},
                    .elements = {{.objects = Targets(), .no_contacts = true},
                                 {.objects = Goal(), .default_clear = true, .no_contacts = true}},
                    .extras = {TextAt({0, 0.31f, 0}), BlocksStruckTwice, TheHazardIsSpared}},
                   {.question = 676,
                    .gravity = ZERO_GRAVITY,
                    .elements = {{.objects = Targets(),
                                  .event = TRIGGER_EXIT,
                                  .compare = {.mine = CHECK_TARGET_TAG, .target = CLEAR_TARGET_TAG},
                                  .on_clear = [](const Touch& touch) { Freeze(touch.it, true); },
                                  .on_question_reset = [](JudgeQuestion&,
                                                          SceneObject& it) { Freeze(it, false); }},
                                 {.objects = Goal(), .default_clear = true, .no_contacts = true}},
                    .extras = {NoDotInTheArea}},
               });
}
