// Late-era questions from 702 to 781 whose rule is one row: a judge's set-up and elements, with the
// rules of their own that decide them. The scene does the rest.
#include <algorithm>
#include <limits>
#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "framework/extend_util.h"
#include "gimmicks/break_object.h"
#include "gimmicks/shrivel_object.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

constexpr char TARGET_THAT_BREAKS[] = "Mato";

bool HasBroken(const Ref<SceneObject>& object) {
  const Ref<BreakObject> thing = object ? object->GetComponent<BreakObject>() : nullptr;
  return thing && thing->IsBreak();
}

bool HasShrivelled(const Ref<SceneObject>& object) {
  const Ref<ShrivelObject> thing = object ? object->GetComponent<ShrivelObject>() : nullptr;
  return thing && thing->IsShriveled();
}

// The thrower must strike the target while within 40 degrees of upright. An obstacle that it
// meets first stops it where it is, and from then on only a retry lets it clear.
void StrikesWhileUpright(JudgeQuestion& question, QuestionElement& element) {
  const Ref<Body> body = ExtendUtil::GetRigidbody(element.Object());
  const auto stopped = std::make_shared<bool>(false);
  element.AddOnHitAction(EventTarget::TriggerAction(
      {&element, [&element, body, stopped](Collider& other) {
         if (!element.CheckRotation()) return;
         if (other.HasTag(CLEAR_TARGET_TAG) && !element.IsClear() && !*stopped) {
           if (const Ref<SceneObject> target = FindByName(TARGET_THAT_BREAKS)) {
             target->GetComponent<BreakObject>()->Break();
           }
           element.SetClear(true);
         } else if (other.HasTag(QUEST_ITEM_TAG) && !element.IsClear()) {
           *stopped = true;
           Rigidbody2DUtil::SetIsKinematic(body, true);
         }
       }}));
  question.RegisterResetDelegate({&element, [body, stopped] {
                                    *stopped = false;
                                    Rigidbody2DUtil::SetIsKinematic(body, false);
                                  }});
}

// Holds while every target, as the first frame found them, has broken.
void HoldsWhileEveryTargetIsBroken(JudgeQuestion&, QuestionElement& element) {
  const Objects targets = Targets()();
  element.AddOnUpdateDelegate({&element, [&element, targets](int) {
                                 element.SetClear(std::ranges::all_of(targets, HasBroken));
                               }});
}

// Holds for good once every target there is has shrivelled; none at all counts as all.
void HoldsOnceEveryTargetHasShrivelled(JudgeQuestion&, QuestionElement& element) {
  element.AddOnUpdateDelegate(
      {&element, [&element](int) {
         if (std::ranges::all_of(FindAllWithTag(CHECK_TARGET_TAG), HasShrivelled)) {
           element.SetClear(true);
         }
       }});
}

// Holds while the first breakable thing of the scene is broken.
void HoldsWhileTheBreakableIsBroken(JudgeQuestion&, QuestionElement& element) {
  const Ref<BreakObject> thing = FindComponent<BreakObject>();
  element.AddOnUpdateDelegate(
      {&element, [&element, thing](int) { element.SetClear(thing && thing->IsBreak()); }});
}

// Each item stretches up to the ceiling above it: its height is the gap over its parent's spring
// length, a little more.
constexpr float STRETCH = 1.15f;

void SpringsReachTheCeiling(JudgeQuestion&) {
  for (const Ref<SceneObject> item : Items()()) {
    const Ref<SceneObject> parent = item->Parent();
    const Ref<SpringJoint> spring = parent ? parent->GetComponent<SpringJoint>() : nullptr;
    if (!spring) continue;
    const Ref<EventTarget> hub = item->AddComponent<EventTarget>();
    hub->AddOnUpdateDelegate({hub.Get(), [item, spring](int) {
                                const Vec2 from = item->Position().XY();
                                for (const CastHit& hit : Physics::RayCast(
                                         from, {0, 1}, std::numeric_limits<float>::infinity())) {
                                  if (!hit.collider->Object().HasTag(CHECK_AREA_TAG)) continue;
                                  const float height =
                                      (hit.point.y - from.y) / spring->Distance() * STRETCH;
                                  item->SetLocalScale({1, height, 1});
                                }
                              }});
  }
}

void AtLeastAsMany(JudgeQuestion& question) { question.SetUpElement()->SetAboveRequireCount(true); }

}  // namespace

void AddSetUpQuestions702To781(Registry& registry) {
  AddJudgeRows(
      registry,
      {
          {.question = 702,
           .elements = {{.objects = Target(),
                         .rotation = RotationLimit{0, 40},
                         .rule = StrikesWhileUpright}}},
          // Clear unless an item is in the goal when the count-down ends.
          {.question = 709,
           .elements = {{.objects = Pick::Named("Goal"),
                         .undo_on_exit = true,
                         .compare = {.mine = "", .target = QUEST_ITEM_TAG},
                         .default_clear = true,
                         .at_least = true}},
           .count_down = COUNT_DOWN},
          {.question = 712,
           .elements = {{.objects = StageRoot(), .rule = HoldsWhileEveryTargetIsBroken}}},
          {.question = 714,
           .elements = {{.objects = Pick::Named("Goal"),
                         .undo_on_exit = true,
                         .compare = {.mine = "", .target_tag_of = "parts_hero"}}}},
          // Upside down, give or take five degrees, through the count-down.
          {.question = 715,
           .elements = {{.objects = Target(),
                         .default_clear = true,
                         .rotation = RotationLimit{180, 5},
                         .no_contacts = true}},
           .count_down = COUNT_DOWN},
          // Two in five of the targets, or more, in the goal through the count-down.
          {.question = 717,
           .sensor = Enters(COUNT_DOWN, TWO_FIFTHS_OF_TARGETS),
           .extras = {AtLeastAsMany}},
          {.question = 722,
           .judge = JudgeSource::Scene,
           .elements = {{.objects = Pick::Each(CHECK_AREA_TAG),
                         .poll = [](SceneObject& it) { return HasShrivelled(it); }}}},
          {.question = 733, .judge = JudgeSource::Scene, .extras = {SpringsReachTheCeiling}},
          {.question = 768,
           .elements = {{.objects = StageRoot(), .rule = HoldsOnceEveryTargetHasShrivelled}}},
          {.question = 781,
           .judge = JudgeSource::Scene,
           .elements = {{.objects = StageRoot(), .rule = HoldsWhileTheBreakableIsBroken}}},
      });
}
