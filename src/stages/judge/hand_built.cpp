// Questions whose elements are built one by one: several goals, pairs that must meet, things that
// must not be touched, things that vanish when struck.
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "framework/extend_util.h"
#include "gimmicks/anchored_joint_line_renderer.h"
#include "gimmicks/forces.h"
#include "puzzle/vocabulary.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

using enum CollisionType;

constexpr Color RED = {1, 0, 0, 1};

// Two named pairs that must overlap at the same time: name + 0 with name + 1, name + 2 with + 3.
std::vector<ElementRow> TwoPairs(const std::string& name) {
  return {NamedPair(name, 0), NamedPair(name, 2)};
}

// Every goal must be entered once; each one's sprite goes when it is.
ElementRow GoalsThatVanish() {
  return {.objects = Goals(), .on_clear = HideItsSprite, .on_reset = ShowItsSprite};
}

void HideIt(const Touch& touch) { ShowSpriteAndCollider(touch.it, false); }
void ShowIt(JudgeQuestion&, SceneObject& it) { ShowSpriteAndCollider(it, true); }

Ref<BalloonObject> BalloonOf(SceneObject& object) {
  const auto own = object.GetComponent<BalloonObject>();
  return own ? own : object.GetComponentInParent<BalloonObject>();
}

// A balloon that reaches its target lets go of its string and vanishes.
void LetBalloonGo(const Touch& touch) {
  if (const auto rope = touch.it.GetComponent<AnchoredJointLineRenderer>()) rope->Cut();
  if (const auto balloon = BalloonOf(touch.it)) balloon->SetEnabled(false);
  ShowSpriteAndCollider(touch.it, false);
}

void BringBalloonBack(JudgeQuestion& question, SceneObject& it) {
  if (const auto balloon = BalloonOf(it)) balloon->SetEnabled(true);
  ShowIt(question, it);
}

// Once the question is cleared, both parts drop their first sprite and every collider.
void TakePartsAway(JudgeQuestion&) {
  for (const char* name : {"parts_jelly_klombit", "parts_magatta_klombit"}) {
    const Ref<SceneObject> part = FindByName(name);
    const auto sprites = ExtendUtil::GetComponentList<SpriteRenderer>(part);
    if (!sprites.empty()) sprites.front()->SetEnabled(false);
    for (const auto& collider : ExtendUtil::GetComponentList<Collider>(part)) {
      collider->SetEnabled(false);
    }
  }
}

// The spring that holds the item pulls it in while it rests against the target.
void SpringShortensOnContact(JudgeQuestion&) {
  const Ref<SceneObject> item = FindWithTag(QUEST_ITEM_TAG);
  const Ref<SpringJoint> joint =
      ExtendUtil::GetRigidbody(item)->Object().GetComponent<SpringJoint>();
  const auto length_on = [joint](float distance) {
    return EventTarget::CollisionAction([joint, distance](const Collision& collision) {
      if (collision.OtherBodyObject().HasTag(CHECK_TARGET_TAG)) joint->SetDistance(distance);
    });
  };
  item->AddComponent<EventTarget>()->AddOnHitAction(length_on(1), length_on(2));
}

void PaintFloor(JudgeQuestion& question) {
  ExtendUtil::SetColor(FindWithTag(FIELD_BOTTOM_TAG), question.m_Color);
}

}  // namespace

