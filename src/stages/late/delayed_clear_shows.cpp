// Questions whose clear waits for a short show. In 687 each part that reaches the collecting area
// glides to a slot of its own, and the question clears a second after the last one has settled;
// in 696 a character plays its animation through, and the question clears a second after it ends.
#include "engine/animation/animator.h"
#include "engine/graphics/renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

constexpr float GLIDE_SECONDS = 0.5f;

// Both parameters are taken by value, so the coroutine keeps its own copies across the wait; a
// reference to the caller's temporary lambda would dangle by the time it is called.
Routine WaitThen(float seconds, std::function<void()> then) {
  co_await Seconds(seconds);
  then();
}

// The clear is held back this long, with the input locked.
Routine ASecond(Ref<JudgeQuestion>) { co_await Seconds(1); }

// Slots are given out by order of arrival, so a part has no fixed place. The arrival count is
// shared by the trigger and the retry through a pointer, since both callbacks outlive this call.
void PartsGlideToTheirSlots(JudgeQuestion& question) {
  const Ref<QuestionElement> area = question.Elements().front();
  const Objects parts = Targets()();
  for (const Ref<SceneObject> part : parts) {
    // The glide must move the object that holds the body, which need not be the part itself. Its
    // animation node is added once here, and the trigger below looks it up again through the body.
    const Ref<SceneObject> carrier = ExtendUtil::GetRigidbody(part)->Object();
    carrier->AddComponent<AnimationNode>();
    question.RegisterResetDelegate({&question, [part, carrier] {
                                      if (const auto c = part->GetComponent<Collider>())
                                        c->SetEnabled(true);
                                      // Without this a glide still under way could go on moving
                                      // the part in the new round.
                                      carrier->GetComponent<AnimationNode>()->ClearAnimation();
                                    }});
  }
  const auto arrived = std::make_shared<int>(0);
  area->AddOnHitAction(EventTarget::TriggerAction(
      {area.Get(), [area, arrived, total = std::ssize(parts)](Collider& other) {
         if (!other.HasTag(CHECK_TARGET_TAG)) return;
         // The count goes up after its old value has named the slot: with three parts the first
         // takes "_c0" and the third "_c2", leaving the count at 3. The scene needs one such slot
         // for each part, as the result is used unchecked.
         const Ref<SceneObject> slot = FindByName("_c" + std::to_string((*arrived)++));
         const Ref<Body> body = ExtendUtil::GetRigidbody(other.Object());
         const Ref<AnimationNode> glide = body->Object().GetComponent<AnimationNode>();
         Rigidbody2DUtil::SetIsKinematic(body, true);
         other.SetEnabled(false);
         // Decided on arrival and captured by value. With three parts arriving at 0, 0.2 and 0.4
         // seconds, the count is already 3 when the first glide ends at 0.5, so reading it there
         // would clear too early; this way the clear comes at 0.9, with the third.
         const bool last = *arrived == total;
         glide->AnimateRotation(0, GLIDE_SECONDS);
         glide->AnimatePosition(slot->Position(), GLIDE_SECONDS, {area.Get(), [area, last] {
                                                                    if (last) area->SetClear(true);
                                                                  }});
       }}));
  question.RegisterResetDelegate({&question, [arrived] { *arrived = 0; }});
}

// Gives null when the object has no particle system, so callers test the result.
Ref<ParticleSystem> FirstParticles(const Ref<SceneObject>& object) {
  const auto found = ExtendUtil::GetComponentList<ParticleSystem>(object);
  return found.empty() ? nullptr : found.front();
}

// Two shows hang on different events: the element's clear starts the particles after a delay,
// while the judge's clear starts the character's animation.
void TheCharacterTakesABow(JudgeQuestion& question) {
  FindWithTag(CLEAR_TARGET_TAG)
      ->GetComponent<QuestionElement>()
      ->AddOnClearAction({&question, [&question](SceneObject&) {
                            question.StartRoutine(WaitThen(1.8f, [] {
                              for (const Ref<SceneObject> area : FindAllWithTag(CHECK_AREA_TAG)) {
                                if (const auto particles = FirstParticles(area)) {
                                  // The retry leaves this object inactive, so it is switched on
                                  // before playing.
                                  particles->Object().SetActive(true);
                                  particles->Play();
                                }
                              }
                            }));
                          }});
  question.Judge().RegisterOnGameClearDelegate(
      {&question, [&question] {
         // The judge's clear is held back here, and the GameClear call a second after the
         // animation's end takes its place.
         question.Judge().PreventGameClear();
         ShowSpriteAndCollider(*FindWithTag(CHECK_TARGET_TAG), false);
         const Ref<SceneObject> character = FindWithTag(QUEST_ITEM_TAG);
         question.SetIsReceiveInput(false);
         character->GetComponent<Animator>()->SetTrigger("Start");
         character->GetComponent<AnimationEventListener>()->onAnimationEndAction.Add(
             {&question, [&question] {
                question.StartRoutine(WaitThen(1, [&question] {
                  question.SetIsReceiveInput(true);
                  question.GameClear();
                }));
              }});
       }});
  // Pending shows stop, and the particles go out.
  question.RegisterResetDelegate({&question, [&question] {
                                    // A wait cut off here never reaches its callback, so neither
                                    // the particles nor a clear from the old round can turn up in
                                    // the new one.
                                    question.StopAllRoutines();
                                    for (const Ref<SceneObject> area :
                                         FindAllWithTag(CHECK_AREA_TAG)) {
                                      if (const auto particles = FirstParticles(area)) {
                                        particles->Stop();
                                        particles->Object().SetActive(false);
                                      }
                                    }
                                  }});
}

}  // namespace

void AddDelayedClearShowQuestions(Registry& registry) {
  // In 687 the half-second glide and the one-second hold add up, so the clear comes about 1.5
  // seconds after the last arrival.
  AddJudgeRows(
      registry,
      {
          {.question = 687,
           .elements = {{.objects = Goal(), .no_contacts = true}},
           .extras = {[](JudgeQuestion&) {
                        GravityManagerScript::Instance()->SetGravity(ZERO_GRAVITY);
                      },
                      TextAt({3.19f, 0, 0}), PartsGlideToTheirSlots},
           .on_judge_clear = PlayBeforeClear([](JudgeQuestion& q) { return ASecond(q); })},
          {.question = 696, .judge = JudgeSource::Scene, .extras = {TheCharacterTakesABow}},
      });
}
