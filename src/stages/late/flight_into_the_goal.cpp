// When a target enters the goal, a copy of a character's figure leaves its body and flies into the
// goal (1004, 1009); the character lights up and the question clears as the flight ends. A retry
// hangs the figure on its body again, which moves freely then.
#include <optional>

#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/scene/template.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

struct Flight {
  int question;
  const char* character;       // whose sprite lights up
  const char* figure;          // the child of a body that flies off
  float seconds;               // to the goal
  std::optional<float> angle;  // at the end of the flight; the goal's when none
  float turn_seconds;
};

constexpr Flight FLIGHTS[] = {
    {.question = 1004,
     .character = "parts_orvane_tolvaSprenk",
     .figure = "TolvaAnimTrans",
     .seconds = 0.3f,
     .turn_seconds = 0.1f},
    {.question = 1009,
     .character = "parts_orvane_murloKestin",
     .figure = "AnimTrans",
     .seconds = 0.5f,
     .angle = 124,
     .turn_seconds = 0.3f},
};

// Switches off every collider on and below the object.
void DisableColliders(SceneObject& object) {
  for (const Ref<Collider>& collider :
       object.GetComponentsInChildren<Collider>(Include::Inactive)) {
    collider->SetEnabled(false);
  }
}

// The figure's copy flies off at the contact that makes the goal hold.
Extra FlightAtTheGoal(const Flight& flight) {
  return [flight](JudgeQuestion& question) {
    const Ref<SceneObject> goal = FindWithTag(CLEAR_TARGET_TAG);
    const Ref<SpriteRenderer> character =
        FindByName(flight.character)->GetComponent<SpriteRenderer>();
    const Ref<SceneObject> figure = FindByName(flight.figure);
    const Ref<Body> carrier = figure->Parent()->GetComponent<Body>();
    const auto copy = std::make_shared<Ref<SceneObject>>();
    question.Elements().front()->AddOnClearAction(
        {&question, [&question, flight, goal, character, figure, carrier, copy](SceneObject&) {
           const Vec3 from = figure->Position();
           const float angle = figure->Parent()->Angle();
           *copy = Instantiate(*figure);
           figure->SetActive(false);
           Rigidbody2DUtil::SetIsKinematic(carrier, true);
           (*copy)->SetParent(question.Object());
           DisableColliders(**copy);
           (*copy)->SetPosition(from);
           (*copy)->SetAngle(angle);
           const Ref<AnimationNode> node = (*copy)->GetComponent<AnimationNode>();
           node->AnimatePosition(goal->Position(), flight.seconds,
                                 {&question, [&question, character] {
                                    character->SetColor(CLEAR_MAGENTA);
                                    question.SetIsReceiveInput(true);
                                    question.GameClear();
                                  }});
           node->AnimateRotation(flight.angle.value_or(goal->Angle()), flight.turn_seconds);
         }});
    question.RegisterResetDelegate({&question, [character, figure, carrier, copy] {
                                      character->SetColor(Color::White());
                                      if (figure) {
                                        figure->SetActive(true);
                                        Rigidbody2DUtil::SetIsKinematic(carrier, false);
                                      }
                                      if (*copy) (*copy)->Destroy();
                                    }});
  };
}

// The judge's clear waits for the flight's end.
void LockedUntilTheFlightEnds(JudgeQuestion& question) {
  question.SetIsReceiveInput(false);
  question.Judge().PreventGameClear();
}

}  // namespace

void AddFlightIntoTheGoalQuestions(Registry& registry) {
  std::vector<JudgeRow> rows;
  for (const Flight& flight : FLIGHTS) {
    rows.push_back(
        {.question = flight.question,
         .elements = {{.objects = Goal(), .undo_on_exit = true, .compare = {.mine = ""}}},
         .extras = {FlightAtTheGoal(flight)},
         .on_judge_clear = LockedUntilTheFlightEnds});
  }
  AddJudgeRows(registry, std::move(rows));
}
