// Two dango pieces hang frozen until a release point is touched (642, 663); then they fall free.
// A retry freezes them again.
#include "engine/physics/collider.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

using enum CollisionType;

std::vector<Ref<Body>> DangoPieces() {
  return {FindByName("Dango_freeze0")->GetComponent<Body>(),
          FindByName("Dango_freeze1")->GetComponent<Body>()};
}

// Every qualifying touch sets them moving anew, and so stops them for that instant.
void FreeTheDango(const std::vector<Ref<Body>>& pieces) {
  for (const Ref<Body>& piece : pieces) Rigidbody2DUtil::SetIsKinematic(piece, false);
}

void FreezeAgainAtARetry(JudgeQuestion& question, std::vector<Ref<Body>> pieces) {
  question.RegisterResetDelegate({&question, [pieces] {
                                    for (const Ref<Body>& piece : pieces) {
                                      Rigidbody2DUtil::SetIsKinematic(piece, true);
                                    }
                                  }});
}

// The touching body's object, or the collider's own when it has no body.
const SceneObject& Carrier(const Collision& collision) { return collision.OtherBodyObject(); }

// A stroke that strikes the right stand, or a dot in the hit area, sets them free.
void ReleasedByAStroke(JudgeQuestion& question) {
  const auto pieces = DangoPieces();
  FindByName("RightDai")
      ->AddComponent<EventTarget>()
      ->AddOnHitAction(EventTarget::CollisionAction([pieces](const Collision& collision) {
        if (Carrier(collision).HasTag(DRAW_ROOT_TAG)) FreeTheDango(pieces);
      }));
  FindByName("Dango_hit_area")
      ->AddComponent<EventTarget>()
      ->AddOnHitAction(EventTarget::TriggerAction([pieces](Collider& other) {
        if (other.HasTag(UNTAGGED_TAG)) FreeTheDango(pieces);
      }));
  FreezeAgainAtARetry(question, pieces);
}

// Anything but the field's own frame that strikes the three-sided stand, or a dot in the hit area,
// sets them free.
void ReleasedByAnything(JudgeQuestion& question) {
  const auto pieces = DangoPieces();
  FindByName("Dango_hit_area")
      ->GetComponent<QuestionElement>()
      ->AddOnHitAction(EventTarget::TriggerAction([pieces](Collider& other) {
        if (other.HasTag(UNTAGGED_TAG)) FreeTheDango(pieces);
      }));
  FindByName("parts_on_three_sides")
      ->AddComponent<EventTarget>()
      ->AddOnHitAction(EventTarget::CollisionAction([pieces](const Collision& collision) {
        const SceneObject& carrier = Carrier(collision);
        if (!carrier.HasTag(QUEST_ROOT_TAG) && !carrier.HasTag(FIELD_BOTTOM_TAG))
          FreeTheDango(pieces);
      }));
  FreezeAgainAtARetry(question, pieces);
}

// The pair's body glides onto the mark before the question clears.
Routine GlideToTheMark(Ref<JudgeQuestion>) {
  const Ref<SceneObject> check = FindByName("Collider0");
  const Ref<Body> body = ExtendUtil::GetRigidbody(check);
  Rigidbody2DUtil::SetIsKinematic(body, true);
  if (const auto collider = check->GetComponent<Collider>()) collider->SetEnabled(false);
  const auto node = body->Object().AddComponent<AnimationNode>();
  node->AnimatePosition(FindByName("ClearMark")->Position(), 0.3f);
  co_await Seconds(0.3f);
}

}  // namespace

void AddFrozenDangoQuestions(Registry& registry) {
  AddJudgeRows(
      registry,
      {
          {.question = 642,
           .elements = {{.objects = Pick::Named("LeftDaiTrigger"),
                         .undo_on_exit = true,
                         .required = 5,
                         .compare = {.mine = ""}}},
           .count_down = COUNT_DOWN,
           .extras = {ReleasedByAStroke}},
          // The pair joined while every item stays in the hit area or has come back to it.
          {.question = 663,
           .elements = {{.objects = Pick::Named("Collider0"),
                         .undo_on_exit = true,
                         .compare = {CompareType::NAME, "Collider0", "Collider1"}},
                        {.objects = Pick::Named("Dango_hit_area"),
                         .event = TRIGGER_EXIT,
                         .undo_on_exit = true,
                         .compare = {.mine = "option", .target = "item"},
                         .default_clear = true,
                         .at_least = true}},
           .extras = {TextAt({0, 0.41f, 0}), ReleasedByAnything},
           .on_judge_clear = PlayBeforeClear([](JudgeQuestion& q) { return GlideToTheMark(q); })},
      });
}