void AddHandBuiltQuestions(Registry& registry) {
  const Extra rope_on_target = RopeOn(Target());
  const Extra ropes_on_sprung_targets = RopeOn(OnSpringParents(Targets()));
  const Extra held_targets = StandStill(CHECK_TARGET_TAG);
  const Extra held_items = StandStill(QUEST_ITEM_TAG);

  AddJudgeRows(
      registry,
      {
          {.question = 258, .elements = TwoPairs("collider"), .count_down = COUNT_DOWN},
          {.question = 263, .elements = {GoalsThatVanish()}, .extras = {rope_on_target}},
          {.question = 269,
           .elements = {{.objects = Goal(), .undo_on_exit = true, .required = 10}}},
          // Strike every item, and leave the target (held still until then) alone.
          {.question = 270,
           .elements = {{.objects = Items(),
                         .event = COLLISION_ENTER,
                         .compare = {.mine = QUEST_ITEM_TAG, .target = UNTAGGED_TAG},
                         .delayed_enter = true,
                         .on_clear = HideIt,
                         .on_reset = ShowIt},
                        {.objects = Target(),
                         .event = COLLISION_EXIT,
                         .compare = {.mine = CHECK_TARGET_TAG, .target = UNTAGGED_TAG},
                         .default_clear = true}},
           .extras = {PaintEach(Items(), HELD_YELLOW), StandStill(CHECK_TARGET_TAG, RED)}},
          {.question = 273, .elements = {GoalsThatVanish()}, .extras = {rope_on_target}},
          {.question = 277,
           .elements = {{.objects = Goal(), .event = TRIGGER_EXIT, .undo_on_exit = true}},
           .count_down = COUNT_DOWN},
          {.question = 283,
           .elements = {{.objects = Targets(),
                         .event = COLLISION_ENTER,
                         .compare = {.mine = CHECK_TARGET_TAG, .target = FIELD_BOTTOM_TAG},
                         .on_clear = PaintIt}},
           .extras = {held_targets, ropes_on_sprung_targets}},
          {.question = 285,
           .elements = {{.objects = Goal() + Target(),
                         .event = COLLISION_ENTER,
                         .compare = {.mine = "", .target = FIELD_BOTTOM_TAG}}},
           .extras = {RopeOn(Goal())}},
          {.question = 286, .elements = {{.objects = Goals(), .undo_on_exit = true}}},
          {.question = 297,
           .elements = {{.objects = Goal(), .undo_on_exit = true, .required = EVERY_TARGET}},
           .count_down = COUNT_DOWN,
           .extras = {held_targets, ropes_on_sprung_targets}},
          // The side walls let things through.
          {.question = 301,
           .elements = {{.objects = Targets(),
                         .event = COLLISION_ENTER,
                         .compare = {.mine = CHECK_TARGET_TAG, .target = QUEST_ITEM_TAG},
                         .on_clear = PaintIt}},
           .extras = {held_targets, ropes_on_sprung_targets,
                      CollidersOffWhilePlayed(Pick::First(FIELD_LEFT_TAG) +
                                              Pick::First(FIELD_RIGHT_TAG))}},
          // Every item out of the goals, and a target in.
          {.question = 308,
           .elements = {{.objects = Items(),
                         .undo_on_exit = true,
                         .compare = {.mine = QUEST_ITEM_TAG, .target = CLEAR_TARGET_TAG},
                         .default_clear = true},
                        {.objects = Goal(), .undo_on_exit = true}},
           .count_down = COUNT_DOWN,
           .extras = {held_items, rope_on_target, RopeOn(OnSpringParents(Items()))}},
          {.question = 310,
           .elements = {{.objects = Goals(), .undo_on_exit = true}},
           .extras = {held_items}},
          {.question = 311,
           .elements = {{.objects = Goal(), .undo_on_exit = true, .required = EVERY_TARGET}},
           .extras = {held_targets, ropes_on_sprung_targets}},
          {.question = 312,
           .gravity = ZERO_GRAVITY,
           .elements = {{.objects = Goal(), .undo_on_exit = true, .required = 5, .at_least = true}},
           .count_down = COUNT_DOWN,
           .extras = {MadeDynamic(Targets().Parents()), RopeOn(Pick::Named("parts_bow"))}},
          {.question = 314,
           .elements = TwoPairs("collider"),
           .count_down = COUNT_DOWN,
           .extras = {MadeDynamic(Pick::Named("parts_magatta_klombit"))},
           .on_judge_clear = TakePartsAway},
          {.question = 315,
           .elements = {{.objects = Goal(),
                         .event = TRIGGER_EXIT,
                         .undo_on_exit = true,
                         .required = EVERY_TARGET}},
           .count_down = COUNT_DOWN},
          {.question = 322,
           .elements = {{.objects = Targets(),
                         .undo_on_exit = true,
                         .compare = {.mine = CHECK_TARGET_TAG, .target = CLEAR_TARGET_TAG},
                         .on_clear = PaintIt,
                         .on_question_reset = WhitenIt}},
           .extras = {RopeOn(OnJointedBodies(Targets()))}},
          {.question = 324, .elements = {GoalsThatVanish()}},
          {.question = 331,
           .elements = {{.objects = Goal(), .undo_on_exit = true}},
           .count_down = COUNT_DOWN,
           .extras = {held_items, RopeOn(Target(), {.width = 0.03f})}},
          {.question = 334, .elements = {GoalsThatVanish()}},
          {.question = 337,
           .elements = TwoPairs("Collider"),
           .count_down = COUNT_DOWN,
           .extras = {RopeOn(Item()), SpringShortensOnContact}},
          // Every balloon to a target; the floor is gone.
          {.question = 340,
           .elements = {{.objects = Targets(),
                         .event = COLLISION_ENTER,
                         .compare = {.mine = CHECK_TARGET_TAG, .target = CLEAR_TARGET_TAG},
                         .on_clear = LetBalloonGo,
                         .on_question_reset = BringBalloonBack}},
           .count_down = COUNT_DOWN,
           .extras = {InactiveWhilePlayed(Pick::First(FIELD_BOTTOM_TAG)), RopeOn(Items()),
                      RopeOn(Targets())}},
          {.question = 346,
           .elements = {{.objects = Targets(),
                         .event = COLLISION_ENTER,
                         .compare = {.mine = CHECK_TARGET_TAG, .target = FIELD_BOTTOM_TAG}}},
           .extras = {RopeOn(Items())},
           .on_judge_clear = PaintFloor},
          {.question = 357,
           .elements = {{.objects = Target(),
                         .undo_on_exit = true,
                         .compare = {.mine = CHECK_TARGET_TAG, .target = FIELD_BOTTOM_TAG}}},
           .count_down = COUNT_DOWN},
      });
}
