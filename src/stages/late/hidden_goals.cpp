// Two goals, "Goal_0" and "Goal_1", whose elements the scene sets up, vanish from view when a
// target enters them; a retry shows them again. In 884 only the goal's own picture goes, and the
// goal still senses; in 898 its children's pictures and its collider go too.
#include <map>

#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

constexpr int GOALS = 2;

// Calls `hide` with the goal whenever a target enters it, after the goal's element has judged.
template <class Hide>
void OnEachGoalEntered(JudgeQuestion& question, Hide hide) {
  for (int i = 0; i < GOALS; ++i) {
    const Ref<SceneObject> goal = FindByName(Numbered("Goal_", i));
    goal->GetComponent<QuestionElement>()->AddOnHitAction(
        EventTarget::TriggerAction({&question, [goal, hide](Collider& other) {
                                      if (other.HasTag(CHECK_TARGET_TAG)) hide(goal);
                                    }}));
  }
}

// Gravity goes only now, so the header keeps the colour of the usual gravity.
void NoGravityAfterTheHeader(JudgeQuestion&) {
  GravityManagerScript::Instance()->SetGravity(ZERO_GRAVITY);
}

// Each entry is remembered, so a goal hidden twice is shown twice over at every later retry.
void GoalPicturesHide(JudgeQuestion& question) {
  const auto hidden = std::make_shared<std::vector<Ref<SpriteRenderer>>>();
  OnEachGoalEntered(question, [hidden](const Ref<SceneObject>& goal) {
    const Ref<SpriteRenderer> sprite = goal->GetComponent<SpriteRenderer>();
    sprite->SetEnabled(false);
    hidden->push_back(sprite);
  });
  question.RegisterResetDelegate({&question, [hidden] {
                                    for (const auto& sprite : *hidden) {
                                      if (sprite) sprite->SetEnabled(true);
                                    }
                                  }});
}

// What of a goal vanishes: the pictures of its children, its own, and its collider.
struct GoalPicture {
  explicit GoalPicture(const Ref<SceneObject>& goal) : collider(goal->GetComponent<Collider>()) {
    for (const Ref<SceneObject> child : goal->Children()) {
      if (const auto sprite = child->GetComponent<SpriteRenderer>()) sprites.push_back(sprite);
    }
    if (const auto sprite = goal->GetComponent<SpriteRenderer>()) sprites.push_back(sprite);
  }

  void Show(bool shown) const {
    for (const auto& sprite : sprites) {
      if (sprite) sprite->SetEnabled(shown);
    }
    if (collider) collider->SetEnabled(shown);
  }

  std::vector<Ref<SpriteRenderer>> sprites;
  Ref<Collider> collider;
};

void WholeGoalsHide(JudgeQuestion& question) {
  const auto pictures = std::make_shared<std::map<int, GoalPicture>>();
  for (int i = 0; i < GOALS; ++i) {
    const Ref<SceneObject> goal = FindByName(Numbered("Goal_", i));
    pictures->emplace(goal->InstanceId(), GoalPicture(goal));
  }
  OnEachGoalEntered(question, [pictures](const Ref<SceneObject>& goal) {
    pictures->at(goal->InstanceId()).Show(false);
  });
  question.RegisterResetDelegate({&question, [pictures] {
                                    for (const auto& [id, picture] : *pictures) picture.Show(true);
                                  }});
}

}  // namespace

void AddHiddenGoalQuestions(Registry& registry) {
  AddJudgeRows(registry,
               {{.question = 884,
                 .early = {NoGravityAfterTheHeader},
                 .judge = JudgeSource::Scene,
                 .extras = {GoalPicturesHide}},
                {.question = 898, .judge = JudgeSource::Scene, .extras = {WholeGoalsHide}}});
}
