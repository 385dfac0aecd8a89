// Sixteen numbered marks must each be touched by something of the target's kind (643), while a
// guard breaks the question if the target spins up too fast.
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "framework/extend_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

constexpr int MARKS = 16;
constexpr int FREE_MARKS = 2;         // "1" and "2" hold from the start
constexpr float SPIN_TO_OPEN = 50;    // degrees a second
constexpr float SPIN_TO_BREAK = 500;  // degrees a second, summed over a window
constexpr int WINDOW_FRAMES = 60;

std::vector<ElementRow> Marks() {
  std::vector<ElementRow> rows;
  for (int mark = 1; mark <= MARKS; ++mark) {
    rows.push_back({.objects = Pick::Named(std::to_string(mark)), .no_contacts = true});
  }
  return rows;
}

void MarksTouchedByTheTargetsKind(JudgeQuestion& question) {
  const std::string kind = FindWithTag(CHECK_TARGET_TAG)->Tag();
  for (int mark = 0; mark < MARKS; ++mark) {
    const Ref<QuestionElement> element = question.Elements()[mark];
    if (mark < FREE_MARKS) {
      element->SetClear(true);
      question.RegisterResetDelegate({element.Get(), [element] { element->SetClear(true); }});
    }
    element->AddOnHitAction(
        EventTarget::TriggerAction({element.Get(), [element, kind](Collider& other) {
                                      if (other.Object().Tag() == kind) element->SetClear(true);
                                    }}));
  }
}

void ShowGuard(bool shown) {
  const Ref<SceneObject> guard = FindWithTag(CHECK_AREA_TAG);
  for (const auto& sprite : ExtendUtil::GetComponentList<SpriteRenderer>(guard)) {
    sprite->SetEnabled(shown);
  }
  for (const auto& collider : ExtendUtil::GetComponentList<Collider>(guard)) {
    collider->SetEnabled(shown);
  }
}

struct Spin {
  float sum = 0;  // of the angular velocities in the open window
  int frames = 0;
};

// A spin faster than SPIN_TO_OPEN opens a window; if the spins summed in it reach SPIN_TO_BREAK
// before it closes, the guard breaks for the rest of the attempt.
void TheGuardWatchesTheSpin(JudgeQuestion& question) {
  const Ref<QuestionElement> guard = question.Elements().back();
  const Ref<Body> body = ExtendUtil::GetRigidbody(guard->Object());
  const auto spin = std::make_shared<Spin>();
  guard->AddOnUpdateDelegate({guard.Get(), [guard, body, spin](int) {
                                if (spin->sum > 0) {
                                  ++spin->frames;
                                  spin->sum += body->AngularVelocity();
                                  if (spin->sum >= SPIN_TO_BREAK) {
                                    guard->SetClear(false);
                                    ShowGuard(false);
                                  } else if (spin->sum <= 0 || spin->frames >= WINDOW_FRAMES) {
                                    spin->sum = 0;
                                  }
                                } else {
                                  spin->frames = 0;
                                }
                                const float now = body->AngularVelocity();
                                if (now > SPIN_TO_OPEN && spin->sum == 0) spin->sum = now;
                              }});
  question.RegisterResetDelegate({&question, [body, spin] {
                                    spin->sum = 0;
                                    body->SetAngularVelocity(0);
                                    ShowGuard(true);
                                  }});
}

}  // namespace

void AddSpinGuardQuestion(Registry& registry) {
  std::vector<ElementRow> elements = Marks();
  elements.push_back({.objects = Target(), .default_clear = true, .no_contacts = true});
  AddJudgeRows(
      registry,
      {{.question = 643,
        .elements = std::move(elements),
        .extras = {TextAt({0, 0.26f, 0}), MarksTouchedByTheTargetsKind, TheGuardWatchesTheSpin}}});
}
