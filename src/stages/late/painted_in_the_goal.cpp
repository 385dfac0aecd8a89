// Questions 1381, 1384 and 1393: whatever passes into the goal, strokes too, is painted in the
// clear colour and drawn over the scene. The painting clears nothing; the scene's own judge does.
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "puzzle/question_base.h"
#include "stages/late/families.h"

namespace {

constexpr int PAINTED_ORDER = 3;

class PaintedInTheGoal : public QuestionBase {
 public:
  using QuestionBase::GameClear;

  // Paints, but leaves the clear to the scene.
  void GameClear(SceneObject& entrant) {
    const Ref<SpriteRenderer> sprite = entrant.GetComponent<SpriteRenderer>();
    if (!sprite) return;
    sprite->SetColor(m_Color);
    sprite->SetSortingOrder(PAINTED_ORDER);
  }

 private:
  void Start() override;
};

// On the goal, where the question puts it.
class GoalPainter : public Component {
 private:
  void OnTriggerEnter(Collider& other) override {
    FindWithTag(QUEST_MAIN_TAG)->GetComponent<PaintedInTheGoal>()->GameClear(other.Object());
  }
};

void PaintedInTheGoal::Start() {
  QuestionBase::Start();
  FindWithTag(CLEAR_TARGET_TAG)->AddComponent<GoalPainter>();
}

}  // namespace

void AddPaintedInTheGoalQuestions(Registry& registry) {
  for (const int question : {1381, 1384, 1393}) {
    const std::string name = "Question" + std::to_string(question);
    registry.Add<PaintedInTheGoal>(name);
    registry.Add<GoalPainter>(name + "_Collision");
  }
}
