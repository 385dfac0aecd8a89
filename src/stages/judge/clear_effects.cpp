/*
 * Input goes off before an effect starts and comes back when it ends, along two paths. A routine
 * is awaited inside a wrapper whose last step restores the input. A slide chains tween callbacks,
 * the last of which restores the input and sets the element clear.
 */
#include "stages/judge/clear_effects.h"

#include "engine/physics/collider.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"

namespace {

Routine HoldingInput(Ref<QuestionBase> question, Routine routine) {
  co_await std::move(routine);
  question->SetIsReceiveInput(true);
}

}  // namespace

RoutineHandle RunHoldingInput(QuestionBase& question, Routine routine) {
  question.SetIsReceiveInput(false);
  return question.StartRoutine(HoldingInput(question, std::move(routine)));
}

void StopHoldingInput(QuestionBase& question, RoutineHandle& handle) {
  // Stopping skips the wrapper's last step, so the input is restored here; an ended routine has
  // already done so.
  if (!handle.IsRunning()) return;
  handle.Stop();
  question.SetIsReceiveInput(true);
}

TouchAction SlideIntoGoal(Slide slide, AfterSlide then) {
  return [slide, then](const Touch& touch) {
    touch.question.SetIsReceiveInput(false);
    touch.element.PreventClearJudge();
    if (const auto collider = touch.other.GetComponent<Collider>();
        collider && slide.collider_off) {
      collider->SetEnabled(false);
    }
    const Ref<Body> body = ExtendUtil::GetRigidbody(touch.other);
    Rigidbody2DUtil::SetIsKinematic(body, true);

    // The callbacks run after this call returns, so they capture these Refs instead of `touch`.
    const Ref<QuestionElement> element = touch.element;
    const Ref<QuestionBase> question = touch.question;
    const Ref<SceneObject> other = touch.other;
    const auto finish = [element, question] {
      question->SetIsReceiveInput(true);
      element->SetClear(true);
    };
    Action<> slid = finish;
    if (then) {
      slid = {element.Get(), [then, element, question, other, finish] {
                then({static_cast<JudgeQuestion&>(*question), *element, element->Object(), *other},
                     finish);
              }};
    }
    const auto node = body->Object().AddComponent<AnimationNode>();
    // Only one tween carries `slid`, so it runs once: the rotation if `turn_to` is set, otherwise
    // this one.
    node->AnimatePosition(touch.it.Position() + slide.offset, slide.seconds,
                          slide.turn_to ? Action<>() : slid);
    if (slide.turn_to) node->AnimateRotation(*slide.turn_to, slide.seconds, slid);
  };
}
