// The target must stay in the goal through the count-down. A face watches it: it pulls another face
// while a target is in the goal, and looks normal again when one leaves the goal or an area.
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "puzzle/vocabulary.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

constexpr char FACE_NAME[] = "parts_drumbelo_normal";
constexpr char PULLED_FACE_NAME[] = "sprite_tuppari";

// The face keeps its picture across a retry.
void FaceWatchesTheGoal(JudgeQuestion& question) {
  const Ref<SpriteRenderer> face = FindByName(FACE_NAME)->GetComponent<SpriteRenderer>();
  const Asset<Sprite> normal = face->GetSprite();
  const Asset<Sprite> pulled =
      FindByName(PULLED_FACE_NAME)->GetComponent<SpriteRenderer>()->GetSprite();
  const auto shows = [face](Asset<Sprite> picture) {
    return EventTarget::TriggerAction([face, picture](Collider& other) {
      if (other.HasTag(CHECK_TARGET_TAG)) face->SetSprite(picture);
    });
  };
  for (const Ref<QuestionElement>& element : question.Elements()) {
    if (element->Object().HasTag(CLEAR_TARGET_TAG)) {
      element->AddOnHitAction(shows(pulled), shows(normal));
    } else {
      element->AddOnHitAction(EventTarget::TriggerAction([](Collider&) {}), shows(normal));
    }
  }
}

}  // namespace

void AddFaceInTheGoalQuestion(Registry& registry) {
  AddJudgeRows(registry,
               {{.question = 453,
                 .elements = {{.objects = Goal(), .undo_on_exit = true},
                              {.objects = Pick::Each(CHECK_AREA_TAG),
                               .no_contacts = true,
                               .in_judge = false}},
                 .count_down = COUNT_DOWN,
                 .extras = {RopeOn(Items(), {.max_distance = 3.9f}), FaceWatchesTheGoal}}});
}
