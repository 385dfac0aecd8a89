// When the goal is reached (622), the stem fades and sinks, and every part drops, fades to a
// transparent brown and stops colliding. A retry puts it all back.
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

// The set-up gives the stem and each part an animation node, then hooks the goal's clear and the
// retry. The stem is moved by its animation alone, while the parts fall by physics and are only
// recoloured by theirs. The retry delegates stop the animations and restore what the clear
// changed.
constexpr float FADE_SECONDS = 2;
constexpr Color FADED_BROWN = {0.47058824f, 0.4f, 0, 0};

void PartsDropWhenTheGoalIsReached(JudgeQuestion& question) {
  const Ref<SceneObject> stem = FindByName("kuki");
  const Ref<AnimationNode> stem_tween = stem->AddComponent<AnimationNode>();
  // Taken once at set-up, so the sinking and the retry both work from the resting place, however
  // often the goal is reached.
  const Vec3 stem_at = stem->Position();
  const Objects parts = FindAllWithTag(CHECK_TARGET_TAG);
  for (const Ref<SceneObject> part : parts) {
    part->AddComponent<AnimationNode>();
    question.RegisterResetDelegate({&question, [&question, part] {
                                      Rigidbody2DUtil::SetIsKinematic(
                                          ExtendUtil::GetRigidbody(part), true);
                                      // The fade may still be running at a retry. It is stopped
                                      // before the colour and collider are restored, so that it
                                      // cannot work against them.
                                      part->GetComponent<AnimationNode>()->ClearAnimation();
                                      ExtendUtil::SetColor(part, question.m_Color);
                                      if (const auto c = part->GetComponent<Collider>())
                                        c->SetEnabled(true);
                                    }});
  }
  // The row below lists no elements of its own, so the goal must already carry its element from
  // the scene.
  FindWithTag(CLEAR_TARGET_TAG)
      ->GetComponent<QuestionElement>()
      ->AddOnClearAction(
          {&question, [stem_tween, stem_at, parts](SceneObject&) {
             stem_tween->AnimateColor({1, 1, 1, 0}, FADE_SECONDS);
             // A stem resting at y = 1.5 ends at -1.5, in the same two seconds as its fade.
             stem_tween->AnimatePosition({stem_at.x, stem_at.y - 3, 0}, FADE_SECONDS);
             for (const Ref<SceneObject> part : parts) {
               Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(part), false);
               part->GetComponent<AnimationNode>()->AnimateColor(
                   FADED_BROWN, FADE_SECONDS, {part.Get(), [part] {
                                                 // The collider goes off only when the fade ends, so
                                                 // a falling part still bumps into things for those
                                                 // two seconds. A part without a collider is skipped.
                                                 if (const auto c = part->GetComponent<Collider>())
                                                   c->SetEnabled(false);
                                               }});
             }
           }});
  question.RegisterResetDelegate({&question, [stem, stem_tween, stem_at] {
                                    stem_tween->ClearAnimation();
                                    // The fade's target is white with zero alpha, so opaque white
                                    // undoes it.
                                    ExtendUtil::SetColor(stem, Color::White());
                                    stem->SetPosition(stem_at);
                                  }});
}

}  // namespace

void AddDroppingPartsQuestion(Registry& registry) {
  AddJudgeRows(
      registry,
      {{.question = 622, .judge = JudgeSource::Scene, .extras = {PartsDropWhenTheGoalIsReached}}});
}
