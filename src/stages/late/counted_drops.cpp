// Questions whose one element only the question's own record of contacts can make hold. In 986 a
// ride sets off with its tyres spinning, and half the drops must hit the target, each shrinking
// almost to nothing as it does. In 1006 the target must leave the judged object while the first
// thing that entered that object is not the last thing that left it.
#include <algorithm>

#include "engine/physics/collider.h"
#include "framework/extend_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

constexpr Vec2 RIDE_START_VELOCITY = {35.3f, -31.2f};
constexpr float TYRE_SPIN = 20;  // degrees a second
constexpr int TYRES = 4;         // "Tire1" to "Tire4"
constexpr Vec3 DROP_SIZE = {0.8f, 0.8f, 0};
constexpr Vec3 DROP_SPENT = {0.08f, 0.08f, 0};
constexpr float DROPS_NEEDED = 0.5f;  // of all the drops

void SetTheRideOff() {
  ExtendUtil::GetRigidbody(FindWithTag(QUEST_ITEM_TAG)->Parent())->SetVelocity(RIDE_START_VELOCITY);
  for (int tyre = 1; tyre <= TYRES; ++tyre) {
    ExtendUtil::GetRigidbody(FindByName(Numbered("Tire", tyre)))->SetAngularVelocity(TYRE_SPIN);
  }
}

void SetDropSize(const Ref<SceneObject>& drop, Vec3 size) {
  ExtendUtil::GetRigidbody(drop)->Object().SetLocalScale(size);
}

void HalfTheDropsHitTheTarget(JudgeQuestion& question) {
  const Objects drops = FindAllWithTag(CHECK_TARGET_TAG);
  SetTheRideOff();
  question.RegisterResetDelegate({&question, SetTheRideOff});
  const Ref<QuestionElement> element = question.Elements().front();
  const auto hit = std::make_shared<std::vector<int>>();  // instance ids of the drops
  for (const Ref<SceneObject> drop : drops) {
    drop->AddComponent<EventTarget>()->AddOnHitAction(EventTarget::CollisionAction(
        {&question, [drop, drops, hit, element](const Collision& collision) {
           if (!collision.OtherBodyObject().HasTag(CLEAR_TARGET_TAG)) return;
           if (std::ranges::find(*hit, drop->InstanceId()) != hit->end()) return;
           hit->push_back(drop->InstanceId());
           SetDropSize(drop, DROP_SPENT);
           if (static_cast<float>(hit->size()) >= static_cast<float>(drops.size()) * DROPS_NEEDED) {
             element->SetClear(true);
           }
         }}));
  }
  question.RegisterResetDelegate({&question, [drops, hit] {
                                    hit->clear();
                                    for (const Ref<SceneObject> drop : drops) {
                                      SetDropSize(drop, DROP_SIZE);
                                    }
                                  }});
}

// Everything that enters the judged object is logged but the middle zone, whose exit decides.
// Only the case of one and the same thing empties the logs; a retry keeps them.
void FirstInIsNotLastOut(JudgeQuestion&, QuestionElement& element) {
  const Ref<SceneObject> middle = FindWithTag(CLEAR_TARGET_TAG);
  struct Logs {
    std::vector<int> in;  // instance ids, in order
    std::vector<int> out;
  };
  const auto logs = std::make_shared<Logs>();
  element.AddOnHitAction(
      EventTarget::TriggerAction({&element,
                                  [middle, logs](Collider& other) {
                                    if (&other.Object() != middle.Get()) {
                                      logs->in.push_back(other.Object().InstanceId());
                                    }
                                  }}),
      EventTarget::TriggerAction({&element, [&element, middle, logs](Collider& other) {
                                    if (&other.Object() != middle.Get()) {
                                      logs->out.push_back(other.Object().InstanceId());
                                      return;
                                    }
                                    if (logs->in.empty() || logs->out.empty()) return;
                                    if (logs->in.front() != logs->out.back()) {
                                      element.SetClear(true);
                                    } else {
                                      *logs = {};
                                    }
                                  }}));
}

}  // namespace

void AddCountedDropsQuestions(Registry& registry) {
  AddJudgeRows(registry, {
                             {.question = 986,
                              .judge = JudgeSource::Scene,
                              .elements = {{.objects = StageRoot(), .no_contacts = true}},
                              .extras = {HalfTheDropsHitTheTarget}},
                             {.question = 1006,
                              .elements = {{.objects = Target(), .rule = FirstInIsNotLastOut}}},
                         });
}
