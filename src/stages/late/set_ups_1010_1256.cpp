// Questions 1010 to 1256 whose rule is one row. Most add to the scene's judge one element that the
// question decides itself, each frame or at a contact of its own, so that the scene's conditions
// and the question's own must hold at the same time.
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "gimmicks/break_object.h"
#include "gimmicks/ice_block.h"
#include "gimmicks/tenpura_element.h"
#include "physics/physics_object.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

using enum CollisionType;
using jp::co::vesko::physics::PhysicsObject;

constexpr float TUMBLE_SECONDS = 0.3f;
constexpr Vec3 TUMBLED_TO = {2.17f, -0.81f, 0};
constexpr float TUMBLED_ANGLE = 310;
constexpr float SCENE_CLEARED_AFTER = 0.2f;  // seconds
constexpr float FRIED = 1;                   // the attribute of a thing fried through
constexpr float COATED_SHARE = 0.8f;         // of the batter, to be passed

// After the base start, so the header keeps its usual colour.
void WeightlessFromTheStart(JudgeQuestion&) {
  GravityManagerScript::Instance()->SetGravity(ZERO_GRAVITY);
}

ElementRow DecidedByTheQuestion(std::function<void(JudgeQuestion&, QuestionElement&)> rule) {
  return {.objects = StageRoot(), .rule = std::move(rule)};
}

// The strokes vanish, both bodies stop, the goal stands up and the target tumbles onto its place.
void TheTargetTumblesIntoPlace(JudgeQuestion& question) {
  PhysicsDrawManagerScript::Instance()->ClearDrewObjects();
  question.Judge().PreventGameClear();
  question.SetIsReceiveInput(false);
  const auto tween_of = [](const char* tag) {
    const Ref<Body> body = ExtendUtil::GetRigidbody(FindWithTag(tag));
    Rigidbody2DUtil::SetIsKinematic(body, true);
    return body->Object().AddComponent<AnimationNode>();
  };
  const Ref<AnimationNode> goal = tween_of(CLEAR_TARGET_TAG);
  const Ref<AnimationNode> target = tween_of(CHECK_TARGET_TAG);
  goal->AnimateRotation(0, TUMBLE_SECONDS);
  target->AnimateRotation(TUMBLED_ANGLE, TUMBLE_SECONDS);
  target->AnimatePosition(TUMBLED_TO, TUMBLE_SECONDS, {&question, [&question] {
                                                         question.SetIsReceiveInput(true);
                                                         question.Judge().GameClear();
                                                       }});
}

// Each element of the scene lets its body's spring go when it holds; a retry joins it again.
void SpringsLetGoWhenTheirElementsHold(JudgeQuestion& question) {
  for (const Ref<QuestionElement>& element : FindComponents<QuestionElement>()) {
    const Ref<Body> body = ExtendUtil::GetRigidbody(element->Object());
    if (!body) continue;
    const Ref<SpringJoint> spring = body->Object().GetComponent<SpringJoint>();
    element->AddOnClearAction({&question, [spring](SceneObject&) { spring->SetEnabled(false); }});
    question.RegisterResetDelegate({&question, [spring] { spring->SetEnabled(true); }});
  }
}

// Once every breakable thing has broken; nothing but a retry takes it back.
void EverythingBroken(JudgeQuestion&, QuestionElement& element) {
  const auto things = FindComponents<BreakObject>();
  element.AddOnUpdateDelegate({&element, [&element, things](int) {
                                 if (std::ranges::all_of(things, &BreakObject::IsBreak)) {
                                   element.SetClear(true);
                                 }
                               }});
}

// While every ice block has melted.
void EverythingMelted(JudgeQuestion&, QuestionElement& element) {
  const auto blocks = FindComponents<IceBlock>();
  element.AddOnUpdateDelegate({&element, [&element, blocks](int) {
                                 element.SetClear(std::ranges::all_of(blocks, &IceBlock::IsMelted));
                               }});
}

// While the first target to reach the goal has reached it alone. Another one's arrival takes it
// away, and only a later arrival at an empty goal gives it back.
void TheFirstToArrive(JudgeQuestion& question, QuestionElement& element) {
  struct Arrivals {
    int count = 0;
    int first = -1;  // the instance id of the one that holds it
  };
  const auto arrivals = std::make_shared<Arrivals>();
  FindWithTag(CLEAR_TARGET_TAG)
      ->GetComponent<EventTarget>()
      ->AddOnHitAction(
          EventTarget::TriggerAction({&element,
                                      [&element, arrivals](Collider& other) {
                                        if (!other.HasTag(CHECK_TARGET_TAG)) return;
                                        element.SetClear(arrivals->count++ == 0);
                                        if (element.IsClear()) {
                                          arrivals->first = other.Object().InstanceId();
                                        }
                                      }}),
          EventTarget::TriggerAction({&element, [arrivals](Collider& other) {
                                        if (other.Object().InstanceId() == arrivals->first &&
                                            arrivals->count > 0) {
                                          --arrivals->count;
                                          arrivals->first = 0;
                                        }
                                      }}));
  question.RegisterResetDelegate({&question, [arrivals] { arrivals->count = 0; }});
}

