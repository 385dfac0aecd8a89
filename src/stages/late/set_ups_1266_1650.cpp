// Questions 1266 to 1650 whose rule is one row: a judge's set-up and elements, with the extras,
// effects and retry steps around them. The scene does the rest.
#include <map>

#include "engine/graphics/renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "gimmicks/capsule_show.h"
#include "gimmicks/emitters.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

using enum CollisionType;

constexpr float PULL_SECONDS = 0.3f;
constexpr float CARRY_SECONDS = 1;
constexpr int COVERED = 550;              // stamps, which are not yet enough
constexpr float ANCHORS_APART = 5.8f;     // farther than this clears
constexpr Vec3 LIFTED_TO = {0, 4.5f, 0};  // local

// The defaults serve the rows in which one touch of a goal is enough and leaving it takes the
// touch back. 1274 passes false and EVERY_GOAL instead, so that its touches add up one after
// another.
ElementRow OnTheBall(CollisionType event = TRIGGER_ENTER, bool undo_on_exit = true,
                     int required = 1) {
  return {.objects = Pick::Named("Ball"),
          .event = event,
          .undo_on_exit = undo_on_exit,
          .required = required,
          .compare = {.mine = "", .target = CLEAR_TARGET_TAG}};
}

// Every goal the ball touches disappears, until a retry.
void TouchedGoalsDisappear(JudgeQuestion& question) {
  // The hit action and the reset handler both hold this list through the shared pointer, so it
  // outlives this function and both work on the same entries.
  const auto hidden = std::make_shared<std::vector<Ref<SpriteRenderer>>>();
  // The row must supply at least one element, because front() on an empty list is undefined. 1274
  // gives exactly one, the ball's.
  question.Elements().front()->AddOnHitAction(EventTarget::TriggerAction(
      {&question, [hidden](Collider& other) {
         if (!other.HasTag(CLEAR_TARGET_TAG)) return;
         const auto sprite = other.Object().GetComponent<SpriteRenderer>();
         if (!sprite) return;
         // Only the sprite is switched off here, and the collider is left as it was. A goal
         // touched twice is therefore listed twice, which does no harm, since enabling an enabled
         // sprite changes nothing.
         sprite->SetEnabled(false);
         hidden->push_back(sprite);
       }}));
  question.RegisterResetDelegate({&question, [hidden] {
                                    for (const auto& sprite : *hidden) {
                                      if (sprite) sprite->SetEnabled(true);
                                    }
                                  }});
}

// The object that met the goal is pulled into it, with the input locked; the element holds, and
// the judge clears, only when it has arrived.
void PulledIntoTheGoal(const Touch& touch) {
  touch.question.SetIsReceiveInput(false);
  // The touch has already met the element's condition, so the clear has to be held back here.
  // SetClear(true) in the callback below supplies it once the pull is over.
  touch.element.PreventClearJudge();
  // With its collider off, the object cannot set off further touches on its way in.
  if (const auto collider = touch.other.GetComponent<Collider>()) collider->SetEnabled(false);
  const Ref<Body> body = ExtendUtil::GetRigidbody(touch.other);
  // A kinematic body is not moved by gravity or forces, which would otherwise work against the
  // animation. The touching object must have a body, as it is used without a check.
  Rigidbody2DUtil::SetIsKinematic(body, true);
  const Ref<AnimationNode> pull = body->Object().AddComponent<AnimationNode>();
  // The goal's position is read once, at the touch, so a goal that moves during the pull is not
  // followed. The callback keeps pointers to the question and the element rather than the touch,
  // which is passed by reference and need not outlive this call.
  pull->AnimatePosition(touch.it.Position(), PULL_SECONDS,
                        {&touch.element, [question = &touch.question, element = &touch.element] {
                           question->SetIsReceiveInput(true);
                           element->SetClear(true);
                         }});
}

JudgeRow PullIntoTheGoal(int question) {
  return {.question = question,
          .judge = JudgeSource::Scene,
          .sensor = Sensor{.on_clear = PulledIntoTheGoal}};
}

// At the clear the target is carried to "onclear_start", turning upside down, and then to
// "onclear_end"; the strokes go.
Extra CarriedAwayAtTheClear() {
  // The body and both markers are looked up when the extra runs, not at the clear. The clear
  // handler then builds a PlayBeforeClear step and runs it on the question at once, which is what
  // the trailing (question) does.
  return [](JudgeQuestion& question) {
    const Ref<Body> body = ExtendUtil::GetRigidbody(FindWithTag(CHECK_TARGET_TAG));
    const Ref<SceneObject> start = question.Object().FindChild("onclear_start");
    const Ref<SceneObject> end = question.Object().FindChild("onclear_end");
    question.Judge().RegisterOnGameClearDelegate(
        {&question, [&question, body, start, end] {
           PlayBeforeClear([body, start, end](JudgeQuestion&) {
             return UntilCalledBack([body, start, end](Action<> done) {
               PhysicsDrawManagerScript::Instance()->ClearDrewObjects();
               Rigidbody2DUtil::SetIsKinematic(body, true);
               const Ref<AnimationNode> carry = body->Object().AddComponent<AnimationNode>();
               // The first move and the half turn run side by side for the same CARRY_SECONDS.
               // Only the turn has a callback, and that callback starts the second move, so the
               // two durations should stay equal.
               carry->AnimatePosition(start->Position(), CARRY_SECONDS);
               carry->AnimateRotation(180, CARRY_SECONDS, {carry.Get(), [carry, end, done] {
                                                             // The wait ends through done, which is handed to
                                                             // this last move alone. The whole carry thus takes 1
                                                             // + 1 = 2 seconds. Passing done to an earlier
                                                             // animation would end the wait halfway.
                                                             carry->AnimatePosition(end->Position(),
                                                                                    CARRY_SECONDS,
                                                                                    done);
                                                           }});
             });
           })(question);
         }});
  };
}

