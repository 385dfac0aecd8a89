// Questions that add to their scene's judge an element on the question's root, whose state the
// script decides from what it sees:
//   1056  every judged piece snaps into the pose of its "_REF" twin; when all have, a cover fades
//         in and then the question clears;
//   1143  the goal must be entered, and then left again by every untagged thing;
//   1147  no bomb may go off; the joints that hang on a bomb that does are cut.
#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "gimmicks/bomb_object.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

constexpr float SNAP_SECONDS = 0.3f;
constexpr float COVER_SECONDS = 0.5f;

// The scene's elements, found before the script adds its own.
void PiecesSnapIntoPlace(JudgeQuestion& question) {
  const std::vector<Ref<QuestionElement>> pieces = FindComponents<QuestionElement>();
  const Ref<QuestionElement> all_check = QuestionElement::Create(question.Object());
  const auto count = std::make_shared<int>(0);
  for (const Ref<QuestionElement>& piece : pieces) {
    const Ref<Body> body = ExtendUtil::GetRigidbody(piece->Object());
    const Ref<AnimationNode> anim = body->Object().GetComponent<AnimationNode>();
    // Each time it turns clear it snaps, and counts, once more.
    piece->AddOnClearAction(
        {piece.Get(), [body, anim, count](SceneObject&) {
           const Ref<SceneObject> twin = FindByName(body->Object().Name() + "_REF");
           Rigidbody2DUtil::SetIsKinematic(body, true);
           anim->AnimatePosition(twin->Position(), SNAP_SECONDS);
           anim->AnimateRotation(twin->Angle(), SNAP_SECONDS, {anim.Get(), [count] { ++*count; }});
         }});
    question.RegisterResetDelegate({piece.Get(), [body, anim, count] {
                                      Rigidbody2DUtil::SetIsKinematic(body, false);
                                      anim->ClearAnimation();
                                      *count = 0;
                                    }});
  }
  all_check->AddOnUpdateDelegate({all_check.Get(), [all_check, count, total = pieces.size()](int) {
                                    all_check->SetClear(*count == static_cast<int>(total));
                                  }});
  question.Judge().AddElement(all_check);
  const Ref<AnimationNode> cover = FindByName("COLOR")->GetComponent<AnimationNode>();
  question.Judge().RegisterOnGameClearDelegate(
      {&question, [&question, cover] {
         question.Judge().PreventGameClear();
         question.SetIsReceiveInput(false);
         cover->AnimateColor(Color::White(), COVER_SECONDS, {&question, [&question] {
                                                               question.SetIsReceiveInput(true);
                                                               question.Judge().GameClear();
                                                             }});
       }});
}

// Untagged things inside the goal, once for each collider that entered.
void TheGoalIsLeftEmpty(JudgeQuestion& question) {
  const Ref<QuestionElement> element = QuestionElement::Create(question.Object());
  const auto inside = std::make_shared<std::vector<int>>();
  const Ref<SceneObject> goal = FindWithTag(CLEAR_TARGET_TAG);
  goal->GetComponent<EventTarget>()->AddOnHitAction(
      EventTarget::TriggerAction({element.Get(),
                                  [inside](Collider& other) {
                                    if (other.HasTag(UNTAGGED_TAG))
                                      inside->push_back(other.Object().InstanceId());
                                  }}),
      EventTarget::TriggerAction({element.Get(), [inside, element](Collider& other) {
                                    if (!other.HasTag(UNTAGGED_TAG)) return;
                                    const auto found =
                                        std::ranges::find(*inside, other.Object().InstanceId());
                                    if (found != inside->end()) inside->erase(found);
                                    if (inside->empty()) element->SetClear(true);
                                  }}));
  // Off and on, the goal reports what already stands in it.
  const Ref<Collider> collider = goal->GetComponent<Collider>();
  const auto report_anew = [collider] {
    collider->SetEnabled(false);
    collider->SetEnabled(true);
  };
  report_anew();
  question.Judge().AddElement(element);
  question.RegisterResetDelegate({element.Get(), [inside, report_anew] {
                                    report_anew();
                                    inside->clear();
                                  }});
}

struct BombWatch {
  Ref<QuestionElement> element;
  std::vector<Ref<BombObject>> bombs;
  std::vector<Ref<AnchoredJoint>> joints;
  std::vector<Ref<BombObject>> exploded;
  std::vector<Ref<AnchoredJoint>> cut;

  void Look() {
    for (const Ref<BombObject>& bomb : bombs) {
      if (!bomb || !bomb->IsExploded() || std::ranges::count(exploded, bomb) > 0) continue;
      element->SetClear(false);
      exploded.push_back(bomb);
      const Ref<Body> body = ExtendUtil::GetRigidbody(bomb->Object());
      if (!body) continue;
      for (const Ref<AnchoredJoint>& joint : joints) {
        if (joint && joint->ConnectedBody() == body) {
          joint->SetEnabled(false);
          cut.push_back(joint);
        }
      }
    }
  }

  // Every joint is whole again, also one the scene had left off.
  void Reset() {
    cut.clear();
    exploded.clear();
    for (const Ref<AnchoredJoint>& joint : joints) {
      if (joint) joint->SetEnabled(true);
    }
  }
};

void NoBombMayGoOff(JudgeQuestion& question) {
  const auto watch = std::make_shared<BombWatch>();
  watch->element = QuestionElement::Create(question.Object());
  watch->element->SetDafaultClearState(true);
  watch->joints = FindComponents<AnchoredJoint>();
  watch->bombs = FindComponents<BombObject>();
  EveryFrame([watch](JudgeQuestion&) { watch->Look(); })(question);
  question.RegisterResetDelegate({&question, [watch] { watch->Reset(); }});
  question.Judge().AddElement(watch->element);
}

}  // namespace

void AddScriptWatchedElementQuestions(Registry& registry) {
  AddJudgeRows(registry,
               {
                   {.question = 1056, .judge = JudgeSource::Scene, .extras = {PiecesSnapIntoPlace}},
                   {.question = 1143, .judge = JudgeSource::Scene, .extras = {TheGoalIsLeftEmpty}},
                   {.question = 1147, .judge = JudgeSource::Scene, .extras = {NoBombMayGoOff}},
               });
}
