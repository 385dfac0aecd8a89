// Questions in which what is struck or set free vanishes. Every item must be struck, and no target,
// and whatever a stroke strikes vanishes on the third frame after the blow; each target must be
// struck, and goes with what struck it; only the targets may be set free, and whatever is vanishes.
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"
#include "puzzle/vocabulary.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

using enum CollisionType;

constexpr int IDLE = -1;
constexpr int FRAMES_BEFORE_VANISHING = 2;

// Counts down its element's updates, then runs what it was armed with.
struct PendingVanish {
  int countdown = IDLE;
  Action<> pending;

  void Update() {
    if (countdown == IDLE) return;
    if (countdown > 0) {
      --countdown;
      return;
    }
    if (pending) pending();
    countdown = IDLE;
  }
};

void StruckThingsVanish(JudgeQuestion& question) {
  for (const Ref<QuestionElement>& element : question.Elements()) {
    const auto vanish = std::make_shared<PendingVanish>();
    const Ref<SceneObject> it = element->Object();
    element->AddOnUpdateDelegate({element.Get(), [vanish](int) { vanish->Update(); }});
    element->AddOnClearAction({element.Get(), [vanish, it](SceneObject&) {
                                 vanish->pending = [it] { ShowSpriteAndCollider(*it, false); };
                                 vanish->countdown = FRAMES_BEFORE_VANISHING;
                               }});
    element->AddOnResetAction({element.Get(), [it](int) { ShowSpriteAndCollider(*it, true); }});
    element->AddOnResetAction({element.Get(), [vanish](int) {
                                 vanish->countdown = IDLE;
                                 vanish->pending = {};
                               }});
  }
}

ElementRow StruckByAStroke(Pick objects, const char* tag, bool default_clear) {
  return {.objects = std::move(objects),
          .event = COLLISION_ENTER,
          .compare = {CompareType::TAG, tag, UNTAGGED_TAG},
          .default_clear = default_clear};
}

void SetBodyHeld(Ref<SceneObject> object, bool held) {
  Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(object), held);
}

void ShowAndFree(SceneObject& object) {
  ShowSpriteAndCollider(object, true);
  SetBodyHeld(object, false);
}

// The target and what struck it vanish together, and stop where they are.
void BothVanish(const Touch& touch) {
  for (SceneObject* object : {&touch.it, &touch.other}) {
    if (const auto sprite = object->GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
  }
  for (SceneObject* object : {&touch.it, &touch.other}) {
    if (const auto collider = object->GetComponent<Collider>()) collider->SetEnabled(false);
  }
  SetBodyHeld(touch.it, true);
  SetBodyHeld(touch.other, true);
}

void EveryStrikerBack(JudgeQuestion&) {
  for (const Ref<SceneObject> striker : FindAllWithTag(CHECK_TARGET_TAG)) ShowAndFree(*striker);
}

void SetColliders(SceneObject& object, bool on) {
  for (const auto& collider : ExtendUtil::GetComponentList<Collider>(object)) {
    collider->SetEnabled(on);
  }
}

// Held still until a stroke sets it free: then it vanishes at once, and its element holds when it
// is a target and stops holding when it is not.
ElementRow VanishesWhenFreed(Pick holders, bool default_clear) {
  return {.objects = std::move(holders),
          .default_clear = default_clear,
          .rule =
              [](JudgeQuestion&, QuestionElement& element) {
                const Ref<QuestionElement> e = &element;
                element.AddOnUpdateDelegate({e.Get(), [e](int) {
                                               const Ref<SceneObject> it = e->Object();
                                               const Ref<Body> body = ExtendUtil::GetRigidbody(it);
                                               if (body->IsKinematic()) return;
                                               e->SetClear(it->HasTag(CHECK_TARGET_TAG));
                                               if (const auto sprite =
                                                       it->GetComponent<SpriteRenderer>())
                                                 sprite->SetEnabled(false);
                                               SetColliders(body->Object(), false);
                                               Rigidbody2DUtil::SetIsKinematic(body, true);
                                             }});
              },
          .on_question_reset =
              [](JudgeQuestion&, SceneObject& it) {
                ShowSpriteAndCollider(it, true);
                SetColliders(ExtendUtil::GetRigidbody(it)->Object(), true);
              }};
}

}  // namespace

void AddStruckItemsVanishQuestion(Registry& registry) {
  AddJudgeRows(
      registry,
      {{.question = 472,
        .early = {StandStill(QUEST_ITEM_TAG), StandStill(CHECK_TARGET_TAG)},
        .elements = {StruckByAStroke(Items(), QUEST_ITEM_TAG, false),
                     StruckByAStroke(Targets(), CHECK_TARGET_TAG, true)},
        .extras = {StruckThingsVanish}},
       {.question = 529,
        .elements = {{.objects = Goals(),
                      .event = COLLISION_ENTER,
                      .on_clear = BothVanish,
                      .on_question_reset = [](JudgeQuestion&,
                                              SceneObject& it) { ShowAndFree(it); }}},
        .on_question_reset = EveryStrikerBack},
       {.question = 592,
        .early = {StandStill(QUEST_ITEM_TAG), StandStill(CHECK_TARGET_TAG)},
        .elements = {VanishesWhenFreed(Items(), true), VanishesWhenFreed(Targets(), false)},
        .count_down = COUNT_DOWN}});
}
