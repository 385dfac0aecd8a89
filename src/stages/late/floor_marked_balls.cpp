// Two balls, "CheckBall_0" and "CheckBall_1", show by their colour whether they have touched the
// floor. In 870 both must have touched it, each turning white as it does, and a retry paints them
// magenta; in 872 the scene has the rule, a ball turns magenta on the floor and a retry paints both
// yellow.
#include "engine/graphics/renderer.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

using enum CollisionType;

constexpr int BALLS = 2;

Ref<SceneObject> Ball(int i) { return FindByName(Numbered("CheckBall_", i)); }

// The ball takes the colour when it touches the floor, after its hub's earlier listeners.
void TurnsOnTheFloor(EventTarget& hub, Ref<SpriteRenderer> sprite, Color color) {
  hub.AddOnHitAction(
      EventTarget::CollisionAction({&hub, [sprite, color](const Collision& collision) {
                                      if (collision.OtherObject().HasTag(FIELD_BOTTOM_TAG))
                                        sprite->SetColor(color);
                                    }}));
}

// Both balls, whatever they did, take the colour at every retry.
void RepaintedAtARetry(JudgeQuestion& question, std::vector<Ref<SpriteRenderer>> sprites,
                       Color color) {
  question.RegisterResetDelegate({&question, [sprites, color] {
                                    for (const auto& sprite : sprites) sprite->SetColor(color);
                                  }});
}

void BallsWhitenOnTheFloor(JudgeQuestion& question) {
  std::vector<Ref<SpriteRenderer>> sprites;
  for (int i = 0; i < BALLS; ++i) {
    const Ref<QuestionElement> element = question.Elements()[i];
    sprites.push_back(element->GetComponent<SpriteRenderer>());
    TurnsOnTheFloor(*element, sprites.back(), Color::White());
  }
  RepaintedAtARetry(question, sprites, CLEAR_MAGENTA);
}

void BallsRedden(JudgeQuestion& question) {
  std::vector<Ref<SpriteRenderer>> sprites;
  for (int i = 0; i < BALLS; ++i) {
    const Ref<SceneObject> ball = Ball(i);
    sprites.push_back(ball->GetComponent<SpriteRenderer>());
    TurnsOnTheFloor(*ball->AddComponent<EventTarget>(), sprites.back(), CLEAR_MAGENTA);
  }
  RepaintedAtARetry(question, sprites, HELD_YELLOW);
}

std::vector<ElementRow> EachBallOnTheFloor() {
  std::vector<ElementRow> rows;
  for (int i = 0; i < BALLS; ++i) {
    rows.push_back({.objects = Pick::Named(Numbered("CheckBall_", i)),
                    .event = COLLISION_ENTER,
                    .compare = {.mine = CHECK_TARGET_TAG, .target = FIELD_BOTTOM_TAG}});
  }
  return rows;
}

}  // namespace

void AddFloorMarkedBallQuestions(Registry& registry) {
  AddJudgeRows(registry, {{.question = 870,
                           .elements = EachBallOnTheFloor(),
                           .extras = {TextAt({-3.13f, 0, 0}), BallsWhitenOnTheFloor},
                           .on_judge_clear = [](JudgeQuestion&) {}},
                          {.question = 872, .judge = JudgeSource::Scene, .extras = {BallsRedden}}});
}
