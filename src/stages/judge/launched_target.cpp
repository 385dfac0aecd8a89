// The target is flung off at the start, and again at every retry. It must strike the right wall and
// then come to the goal; the audience starts its wave over at a retry.
#include "framework/extend_util.h"
#include "gimmicks/timed_props.h"
#include "puzzle/vocabulary.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

using enum CollisionType;

constexpr Vec2 LAUNCH = {1000, 1300};

void Launch(JudgeQuestion&) {
  ExtendUtil::GetRigidbody(FindWithTag(CHECK_TARGET_TAG))->AddForce(LAUNCH);
}

void WhitenRightWall(JudgeQuestion&, SceneObject&) {
  ExtendUtil::SetColor(FindWithTag(FIELD_RIGHT_TAG), Color::White());
}

void AudienceStartsOverAndTheTargetFlies(JudgeQuestion& question) {
  for (const Ref<SceneObject> item : Items()()) {
    item->GetComponent<AudienceWaveAnimation>()->ResetAction();
  }
  Launch(question);
}

}  // namespace

void AddLaunchedTargetQuestion(Registry& registry) {
  AddJudgeRows(registry,
               {{.question = 458,
                 .elements = {{.objects = Target(),
                               .event = COLLISION_ENTER,
                               .compare = {CompareType::TAG, CHECK_TARGET_TAG, FIELD_RIGHT_TAG},
                               .on_clear = PaintOther,
                               .on_question_reset = WhitenRightWall},
                              {.objects = Goal(), .undo_on_exit = true}},
                 .extras = {Launch},
                 .on_question_reset = AudienceStartsOverAndTheTargetFlies}});
}
