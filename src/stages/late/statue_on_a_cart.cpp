// A statue stands frozen on a cart until a stroke first touches the cart or the statue (1008). The
// cart must reach the left wall while the bottom block stays in its place; the wall lights up then.
// A retry freezes the statue again.
#include "engine/graphics/renderer.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

using enum CollisionType;

void Freeze(const std::vector<Ref<Body>>& bodies) {
  for (const Ref<Body>& body : bodies) Rigidbody2DUtil::SetIsKinematic(body, true);
}

// Frees the held bodies in order, up to the first that is already free.
void SetMoving(const std::vector<Ref<Body>>& bodies) {
  for (const Ref<Body>& body : bodies) {
    if (!body->IsKinematic()) return;
    Rigidbody2DUtil::SetIsKinematic(body, false);
  }
}

void TheStatueWaitsForAStroke(JudgeQuestion& question) {
  const Ref<SpriteRenderer> wall = FindWithTag(FIELD_LEFT_TAG)->GetComponent<SpriteRenderer>();
  std::vector<Ref<EventTarget>> touched;
  for (const char* name : {"parts_cart", "parts_moai"}) {
    touched.push_back(FindByName(name)->GetComponent<EventTarget>());
  }
  const std::vector<Ref<Body>> statue = {FindByName("QUEST_ROOT_moai")->GetComponent<Body>()};
  Freeze(statue);
  for (const Ref<EventTarget>& hub : touched) {
    hub->AddOnHitAction(
        EventTarget::CollisionAction({&question, [statue](const Collision& hit) {
                                        if (hit.OtherBodyObject().HasTag(DRAW_ROOT_TAG)) {
                                          SetMoving(statue);
                                        }
                                      }}));
  }
  question.Judge().RegisterOnGameClearDelegate(
      {&question, [wall] { wall->SetColor(CLEAR_MAGENTA); }});
  question.RegisterResetDelegate({&question, [statue, wall] {
                                    Freeze(statue);
                                    wall->SetColor(Color::White());
                                  }});
}

}  // namespace

void AddStatueOnACartQuestion(Registry& registry) {
  AddJudgeRows(registry, {{.question = 1008,
                           .elements = {{.objects = Pick::Named("cartCollider0"),
                                         .undo_on_exit = true,
                                         .compare = {.mine = "", .target = FIELD_LEFT_TAG}},
                                        // Holds until the block leaves the stand's area, and again
                                        // when it is back.
                                        {.objects = Pick::Named("collider_checkStand"),
                                         .event = TRIGGER_EXIT,
                                         .undo_on_exit = true,
                                         .compare = {CompareType::NAME, "", "BlockBottom"},
                                         .default_clear = true}},
                           .extras = {TheStatueWaitsForAStroke}}});
}
