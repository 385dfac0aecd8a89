// Four targets must leave the area; each one that does stops where it is and turns invisible, and
// the count-down runs from the fourth.
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"
#include "puzzle/vocabulary.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

constexpr Color INVISIBLE = {1, 1, 1, 0};

// After the area's own count, which therefore sees the exit first.
void LeaversFreezeAndVanish(JudgeQuestion& question) {
  question.SetUpElement()->AddOnHitAction(
      EventTarget::TriggerAction([](Collider&) {}), EventTarget::TriggerAction([](Collider& other) {
        if (!other.HasTag(CHECK_TARGET_TAG)) return;
        Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(other.Object()), true);
        ExtendUtil::SetColor(other.Object(), INVISIBLE);
        other.SetEnabled(false);
      }));
  question.RegisterResetDelegate({&question, [] {
                                    for (const Ref<SceneObject> target : Targets()()) {
                                      Rigidbody2DUtil::SetIsKinematic(
                                          ExtendUtil::GetRigidbody(target), false);
                                      ExtendUtil::SetColor(target, Color::White());
                                      if (const auto collider = target->GetComponent<Collider>()) {
                                        collider->SetEnabled(true);
                                      }
                                    }
                                  }});
}

}  // namespace

void AddFreezeAsTheyLeaveQuestion(Registry& registry) {
  AddJudgeRows(
      registry,
      {{.question = 450, .sensor = Leaves(COUNT_DOWN, 4), .extras = {LeaversFreezeAndVanish}}});
}