// The first frame after a retry holds the target still; two retries before it hold it once.
Extra HeldAfterARetry() {
  // The reset handler only raises a flag, and the frame callback does the work and lowers it
  // again. The flag is shared because the two callbacks are separate objects.
  return [](JudgeQuestion& question) {
    const auto pending = std::make_shared<bool>(false);
    question.RegisterResetDelegate({&question, [pending] { *pending = true; }});
    EveryFrame([pending](JudgeQuestion&) {
      if (!*pending) return;
      *pending = false;
      // The target is looked up by its tag each time, so the hold applies to whichever object
      // bears the tag in that frame.
      Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(FindWithTag(CHECK_TARGET_TAG)),
                                      true);
    })(question);
  };
}

// Set up once, in the first frame after every component's own first frame: each item's element
// whitens the ball that meets it, and a retry paints every ball magenta.
Extra BallsWhitenedByTheItems() {
  // The flag sits behind a shared pointer so that copies of this callable agree on whether the
  // set-up has been done. Without it, another action and reset handler would be added in every
  // frame.
  return EveryFrame([done = std::make_shared<bool>(false)](JudgeQuestion& question) {
    if (*done) return;
    *done = true;
    // This list is fixed here, and the reset handler repaints exactly these balls, whether or not
    // an item has whitened them.
    const Objects balls = FindAllWithTag(CHECK_TARGET_TAG);
    for (const Ref<SceneObject> item : FindAllWithTag(QUEST_ITEM_TAG)) {
      // Each object with the item tag must carry a QuestionElement, since the result is used
      // without a check.
      item->GetComponent<QuestionElement>()->AddOnClearAction(
          {&question, [](SceneObject& ball) { ExtendUtil::SetColor(ball, Color::White()); }});
    }
    question.RegisterResetDelegate({&question, [balls] {
                                      for (const Ref<SceneObject> ball : balls) {
                                        ExtendUtil::SetColor(ball, CLEAR_MAGENTA);
                                      }
                                    }});
  });
}

Extra ClearsWhenPaintedOver() {
  return [](JudgeQuestion& question) {
    const Ref<Brush> brush = question.Object().GetComponentInChildren<Brush>();
    EveryFrame([brush](JudgeQuestion& q) {
      // The comparison is strict: a count of 550 does not clear and 551 does.
      if (brush->Count() > COVERED) q.GameClear();
    })(question);
  };
}

void TheItemGoesOut(JudgeQuestion&) {
  const Ref<SceneObject> item = FindWithTag(QUEST_ITEM_TAG);
  item->GetComponent<ParticleSystem>()->Stop();
  item->SetActive(false);
}

// Only a body on the tagged object itself is collected, not one on its children. Tagged objects
// without a body are skipped, so the list may be empty, and the retry handlers built on it then do
// nothing.
std::vector<Ref<Body>> QuestionRootBodies() {
  std::vector<Ref<Body>> bodies;
  for (const Ref<SceneObject> root : FindAllWithTag(QUEST_ROOT_TAG)) {
    if (const Ref<Body> body = root->GetComponent<Body>()) bodies.push_back(body);
  }
  return bodies;
}

// A retry leaves every question body kinematic; only the flag changes.
Extra FrozenAfterARetry() {
  return [](JudgeQuestion& question) {
    // The list is made while the handler is being registered, so a body added later is not frozen.
    // The check inside the loop passes over bodies that have gone since.
    question.RegisterResetDelegate({&question, [bodies = QuestionRootBodies()] {
                                      for (const Ref<Body>& body : bodies) {
                                        if (body) body->SetKinematic(true);
                                      }
                                    }});
  };
}

// A retry gives every question body the kind it had at the first frame.
Extra KindsRestoredAtARetry() {
  return [](JudgeQuestion& question) {
    std::vector<std::pair<Ref<Body>, bool>> kinds;
    // The kinds are read now, before play can change them. A body that starts dynamic and is made
    // kinematic during play is stored as false, and so becomes dynamic again at the retry.
    for (const Ref<Body>& body : QuestionRootBodies())
      kinds.emplace_back(body, body->IsKinematic());
    question.RegisterResetDelegate({&question, [kinds] {
                                      for (const auto& [body, kinematic] : kinds) {
                                        if (body) body->SetKinematic(kinematic);
                                      }
                                    }});
  };
}

