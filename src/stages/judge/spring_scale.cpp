// A table hangs on a spring, and a needle shows how far the spring is stretched: the question
// clears when the needle stays between 209 and 225 degrees through the count-down. The player has
// one stroke: drawing stops once the first has become a body, and comes back at a retry.
#include <algorithm>

#include "engine/physics/joints.h"
#include "framework/extend_util.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/vocabulary.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

// The needle's turn for a spring length d: a full turn at 2.43 or shorter, none at 2.97 or longer.
constexpr float FULL_TURN_LENGTH = 2.43f;
constexpr float LENGTH_PER_TURN = -0.53999996f;
constexpr float LOWEST_READING = 209, HIGHEST_READING = 225;  // degrees, both included

void SetDrawing(bool enabled) { PhysicsDrawManagerScript::Instance()->SetValidDrawMode(enabled); }

bool AStrokeHasBecomeABody() {
  return std::ranges::any_of(FindAllWithTag(DRAW_ROOT_TAG), [](const Ref<SceneObject>& stroke) {
    return stroke->GetComponent<Body>() != nullptr;
  });
}

void NeedleReadsTheSpring(JudgeQuestion& question) {
  struct Scale {
    Ref<SceneObject> table;
    Ref<SpringJoint> spring;
    Ref<SceneObject> needle;
    bool touched = false;
    bool skip = false;  // the frame after a retry leaves the needle as it is
  };
  const auto scale = std::make_shared<Scale>();
  scale->table = FindWithTag(QUEST_ITEM_TAG);
  scale->spring = ExtendUtil::GetRigidbody(scale->table)->Object().GetComponent<SpringJoint>();
  scale->needle = FindWithTag(LEFT_CHECK_TARGET_TAG);
  const Ref<QuestionElement> element = question.Elements().back();

  element->AddOnUpdateDelegate(
      {element.Get(), [scale, element](int) {
         if (scale->skip) {
           scale->skip = false;
           return;
         }
         const SpringJoint& spring = *scale->spring;
         const Vec2 own = scale->table->Position().XY() + spring.Anchor();
         Vec2 other = spring.ConnectedAnchor();
         if (const Ref<Body> body = spring.ConnectedBody()) {
           other = body->Object().Position().XY() + other;
         }
         const float d = (own - other).Length();
         const float t = std::clamp((d - FULL_TURN_LENGTH) / LENGTH_PER_TURN + 1, 0.0f, 1.0f);
         scale->needle->SetAngle(-360 * t);
         const float reading = scale->needle->Angle();
         element->SetClear(reading >= LOWEST_READING && reading <= HIGHEST_READING);
         if (!scale->touched && AStrokeHasBecomeABody()) {
           scale->touched = true;
           SetDrawing(false);
         }
       }});
  question.RegisterResetDelegate({element.Get(), [scale] {
                                    SetDrawing(true);
                                    scale->touched = false;
                                    scale->skip = true;
                                  }});
}

}  // namespace

void AddSpringScaleQuestion(Registry& registry) {
  AddJudgeRows(registry, {{.question = 482,
                           .elements = {{.objects = Item(), .no_contacts = true}},
                           .count_down = COUNT_DOWN,
                           .extras = {NeedleReadsTheSpring},
                           .on_judge_clear = [](JudgeQuestion&) { SetDrawing(true); }}});
}
