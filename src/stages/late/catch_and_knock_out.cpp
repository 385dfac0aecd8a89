// Questions that count things by who they are. In 719 floating targets are caught by the areas they
// touch, each freezing and playing its animation, and the question clears once all are caught. In
// 728 circles start inside an area, and exactly one must be left in it through the count-down; two
// circles that meet are both taken out of play.
#include <memory>
#include <set>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

constexpr char IDLE_STATE_TAG[] = "state_idle";

void SetHeld(SceneObject& object, bool held) {
  if (const Ref<Body> body = ExtendUtil::GetRigidbody(object)) {
    Rigidbody2DUtil::SetIsKinematic(body, held);
  }
}

// Two frames after a retry the targets float again and their animators go back to idle. A retry
// while that is pending starts no second wait.
Routine TargetsFloatAgain(std::shared_ptr<bool> pending) {
  if (*pending) co_return;
  *pending = true;
  co_await Frames(2);
  *pending = false;
  for (const Ref<SceneObject> target : FindAllWithTag(CHECK_TARGET_TAG)) {
    SetHeld(*target, false);
    const Ref<Animator> animator = target->GetComponent<Animator>();
    if (animator && animator->State().tag != IDLE_STATE_TAG) animator->SetTrigger("Reset");
  }
}

void TargetsFreezeWhereTheyAreCaught(JudgeQuestion& question) {
  const auto caught = std::make_shared<std::set<int>>();  // the targets' ids
  const std::size_t targets = Targets()().size();
  const EventTarget::TriggerAction catch_one = {
      &question, [&question, caught, targets](Collider& other) {
        SceneObject& target = other.Object();
        if (!other.HasTag(CHECK_TARGET_TAG) || caught->contains(target.InstanceId())) return;
        SetHeld(target, true);
        if (const Ref<Animator> animator = target.GetComponent<Animator>()) {
          animator->SetTrigger("Start");
        }
        caught->insert(target.InstanceId());
        if (caught->size() == targets) question.GameClear();
      }};
  for (const Ref<SceneObject> area : Goals()()) {
    area->AddComponent<EventTarget>()->AddOnHitAction(catch_one);
  }
  const auto pending = std::make_shared<bool>(false);
  question.RegisterResetDelegate({&question, [&question, caught, pending] {
                                    caught->clear();
                                    question.StartRoutine(TargetsFloatAgain(pending));
                                  }});
}

// Circles are counted in the area from the start; one that has left may come back. The element
// holds while exactly one is counted in.
void OneCircleIsLeftInTheArea(JudgeQuestion& question) {
  const Ref<QuestionElement> element = question.Elements().front();
  const Objects circles = Targets()();
  struct Count {
    int inside = 0;
    std::multiset<int> left;  // the ids of circles that have left and not come back
  };
  const auto count = std::make_shared<Count>();
  count->inside = static_cast<int>(circles.size());

  // Two circles that meet are both sent far out of play.
  constexpr Vec3 OUT_OF_PLAY = {999, 999, 0};
  for (const Ref<SceneObject> circle : circles) {
    const Ref<EventTarget> hub = circle->AddComponent<EventTarget>();
    hub->AllDeleteColliderEvents();
    hub->AddOnHitAction(EventTarget::CollisionAction(
        {hub.Get(), [circle](const Collision& c) {
           if (!c.OtherObject().HasTag(CHECK_TARGET_TAG)) return;
           for (const Ref<Body> body :
                {ExtendUtil::GetRigidbody(circle), ExtendUtil::GetRigidbody(c.OtherObject())}) {
             if (!body) continue;
             Rigidbody2DUtil::SetIsKinematic(body, true);
             body->Object().SetPosition(OUT_OF_PLAY);
           }
         }}));
    question.RegisterResetDelegate({hub.Get(), [circle] { SetHeld(*circle, true); }});
  }

  const auto recount = [element, count](int change) {
    count->inside += change;
    element->SetClear(count->inside == 1);
  };
  FindWithTag(CLEAR_TARGET_TAG)
      ->AddComponent<EventTarget>()
      ->AddOnHitAction(
          EventTarget::TriggerAction({element.Get(),
                                      [count, recount](Collider& other) {
                                        const auto it =
                                            count->left.find(other.Object().InstanceId());
                                        if (it == count->left.end()) return;
                                        count->left.erase(it);
                                        recount(+1);
                                      }}),
          EventTarget::TriggerAction({element.Get(), [count, recount](Collider& other) {
                                        if (!other.HasTag(CHECK_TARGET_TAG)) return;
                                        count->left.insert(other.Object().InstanceId());
                                        recount(-1);
                                      }}));
  question.RegisterResetDelegate({element.Get(), [count, total = count->inside] {
                                    count->inside = total;
                                    count->left.clear();
                                  }});
}

}  // namespace

void AddCatchAndKnockOutQuestions(Registry& registry) {
  AddJudgeRows(
      registry,
      {
          {.question = 719, .gravity = ZERO_GRAVITY, .extras = {TargetsFreezeWhereTheyAreCaught}},
          {.question = 728,
           .elements = {{.objects = StageRoot(), .no_contacts = true}},
           .count_down = COUNT_DOWN,
           .extras = {OneCircleIsLeftInTheArea}},
      });
}
