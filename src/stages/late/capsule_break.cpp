// Each new stroke dropped into the capsule cracks it a little more; the show that breaks it open
// clears the question at its end.
#include <set>

#include "framework/extend_util.h"
#include "physics/dunmorrow_gacha.h"
#include "puzzle/vocabulary.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

using Show = DunmorrowGachaAnimationController;

// The result sits lower while the question is open, below the capsule.
void ResultLowered(JudgeQuestion& question) {
  const Ref<SceneObject> result = FindWithTag(GAME_TAG)->FindChild(RESULT_NAME);
  result->SetPosition({0, -2.46f, 0});
  question.RegisterReleaseDelegate({&question, [result] {
                                      if (result) result->SetPosition({0, 0, 0});
                                    }});
}

void StrokesCrackTheCapsule(JudgeQuestion& question) {
  const auto cracked_by = std::make_shared<std::set<int>>();  // strokes' ids
  FindWithTag(CLEAR_TARGET_TAG)
      ->AddComponent<EventTarget>()
      ->AddOnHitAction(EventTarget::TriggerAction([cracked_by](Collider& other) {
        // A stroke that is still being drawn has no body yet.
        const Ref<Body> body = ExtendUtil::GetRigidbody(other.Object());
        if (!body || !body->Object().HasTag(DRAW_ROOT_TAG)) return;
        if (!cracked_by->insert(body->Object().InstanceId()).second) return;
        Show::Instance()->ToNext();
      }));
  question.RegisterResetDelegate({&question, [cracked_by] {
                                    Show::Instance()->Reset();
                                    cracked_by->clear();
                                  }});
}

}  // namespace

void AddCapsuleBreakQuestion(Registry& registry) {
  AddJudgeRows(registry, {{.question = 700, .extras = {ResultLowered, StrokesCrackTheCapsule}}});
}
