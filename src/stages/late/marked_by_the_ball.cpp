// Questions in which what the ball touches changes colour, and a retry gives the colours back. In
// 704 the ball must reach the goal without touching any of three bars: a bar it touches turns pink
// and spoils the goal until a retry, and the floor turns pink at the clear. In 729 the ball must
// pass through every ring, and each ring it passes fades out.
#include <array>
#include <memory>

#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "framework/extend_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

using enum CollisionType;

constexpr char BALL[] = "Ball";
constexpr char BAR[] = "koguchi_grp";
constexpr int BARS = 3;
constexpr Color PINK = {1, 0, 1, 1};

std::vector<ElementRow> UntouchedBarsAndTheGoal() {
  std::vector<ElementRow> rows;
  for (int i = 0; i < BARS; ++i) {
    rows.push_back({.objects = Pick::Named(Numbered(BAR, i)),
                    .event = COLLISION_ENTER,
                    .compare = {CompareType::NAME, "", BALL},
                    .default_clear = true});
  }
  rows.push_back({.objects = Pick::Named("Goal"),
                  .undo_on_exit = true,
                  .compare = {CompareType::NAME, "Goal", BALL}});
  return rows;
}

// The number a bar's name ends in; 0 when it ends in something else, or in a number past the bars.
int BarNumber(const std::string& name) {
  const int last = name.back() - '0';
  return last >= 0 && last < BARS ? last : 0;
}

void TouchedBarsTurnPink(JudgeQuestion& question) {
  struct Bars {
    std::array<std::vector<Ref<SpriteRenderer>>, BARS> sprites;
    std::array<bool, BARS> touched{};

    void Paint(int bar, Color color) {
      for (const Ref<SpriteRenderer>& sprite : sprites[bar]) {
        if (sprite) sprite->SetColor(color);
      }
    }
  };
  const auto bars = std::make_shared<Bars>();
  for (const Ref<QuestionElement>& element : question.Elements()) {
    const std::string& name = element->Object().Name();
    if (!name.starts_with(BAR)) continue;
    const int bar = BarNumber(name);
    bars->sprites[bar] = ExtendUtil::GetComponentList<SpriteRenderer>(element->Object());
    // The ball's collider is the first child of its body's object; a stroke's never is.
    element->AddOnHitAction(EventTarget::CollisionAction(
        {element.Get(), [bars, bar](const Collision& contact) {
           const Ref<SceneObject> first = contact.OtherBodyObject().Child(0);
           if (!first || first->Name() != BALL || bars->touched[bar]) return;
           bars->Paint(bar, PINK);
           bars->touched[bar] = true;
         }}));
  }
  const Ref<SceneObject> floor = FindWithTag(FIELD_BOTTOM_TAG);
  question.Judge().RegisterOnGameClearDelegate(
      {&question, [floor] { ExtendUtil::SetColor(floor, PINK); }});
  question.RegisterResetDelegate({&question, [bars, floor] {
                                    for (int bar = 0; bar < BARS; ++bar) {
                                      bars->Paint(bar, Color::White());
                                    }
                                    ExtendUtil::SetColor(floor, Color::White());
                                    bars->touched = {};
                                  }});
}

constexpr Color RING_SHOWN = {0.521f, 0.09f, 0.294f, 1};
constexpr Color RING_PASSED = {0.521f, 0.09f, 0.294f, 0};

// A ring the ball passes fades out. A retry shows the rings again and stops the pin's motor, which
// nothing starts again.
void PassedRingsFadeOut(JudgeQuestion& question) {
  const Ref<QuestionElement> ball = question.Elements().front();
  ball->AddOnHitAction(EventTarget::TriggerAction({ball.Get(), [](Collider& other) {
                                                     if (other.HasTag(CLEAR_TARGET_TAG))
                                                       ExtendUtil::SetColor(other.Object(),
                                                                            RING_PASSED);
                                                   }}));
  const Objects rings = Goals()();
  const Ref<SceneObject> pin = FindByName("Pin");
  question.RegisterResetDelegate({&question, [rings, pin] {
                                    if (pin) {
                                      if (const auto hinge = pin->GetComponent<HingeJoint>()) {
                                        hinge->SetMotorSpeed(0);
                                      }
                                      pin->SetAngle(0);
                                      if (const auto body = pin->GetComponent<Body>())
                                        body->Sleep();
                                    }
                                    for (const Ref<SceneObject> ring : rings) {
                                      if (ring) ExtendUtil::SetColor(ring, RING_SHOWN);
                                    }
                                  }});
}

}  // namespace

void AddMarkedByTheBallQuestions(Registry& registry) {
  AddJudgeRows(
      registry,
      {
          {.question = 704, .elements = UntouchedBarsAndTheGoal(), .extras = {TouchedBarsTurnPink}},
          {.question = 729,
           .elements = {{.objects = Pick::Named(BALL),
                         .required = EVERY_GOAL,
                         .compare = {.mine = "", .target = CLEAR_TARGET_TAG}}},
           .extras = {PassedRingsFadeOut}},
      });
}
