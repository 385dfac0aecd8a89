// Things that burn away. In 524 every sail must burn away: a sail that a fire-bringer touches stops
// counting and its ship burns for five seconds; then the sail is gone and counts again. In 540 an
// item that touches the hearth burns for five seconds and is gone, while a target waits in the
// goal through the count-down. A retry puts the fires out and brings back what burnt.
#include <set>

#include "engine/physics/collider.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"
#include "puzzle/vocabulary.h"
#include "stages/judge/burning.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

constexpr char FIRE_NAME[] = "FireEffect";  // of the sail's ship, the sail's parent

Ref<SceneObject> FireOf(SceneObject& sail) { return sail.Parent()->FindChild(FIRE_NAME); }

void Burn(const Touch& touch) {
  touch.element.PreventClearJudge();
  const Ref<QuestionElement> element = touch.element;
  const Ref<SceneObject> sail = touch.it;
  const Ref<SceneObject> fire = FireOf(*sail);
  Ignite(fire, {element.Get(), [element, sail, fire] {
                  PutOut(fire);
                  ShowSpriteAndCollider(*sail, false);
                  element->SetClear(true);
                }});
}

void PutOutAndRaise(JudgeQuestion&, SceneObject& sail) {
  PutOut(FireOf(sail));
  ShowSpriteAndCollider(sail, true);
}

// An item that touches the hearth (the first "left_clear_target") catches fire once, burns for five
// seconds, and is gone.
void ItemsBurnAtTheHearth(JudgeQuestion& question) {
  const auto burnt = std::make_shared<std::set<int>>();
  const auto fires = std::make_shared<Objects>();
  const Ref<SceneObject> hearth = FindWithTag(LEFT_CLEAR_TARGET_TAG);
  hearth->AddComponent<EventTarget>()->AddOnHitAction(EventTarget::TriggerAction(
      {&question, [burnt, fires](Collider& other) {
         const Ref<SceneObject> item = other.Object();
         if (!item->HasTag(LEFT_CHECK_TARGET_TAG) || !burnt->insert(item->InstanceId()).second) {
           return;
         }
         const Ref<SceneObject> fire = item->FindChild("Fire_Root/FireEffect");
         fires->push_back(fire);
         Ignite(fire, {item.Get(), [item] {
                         ShowSpriteAndCollider(*item, false);
                         if (const Ref<Body> body = ExtendUtil::GetRigidbody(item)) {
                           Rigidbody2DUtil::SetIsKinematic(body, true);
                         }
                       }});
       }}));
  question.RegisterResetDelegate({&question, [burnt, fires] {
                                    burnt->clear();
                                    for (const Ref<SceneObject> item :
                                         FindAllWithTag(LEFT_CHECK_TARGET_TAG)) {
                                      ShowSpriteAndCollider(*item, true);
                                      if (const Ref<Body> body = ExtendUtil::GetRigidbody(item)) {
                                        Rigidbody2DUtil::SetIsKinematic(body, false);
                                      }
                                    }
                                    for (const Ref<SceneObject> fire : *fires) {
                                      if (fire) PutOut(fire);
                                    }
                                    fires->clear();
                                  }});
}

}  // namespace

void AddBurningSailsQuestion(Registry& registry) {
  AddJudgeRows(
      registry,
      {{.question = 524,
        .gravity = ZERO_GRAVITY,
        .elements = {{.objects = Goals(), .on_clear = Burn, .on_question_reset = PutOutAndRaise}}},
       {.question = 540, .sensor = Enters(COUNT_DOWN), .extras = {ItemsBurnAtTheHearth}}});
}
