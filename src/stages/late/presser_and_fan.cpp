// Questions in which one kind of touch switches a part of the scene, and a retry switches it back.
// In 746 a presser that comes down on a target crushes it; in 782 a stroke that bumps the fan turns
// the gravity on, and the fan from yellow to green. Their scenes hold the clear.
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "framework/extend_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

constexpr char CRUSHED[] = "out";

Ref<SceneObject> SiblingNamed(SceneObject& object, const char* name) {
  const Ref<SceneObject> parent = object.Parent();
  return parent ? parent->FindChild(name) : nullptr;
}

// Only on its way down: a presser that rises or rests crushes nothing.
void ThePresserCrushesOnItsWayDown(JudgeQuestion& question) {
  const Ref<SceneObject> presser = FindWithTag(QUEST_ITEM_TAG);
  presser->AddComponent<EventTarget>()->AddOnHitAction(EventTarget::TriggerAction(
      {&question, [presser](Collider& other) {
         if (!other.HasTag(CHECK_TARGET_TAG)) return;
         const Ref<Body> body = ExtendUtil::GetRigidbody(presser);
         if (!body || body->Velocity().y >= 0) return;
         SceneObject& target = other.Object();
         if (const Ref<Body> held = ExtendUtil::GetRigidbody(target)) held->Object().SetAngle(0);
         if (const auto sprite = target.GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
         other.SetEnabled(false);
         if (const Ref<SceneObject> crushed = SiblingNamed(target, CRUSHED))
           crushed->SetActive(true);
       }}));
  // Only the first target is made whole again.
  question.RegisterResetDelegate({&question, [] {
                                    const Ref<SceneObject> target = FindWithTag(CHECK_TARGET_TAG);
                                    if (!target) return;
                                    ShowSpriteAndCollider(*target, true);
                                    if (const auto crushed = SiblingNamed(*target, CRUSHED)) {
                                      crushed->SetActive(false);
                                    }
                                  }});
}

// The question opens weightless, though its header keeps the colour of normal gravity.
void TheFanTurnsTheGravityOn(JudgeQuestion& question) {
  using Gravity = GravityManagerScript::Gravity;
  const Ref<SceneObject> fan = FindWithTag(QUEST_ITEM_TAG);
  const Ref<Collider> falling_area = FindWithTag(CHECK_AREA_TAG)->GetComponent<Collider>();
  const Ref<Collider> weightless_area = FindByName("GravityAll")->GetComponent<Collider>();
  const auto set_falling = [fan, falling_area, weightless_area](bool falling) {
    GravityManagerScript::Instance()->SetGravity(falling ? Gravity::BOTTOM : Gravity::ZERO_GRAVITY);
    weightless_area->SetEnabled(!falling);
    falling_area->SetEnabled(falling);
    if (const auto yellow = SiblingNamed(*fan, "yellow")) yellow->SetActive(!falling);
    if (const auto green = SiblingNamed(*fan, "green")) green->SetActive(falling);
  };
  GravityManagerScript::Instance()->SetGravity(Gravity::ZERO_GRAVITY);
  falling_area->SetEnabled(false);
  // A stroke's dots are untagged; the switch acts once until a retry.
  fan->AddComponent<EventTarget>()->AddOnHitAction(EventTarget::CollisionAction(
      {&question, [falling_area, set_falling](const Collision& c) {
         if (c.OtherObject().HasTag(UNTAGGED_TAG) && !falling_area->IsEnabled()) set_falling(true);
       }}));
  question.RegisterResetDelegate({&question, [set_falling] { set_falling(false); }});
}

}  // namespace

void AddPresserAndFanQuestions(Registry& registry) {
  AddJudgeRows(
      registry,
      {
          {.question = 746, .judge = JudgeSource::Scene, .extras = {ThePresserCrushesOnItsWayDown}},
          {.question = 782, .judge = JudgeSource::Scene, .extras = {TheFanTurnsTheGravityOn}},
      });
}