// A target must touch the left wall's marker and then the right one's; each wall lights up.
void LeftThenRight(JudgeQuestion& question, QuestionElement& element) {
  struct Walls {
    bool left = false;
    bool right = false;
  };
  const auto walls = std::make_shared<Walls>();
  const Ref<SceneObject> field_left = FindWithTag(FIELD_LEFT_TAG);
  const Ref<SceneObject> field_right = FindWithTag(FIELD_RIGHT_TAG);
  const auto on_entry = [&element](const char* marker, std::function<void()> then) {
    FindByName(marker)->GetComponent<EventTarget>()->AddOnHitAction(
        EventTarget::TriggerAction({&element, [then](Collider& other) {
                                      if (other.HasTag(CHECK_TARGET_TAG)) then();
                                    }}));
  };
  on_entry("LeftWall", [walls, field_left] {
    if (walls->right) return;
    walls->left = true;
    ExtendUtil::SetColor(field_left, CLEAR_MAGENTA);
  });
  on_entry("RightWall", [walls, field_right, &element] {
    if (!walls->left) return;
    walls->right = true;
    ExtendUtil::SetColor(field_right, CLEAR_MAGENTA);
    element.SetClear(true);
  });
  question.RegisterResetDelegate({&question, [walls, field_left, field_right] {
                                    ExtendUtil::SetColor(field_left, Color::White());
                                    ExtendUtil::SetColor(field_right, Color::White());
                                    *walls = {};
                                  }});
}

// The scene's objects are taken away a moment before the clear.
Routine SceneClearedAway(Ref<JudgeQuestion>) {
  co_await Seconds(SCENE_CLEARED_AFTER);
  FindByName("ObjectRoot")->SetActive(false);
}

// The area holds until a dot of a stroke enters it, and the dot turns magenta. Its own counting
// never applies: the area is no goal.
ElementRow NoStrokeInTheArea() {
  return {.objects = Pick::First(CHECK_AREA_TAG),
          .default_clear = true,
          .rule = [](JudgeQuestion&, QuestionElement& area) {
            area.AddOnHitAction(EventTarget::TriggerAction(
                {&area, [&area](Collider& other) {
                   const Ref<Body> body = ExtendUtil::GetRigidbody(other.Object());
                   if (!body || !body->Object().HasTag(DRAW_ROOT_TAG)) return;
                   area.SetClear(false);
                   ExtendUtil::SetColor(other.Object(), CLEAR_MAGENTA);
                 }}));
          }};
}

// The thing under the batter fried through, and more than four in five drops stuck to it.
void FriedAndCoated(JudgeQuestion&, QuestionElement& element) {
  const Ref<PhysicsObject> fried =
      FindWithTag(QUEST_ITEM_TAG)->GetComponentInParent<PhysicsObject>();
  const auto batter = FindComponents<TenpuraElement>();
  element.AddOnUpdateDelegate(
      {&element, [&element, fried, batter](int) {
         const auto stuck = std::ranges::count_if(batter, &TenpuraElement::IsAdhered);
         const bool coated =
             !batter.empty() &&
             static_cast<float>(stuck) / static_cast<float>(batter.size()) > COATED_SHARE;
         element.SetClear(fried->attribute >= FRIED && coated);
       }});
}

JudgeRow SceneJudge(int question) { return {.question = question, .judge = JudgeSource::Scene}; }

JudgeRow StrokesKeptOut(int question) {
  JudgeRow row = SceneJudge(question);
  row.elements = {NoStrokeInTheArea()};
  return row;
}

JudgeRow SceneClearedBeforeTheClear(int question) {
  JudgeRow row = SceneJudge(question);
  row.on_judge_clear = PlayBeforeClear([](JudgeQuestion& q) { return SceneClearedAway(q); });
  return row;
}

JudgeRow WallsInOrder(int question) {
  JudgeRow row = SceneJudge(question);
  row.elements = {DecidedByTheQuestion(LeftThenRight)};
  return row;
}

}  // namespace

void AddSetUps1010To1256(Registry& registry) {
  AddJudgeRows(
      registry,
      {
          {.question = 1015, .gravity = ZERO_GRAVITY, .judge = JudgeSource::Scene},
          {.question = 1026, .early = {WeightlessFromTheStart}, .judge = JudgeSource::Scene},
          {.question = 1030, .early = {WeightlessFromTheStart}, .judge = JudgeSource::Scene},
          {.question = 1040,
           .judge = JudgeSource::Scene,
           .on_judge_clear = TheTargetTumblesIntoPlace},
          {.question = 1047,
           .judge = JudgeSource::Scene,
           .extras = {SpringsLetGoWhenTheirElementsHold}},
          {.question = 1048,
           .judge = JudgeSource::Scene,
           .elements = {DecidedByTheQuestion(EverythingBroken)}},
          {.question = 1058,
           .judge = JudgeSource::Scene,
           .elements = {DecidedByTheQuestion(EverythingMelted)}},
          {.question = 1061,
           .judge = JudgeSource::Scene,
           .elements = {DecidedByTheQuestion(TheFirstToArrive)}},
          WallsInOrder(1082),
          WallsInOrder(1087),
          SceneClearedBeforeTheClear(1119),
          StrokesKeptOut(1137),
          SceneClearedBeforeTheClear(1140),
          StrokesKeptOut(1166),
          {.question = 1214, .judge = JudgeSource::Scene, .extras = {BouncyStrokes()}},
          {.question = 1256,
           .judge = JudgeSource::Scene,
           .elements = {DecidedByTheQuestion(FriedAndCoated)}},
      });
}