// With exactly two items, pulling them farther apart than ANCHORS_APART lights the sparks and
// clears.
Extra AnchorsPulledApart() {
  return [](JudgeQuestion& question) {
    const Objects anchors = FindAllWithTag(QUEST_ITEM_TAG);
    // The count is checked once, at set-up. With any other number no frame callback is added, so
    // this rule never clears the question, and the indexes 0 and 1 below are valid whenever they
    // are used.
    if (anchors.size() != 2) return;
    EveryFrame([anchors](JudgeQuestion& q) {
      // Exactly ANCHORS_APART is not enough. Anchors at x = -2 and x = 2 are 4 apart and nothing
      // happens, while at x = -3 and x = 3 they are 6 apart and the question clears.
      if ((anchors[0]->Position() - anchors[1]->Position()).Length() <= ANCHORS_APART) return;
      const auto sparks = FindWithTag(RIGHT_CHECK_TARGET_TAG)->GetComponent<ParticleSystem>();
      // This runs in each frame in which the anchors are far enough apart, so the check keeps
      // sparks that are already emitting from being started again.
      if (!sparks->IsEmitting()) sparks->Play();
      q.Judge().GameClear();
    })(question);
  };
}

// At the clear the question's body loses its physics for good and rises into place.
Extra LiftedAtTheClear() {
  return [](JudgeQuestion& question) {
    // The controller is taken from the question's own object, although the object it animates is
    // the one tagged QUEST_ROOT_TAG, found only at the clear.
    const Ref<CustomAnimationController> lift =
        question.Object().GetComponent<CustomAnimationController>();
    question.Judge().RegisterOnGameClearDelegate(
        {&question, [&question, lift] {
           PlayBeforeClear([lift](JudgeQuestion&) {
             return UntilCalledBack([lift](Action<> done) {
               const Ref<SceneObject> scene_body = FindWithTag(QUEST_ROOT_TAG);
               // The body goes before the animation is requested, so that physics does not move
               // the object while it rises. An object without a body is simply animated.
               if (const Ref<Body> body = scene_body->GetComponent<Body>()) body->Destroy();
               lift->RequestTransformAnimation(
                   scene_body, {.targetPosition = LIFTED_TO, .targetRotation = 0.0f}, done);
             });
           })(question);
         }});
  };
}

}  // namespace

// The table is built before any of these scenes is searched. Helpers written with parentheses,
// such as HeldAfterARetry(), run here and return the function that later receives the question,
// while TouchedGoalsDisappear and TheItemGoesOut take the question themselves and are passed by
// name. Scene lookups belong inside the function that receives the question.
void AddLateSetUpQuestions1266To1650(Registry& registry) {
  AddJudgeRows(
      registry,
      {
          {.question = 1266, .elements = {OnTheBall()}},
          {.question = 1267, .elements = {OnTheBall()}},
          {.question = 1268,
           .elements = {{.objects = Pick::Named("KeepArea"),
                         .undo_on_exit = true,
                         .compare = {.mine = "", .target_tag_of = "BallCenter"}}},
           .count_down = COUNT_DOWN},
          {.question = 1271,
           .early = {StandStill(QUEST_ITEM_TAG)},
           .elements = {{.objects = Pick::Named("KeepArea"),
                         .event = TRIGGER_EXIT,
                         .undo_on_exit = true,
                         .compare = {.mine = ""}}},
           .count_down = COUNT_DOWN},
          {.question = 1274,
           .elements = {OnTheBall(TRIGGER_ENTER, false, EVERY_GOAL)},
           .extras = {TouchedGoalsDisappear}},
          {.question = 1279,
           .elements = {OnTheBall()},
           .on_judge_clear = PaintEach(Pick::First(FIELD_LEFT_TAG), CLEAR_MAGENTA)},
          {.question = 1281,
           .elements = {{.objects = Pick::Named("KeepArea"),
                         .event = TRIGGER_EXIT,
                         .undo_on_exit = true,
                         .required = EVERY_TARGET}},
           .count_down = COUNT_DOWN},
          PullIntoTheGoal(1328),
          {.question = 1436, .judge = JudgeSource::Scene, .extras = {CarriedAwayAtTheClear()}},
          {.question = 1538, .judge = JudgeSource::Scene, .extras = {HeldAfterARetry()}},
          PullIntoTheGoal(1550),
          {.question = 1553, .judge = JudgeSource::Scene, .extras = {BallsWhitenedByTheItems()}},
          {.question = 1623, .judge = JudgeSource::Scene, .extras = {ClearsWhenPaintedOver()}},
          {.question = 1629, .judge = JudgeSource::Scene, .on_judge_clear = TheItemGoesOut},
          {.question = 1643, .judge = JudgeSource::Scene, .extras = {FrozenAfterARetry()}},
          {.question = 1647, .judge = JudgeSource::Scene, .extras = {AnchorsPulledApart()}},
          {.question = 1649, .judge = JudgeSource::Scene, .extras = {KindsRestoredAtARetry()}},
          {.question = 1650, .judge = JudgeSource::Scene, .extras = {LiftedAtTheClear()}},
      });
}
