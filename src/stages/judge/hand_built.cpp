// Questions whose elements are built one by one: several goals, pairs that must meet, things that
// must not be touched, things that vanish when struck.
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "gimmicks/anchored_joint_line_renderer.h"
#include "gimmicks/forces.h"
#include "puzzle/rigidbody_2d_util.h"
#include "puzzle/vocabulary.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

using enum CollisionType;

// Builds rows for the judge questions and hands them to AddJudgeRows in a single call. Small
// helpers return an ElementRow for shapes that several questions share, while rules such as
// ContentCounter attach their own enter and exit actions to a QuestionElement. Other helpers run
// as extras or as on_judge_clear hooks. The scene lookups written in these helpers run when the
// hooks are called, not while the table is filled. Where a rule keeps state, its handlers share it
// through a shared_ptr, and a reset delegate brings flag, count and element back in step for a
// retry.
constexpr Color RED = {1, 0, 0, 1};
constexpr Color BLACK = {0, 0, 0, 1};

// Two named pairs that must overlap at the same time: name + 0 with name + 1, name + 2 with + 3.
std::vector<ElementRow> TwoPairs(const std::string& name) {
  return {NamedPair(name, 0), NamedPair(name, 2)};
}

// The item must reach the goal on the right, which paints the right wall.
ElementRow ItemOver(TouchAction on_clear = {}) {
  // The wall is painted only if the caller passes an on_clear action: question 424 passes none and
  // keeps the crossing without the paint, while 421 to 423 pass one that calls PaintFirst. The
  // action is taken by value and moved into the row.
  return {.objects = Pick::First("right_clear_target"),
          .compare = {.mine = "right_clear_target", .target = QUEST_ITEM_TAG},
          .on_clear = std::move(on_clear)};
}

// Each target that reaches a goal takes the clear colour.
ElementRow TargetsInGoalPainted() {
  // The elements sit on the targets and not on the goal, so each target is judged by itself and
  // PaintIt colours the one that arrived. Neither undo_on_exit nor a reset hook is set here;
  // question 322 needs both and therefore spells out its own row.
  return {.objects = Targets(),
          .compare = {.mine = CHECK_TARGET_TAG, .target = CLEAR_TARGET_TAG},
          .on_clear = PaintIt};
}

// The first goal waits for the first target, comparing its own tag.
ElementRow GoalMeetsItsTarget() {
  // The row sets no event, so it keeps the default one. Question 546 takes this row and changes
  // just the event, so an edit here reaches 541, 546, 551 and 556 together.
  return {.objects = Goal(), .undo_on_exit = true, .compare = {.mine = ""}};
}

// name + first waits for whatever carries the tag of name + (first + 1).
ElementRow TagPair(const std::string& name, int first) {
  // With name "Collider_" and first 2, the element sits on "Collider_2" and waits for the tag that
  // "Collider_3" carries. What counts is the tag and not the object, so another object with the
  // same tag answers as well.
  return {.objects = Pick::Named(Numbered(name, first)),
          .undo_on_exit = true,
          .compare = {.mine = "", .target_tag_of = Numbered(name, first + 1)}};
}

// "Collider_" + second waits for the tag of "Collider_" + (second - 1).
ElementRow TagPairBackwards(int second) {
  // The element sits on the higher number of the pair: with second 3 it is "Collider_3" that waits
  // for the tag of "Collider_2". TagPair(name, 2) would put the element on "Collider_2" instead,
  // so the two helpers are not interchangeable.
  return {.objects = Pick::Named(Numbered("Collider_", second)),
          .undo_on_exit = true,
          .compare = {.mine = "", .target_tag_of = Numbered("Collider_", second - 1)}};
}

// Every goal must be entered once; each one's sprite goes when it is.
ElementRow GoalsThatVanish() {
  // The hooks here deal with the sprite alone. Use GoalsThatGo where the collider has to go too,
  // so that nothing can touch a goal that has already been taken.
  return {.objects = Goals(), .on_clear = HideItsSprite, .on_reset = ShowItsSprite};
}

// An on_clear hook receives a Touch, while a reset hook receives the question and the object. That
// is why hiding and showing are two functions, though they differ just in the flag they pass on.
void HideIt(const Touch& touch) { ShowSpriteAndCollider(touch.it, false); }
void ShowIt(JudgeQuestion&, SceneObject& it) { ShowSpriteAndCollider(it, true); }

// Every goal must be entered once; each one goes, sprite and collider, when it is.
ElementRow GoalsThatGo() {
  // Both hooks must stay a pair: HideIt switches the collider off, and an object without its
  // collider could not be entered in the next try unless ShowIt switched it on again.
  return {.objects = Goals(), .on_clear = HideIt, .on_question_reset = ShowIt};
}

// The element holds while its object rests against the left wall (and its angle allows).
void HoldsWhileAgainstTheLeftWall(JudgeQuestion& question, QuestionElement& element) {
  // The flag outlives this function, since the enter, exit, update and reset handlers all use it
  // later. Each holds a copy of the shared_ptr, so they see one bool; a plain local captured by
  // reference would be gone by the first collision.
  const auto touching = std::make_shared<bool>(false);
  // Builds the enter action with on = true and the exit action with on = false. Both look at the
  // other side's body object, so touching or leaving something other than the left wall does not
  // change the flag.
  const auto set = [&element, touching](bool on) {
    return EventTarget::CollisionAction({&element, [touching, on](const Collision& c) {
                                           if (c.OtherBodyObject().HasTag(FIELD_LEFT_TAG)) {
                                             *touching = on;
                                           }
                                         }});
  };
  element.AddOnHitAction(set(true), set(false));
  // SetClear is given the flag at each update and not just once per collision. The angle may
  // change while the object leans on the wall, as in question 571 with RotationLimit{0, 5}, so one
  // report at the moment of contact would not be enough.
  element.AddOnUpdateDelegate(
      {&element, [&element, touching](int) { element.SetClear(*touching); }});
  // Without this, a try that ended with the object at the wall could leave the flag true, and the
  // next update would report a hold that belongs to the old try.
  question.RegisterResetDelegate({&element, [touching] { *touching = false; }});
}

Ref<BalloonObject> BalloonOf(SceneObject& object) {
  // The object's own component wins, and the search among its parents is the fallback for a
  // collider placed below the balloon. The result can be null when neither place has one, which is
  // why LetBalloonGo and BringBalloonBack test it before use.
  const auto own = object.GetComponent<BalloonObject>();
  return own ? own : object.GetComponentInParent<BalloonObject>();
}

// A balloon that reaches its target lets go of its string and vanishes.
void LetBalloonGo(const Touch& touch) {
  // The line renderer and the balloon are both optional, and a missing one is skipped. Hiding the
  // object comes last and happens in any case, so a target without a balloon still disappears when
  // it arrives.
  if (const auto rope = touch.it.GetComponent<AnchoredJointLineRenderer>()) rope->Cut();
  if (const auto balloon = BalloonOf(touch.it)) balloon->SetEnabled(false);
  ShowSpriteAndCollider(touch.it, false);
}

void BringBalloonBack(JudgeQuestion& question, SceneObject& it) {
  // The balloon component may sit on a parent, where ShowIt, which is given just the object
  // itself, is not asked to look. It therefore has to be switched on here, as the counterpart of
  // SetEnabled(false) in LetBalloonGo.
  if (const auto balloon = BalloonOf(it)) balloon->SetEnabled(true);
  ShowIt(question, it);
}

// Once the question is cleared, both parts drop their first sprite and every collider.
void TakePartsAway(JudgeQuestion&) {
  // The names are fixed to the scene of question 314, whose extras also make the second of these
  // parts dynamic. If a part is renamed there, this list has to follow.
  for (const char* name : {"parts_jelly_klombit", "parts_magatta_klombit"}) {
    const Ref<SceneObject> part = FindByName(name);
    const auto sprites = ExtendUtil::GetComponentList<SpriteRenderer>(part);
    // The check for an empty list must come first, because front() on an empty vector is
    // undefined. Sprites after the first one stay as they are, while the loop below takes the
    // colliders without exception.
    if (!sprites.empty()) sprites.front()->SetEnabled(false);
    for (const auto& collider : ExtendUtil::GetComponentList<Collider>(part)) {
      collider->SetEnabled(false);
    }
  }
}

// The spring that holds the item pulls it in while it rests against the target.
void SpringShortensOnContact(JudgeQuestion&) {
  const Ref<SceneObject> item = FindWithTag(QUEST_ITEM_TAG);
  // The joint is looked up on the object that owns the rigidbody, which need not be the item
  // itself when the item is a collider below that body. It is found once, during setup, and the
  // two collision actions keep the reference.
  const Ref<SpringJoint> joint =
      ExtendUtil::GetRigidbody(item)->Object().GetComponent<SpringJoint>();
  // Makes one action for each length. Touching a target sets the distance to 1 and leaving it sets
  // 2; contacts with other things do not change it. The 2 is written whatever the distance was
  // before the first contact.
  const auto length_on = [joint](float distance) {
    return EventTarget::CollisionAction([joint, distance](const Collision& collision) {
      if (collision.OtherBodyObject().HasTag(CHECK_TARGET_TAG)) joint->SetDistance(distance);
    });
  };
  // The item is not one of the elements of question 337, which are the pairs named "Collider", so
  // it gets an EventTarget of its own to receive collisions.
  item->AddComponent<EventTarget>()->AddOnHitAction(length_on(1), length_on(2));
}

void PaintFloor(JudgeQuestion& question) {
  // Meant for on_judge_clear, as in question 346, so the floor changes colour once for the whole
  // question and not at each target that lands.
  ExtendUtil::SetColor(FindWithTag(FIELD_BOTTOM_TAG), question.m_Color);
}

// Counts the contents (objects tagged `content` at the first frame) inside the element's object:
// it holds while all of them are in. A retry does not reset the count, and the element then holds
// only if the count says so.
std::function<void(JudgeQuestion&, QuestionElement&)> ContentCounter(std::string content) {
  // The returned function runs later, when a question sets up its element, so the tag is captured
  // by value. Each run makes its own total and counter; rows that share this helper do not share a
  // count.
  return [content](JudgeQuestion& question, QuestionElement& element) {
    // The total is fixed here and is not counted again, so contents created or retagged later do
    // not raise it. With no tagged object it is 0, and the reset delegate below then passes 0 >=
    // 0, which is true.
    const int contents = static_cast<int>(FindAllWithTag(content).size());
    const auto counter = std::make_shared<int>(0);
    // The element holds from the start, before any enter has been counted, which suits contents
    // that begin inside. The name is spelled this way in the member itself.
    element.SetDafaultClearState(true);
    element.AddOnHitAction(
        EventTarget::TriggerAction({&element,
                                    [&element, counter, contents, content](Collider& other) {
                                      if (!other.HasTag(content)) return;
                                      // The test uses the count as it will be after this enter,
                                      // since the counter is raised one line later. With three
                                      // contents and a counter of 2, the third enter gives 2 + 1
                                      // >= 3 and the element holds. The std::min then keeps the
                                      // counter at 3 even if a further enter is reported.
                                      element.SetClear(*counter + 1 >= contents);
                                      *counter = std::min(*counter + 1, contents);
                                    }}),
        EventTarget::TriggerAction({&element, [&element, counter, content](Collider& other) {
                                      if (!other.HasTag(content)) return;
                                      // One exit is enough to lose the hold, however many contents
                                      // remain. From a count of 3 the counter drops to 2 and the
                                      // element is set to false; when that object comes back, 2 +
                                      // 1 >= 3 makes it hold again.
                                      --*counter;
                                      element.SetClear(false);
                                    }}));
    // The counter is read and not zeroed, because it follows what is inside across tries. If a
    // retry comes with 2 of 3 contents counted, this passes false, although the default state set
    // above is true.
    question.RegisterResetDelegate(
        {&element, [&element, counter, contents] { element.SetClear(*counter >= contents); }});
  };
}

// A "check_target" must come in from the side its name says, well off centre; the wall on that
// side takes the clear colour.
void ComesInFromItsSide(JudgeQuestion& question, QuestionElement& element) {
  // Only an enter action is given, so leaving the area again does not take back a clear that was
  // set here.
  element.AddOnHitAction(
      EventTarget::TriggerAction({&element, [&question, &element](Collider& other) {
                                    SceneObject& entering = other.Object();
                                    if (!entering.HasTag(CHECK_TARGET_TAG)) return;
                                    // This runs for any check target that enters, before its side
                                    // is tested. It must stay ahead of the early return below if
                                    // an entry from the wrong side is to reach it as well.
                                    element.PreventClearJudge();
                                    // The side is read from the object's position at the moment it
                                    // enters, in world terms and not relative to the goal. An
                                    // object whose origin lies away from its collider is judged by
                                    // the origin.
                                    const float x = entering.Position().x;
                                    const char* wall = nullptr;
                                    // Name and position must agree. "left" entering at x = -1.5
                                    // passes, at x = -0.5 it is too near the centre, and "right"
                                    // at x = -1.5 has come in from the wrong side; the last two
                                    // reach the return. Exactly -1 or 1 does not pass either.
                                    if (x < -1 && entering.Name() == "left") {
                                      wall = FIELD_LEFT_TAG;
                                    } else if (x > 1 && entering.Name() == "right") {
                                      wall = FIELD_RIGHT_TAG;
                                    } else {
                                      return;
                                    }
                                    // From here on wall is not null, because the branch that
                                    // leaves it unset has returned. The element is set before the
                                    // paint, and the colour is that of the question at this
                                    // moment.
                                    element.SetClear(true);
                                    ExtendUtil::SetColor(FindWithTag(wall), question.m_Color);
                                  }}));
}

// Released by any touch, and the element sees it go.
bool Released(SceneObject& it) {
  // An object without a rigidbody counts as not released. Question 383 uses this both ways: the
  // target must be released, while the items are polled with the opposite answer, so an item
  // without a body would count as still hanging.
  const Ref<Body> body = ExtendUtil::GetRigidbody(it);
  return body && !body->IsKinematic();
}

// With both pairs met, the balls stop where they are and the goal fades to white; then the clear.
Routine GoalFadesWhite(JudgeQuestion&) {
  // The balls are made kinematic before the fade starts, so they cannot drift apart and break the
  // pairs while the goal changes colour.
  for (const Ref<SceneObject> ball : FindAllWithTag(QUEST_ITEM_TAG)) {
    Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(ball), true);
  }
  const Ref<SceneObject> goal = FindWithTag(CLEAR_TARGET_TAG);
  // Turns the callback of the animation into something that can be awaited: done is handed to
  // AnimateColor, and its call is what ends the wait. The lambda holds the goal by value, so it
  // does not depend on the locals of this routine.
  Routine faded = UntilCalledBack([goal](Action<> done) {
    goal->GetComponent<AnimationNode>()->AnimateColor(Color::White(), 1, done);
  });
  // The routine must wait here. Without the co_await it would end at once, and PlayBeforeClear in
  // question 385 would have no fade to hold the clear back for.
  co_await std::move(faded);
}

// Every target but the one named, or only that one.
Pick TargetsBut(std::string name) {
  // The search is wrapped in a function so that it runs when the pick is asked for its objects and
  // not while the table is being built. The name is captured by value because the parameter is
  // gone by then.
  return Pick([name] {
    Objects found;
    for (const Ref<SceneObject> target : FindAllWithTag(CHECK_TARGET_TAG)) {
      // Compares the object's name, while the tag has already chosen the candidates. If no target
      // has the given name, the whole list is returned; question 448 relies on the name to keep
      // "to-icollider" out of the row with the angle limit.
      if (target->Name() != name) found.push_back(target);
    }
    return found;
  });
}

void PaintFirst(const char* tag, JudgeQuestion& question) {
  // The object is looked up at the time of the call, so the small lambdas in the table need to
  // pass nothing but a tag and their question. The question's colour is read then, too.
  ExtendUtil::SetColor(FindWithTag(tag), question.m_Color);
}

// All the contents kept in the goal, and the item over to the right, which paints the right wall.
std::vector<ElementRow> ContentsKeptAndItemOver() {
  // An on_clear action receives a Touch, so the lambda takes the question out of it for
  // PaintFirst. The wall is painted when the item arrives, whether or not the contents are still
  // in the goal at that moment.
  return {ItemOver([](const Touch& touch) { PaintFirst(FIELD_RIGHT_TAG, touch.question); }),
          {.objects = Goal(), .rule = ContentCounter(CHECK_TARGET_TAG)}};
}

}  // namespace

// Fills one table and registers it. What a question needs beyond the fields of a row goes into a
// rule, an extra or an on_judge_clear hook, so a new question usually means a new row here and, at
// most, one more helper above.
void AddHandBuiltQuestions(Registry& registry) {
  // These four extras are named because several rows use them, and the rows receive copies:
  // rope_on_target, for example, goes to 263, 273 and 308. Changing one changes all its questions.
  // Question 270 builds its own StandStill because it also passes a colour.
  const Extra rope_on_target = RopeOn(Target());
  const Extra ropes_on_sprung_targets = RopeOn(OnSpringParents(Targets()));
  const Extra held_targets = StandStill(CHECK_TARGET_TAG);
  const Extra held_items = StandStill(QUEST_ITEM_TAG);

  // The rows use designated initializers, which C++ accepts only in the order in which the fields
  // are declared: question, gravity, elements, count_down, extras, on_judge_clear. A field that is
  // left out keeps its default, so leaving out count_down or undo_on_exit is a choice and not an
  // omission.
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
          // Free the target with a touch, and leave every item hanging.
          {.question = 383,
           .elements = {{.objects = Target(), .poll = Released},
                        {.objects = Items(),
                         .default_clear = true,
                         .poll = [](SceneObject& it) { return !Released(it); }}},
           .count_down = COUNT_DOWN,
           .extras = {MovableStandStill(QUEST_ITEM_TAG), MovableStandStill(CHECK_TARGET_TAG),
                      TextAt({2.73f, 0, 0}), DrawColour(BLACK), TextColour(BLACK)}},
          {.question = 384,
           .elements = {{.objects = Goal(), .rule = ComesInFromItsSide}},
           .extras = {TextColour(BLACK), DrawColour(BLACK)}},
          {.question = 385,
           .elements = TwoPairs("collider"),
           .extras = {held_items},
           .on_judge_clear = PlayBeforeClear(GoalFadesWhite)},
          {.question = 393,
           .elements = {NamedPair("collider", 0), NamedPair("collider", 2),
                        NamedPair("collider", 4)},
           .count_down = COUNT_DOWN,
           .extras = {held_items}},
          {.question = 394,
           .elements = TwoPairs("collider"),
           .count_down = COUNT_DOWN,
           .extras = {held_items}},
          // Every target in the goal while the item rests on the floor.
          {.question = 401,
           .elements = {{.objects = Goal(), .undo_on_exit = true, .required = EVERY_TARGET},
                        {.objects = Item(),
                         .undo_on_exit = true,
                         .compare = {.mine = QUEST_ITEM_TAG, .target = FIELD_BOTTOM_TAG}}},
           .count_down = COUNT_DOWN},
          // Crossed over: each must reach the far wall.
          {.question = 402,
           .elements = {{.objects = Pick::First("right_check_target"),
                         .event = COLLISION_ENTER,
                         .compare = {.mine = "right_check_target", .target = FIELD_LEFT_TAG},
                         .on_clear = PaintOther},
                        {.objects = Pick::First("left_check_target"),
                         .event = COLLISION_ENTER,
                         .compare = {.mine = "left_check_target", .target = FIELD_RIGHT_TAG},
                         .on_clear = PaintOther}}},
          {.question = 408,
           .elements = {{.objects = Goal(), .undo_on_exit = true, .required = EVERY_TARGET},
                        {.objects = Item(),
                         .event = COLLISION_ENTER,
                         .compare = {.mine = QUEST_ITEM_TAG, .target = FIELD_RIGHT_TAG},
                         .on_clear = PaintOther}}},
          {.question = 421, .elements = ContentsKeptAndItemOver()},
          {.question = 422, .elements = ContentsKeptAndItemOver()},
          {.question = 423, .elements = ContentsKeptAndItemOver(), .extras = {held_items}},
          {.question = 424,
           .elements = {ItemOver(), {.objects = Goal(), .rule = ContentCounter(CHECK_TARGET_TAG)}}},
          {.question = 430,
           .elements = {{.objects = Targets(),
                         .compare = {.mine = CHECK_TARGET_TAG, .target = CLEAR_TARGET_TAG},
                         .on_clear = HideIt,
                         .on_question_reset = ShowIt}}},
          {.question = 432,
           .elements = {{.objects = Pick::First("right_clear_target"), .compare = {.mine = ""}}},
           .on_judge_clear = [](JudgeQuestion& q) { PaintFirst(FIELD_RIGHT_TAG, q); }},
          {.question = 433, .elements = TwoPairs("collider"), .count_down = COUNT_DOWN},
          // Strike each target and bounce off it.
          {.question = 445,
           .elements = {{.objects = Targets(),
                         .event = COLLISION_EXIT,
                         .compare = {.mine = CHECK_TARGET_TAG, .target = UNTAGGED_TAG},
                         .on_clear = HideIt,
                         .on_question_reset = ShowIt}},
           .extras = {BouncyStrokes()}},
          // Every target on the floor, upright; the one named "to-icollider" at any angle.
          {.question = 448,
           .elements = {{.objects = TargetsBut("to-icollider"),
                         .undo_on_exit = true,
                         .compare = {.mine = CHECK_TARGET_TAG, .target = FIELD_BOTTOM_TAG},
                         .rotation = RotationLimit{0, 10}},
                        {.objects = Pick::Named("to-icollider"),
                         .undo_on_exit = true,
                         .compare = {.mine = CHECK_TARGET_TAG, .target = FIELD_BOTTOM_TAG}}},
           .count_down = COUNT_DOWN},
          {.question = 454,
           .elements = {{.objects = Goals(), .undo_on_exit = true}},
           .count_down = COUNT_DOWN},
          {.question = 459,
           .elements = {{.objects = Items(),
                         .undo_on_exit = true,
                         .compare = {.mine = QUEST_ITEM_TAG, .target = CLEAR_TARGET_TAG},
                         .default_clear = true},
                        {.objects = Goal(), .undo_on_exit = true, .required = EVERY_TARGET}}},
          {.question = 460,
           .elements = {{.objects = Target(), .rule = ContentCounter(QUEST_ITEM_TAG)},
                        {.objects = Goal(),
                         .undo_on_exit = true,
                         .compare = {.target = "left_check_target"}}},
           .count_down = COUNT_DOWN},
          {.question = 466, .elements = {{.objects = Goals(), .undo_on_exit = true}}},
          // The first pair holds until it is parted; the second must meet.
          {.question = 467,
           .elements = {[] {
                          // NamedPair returns a finished row, so a lambda called on the spot
                          // adjusts that copy before the table takes it. Just this pair, 0 with 1,
                          // gets the flag; the pair of 2 with 3 below starts unmet.
                          ElementRow held_apart = NamedPair("collider", 0);
                          held_apart.starts_holding = true;
                          return held_apart;
                        }(),
                        NamedPair("collider", 2)},
           .count_down = COUNT_DOWN},
          {.question = 468,
           .elements = {TargetsInGoalPainted()},
           .extras = {held_targets, RopeOn(OnJointedBodies(Targets()))}},
          {.question = 470,
           .gravity = ZERO_GRAVITY,
           .elements = {{.objects = Goal(), .compare = {.target = UNTAGGED_TAG}}},
           .extras = {TextAt({-3.23f, 0, 0})}},
          {.question = 475,
           .elements = {TargetsInGoalPainted()},
           .extras = {held_targets, RopeOn(Targets())}},
          {.question = 477, .elements = TwoPairs("collider"), .count_down = COUNT_DOWN},
          {.question = 478,
           .elements = {TargetsInGoalPainted()},
           .extras = {held_targets, RopeOn(OnJointedBodies(Targets())), TextAt({-3.23f, 0, 0})}},
          {.question = 493,
           .elements = {GoalsThatGo()},
           .extras = {held_items, RopeOn(Items())}},
          {.question = 501, .elements = {GoalsThatGo()}},
          // A retry switches every counting element's collider off and on, as 512 and 597 ask.
          {.question = 512,
           .elements = {{.objects = Targets(),
                         .undo_on_exit = true,
                         .compare = {.mine = CHECK_TARGET_TAG, .target = FIELD_BOTTOM_TAG}}},
           .count_down = COUNT_DOWN},
          // A target in the left goal, while the item stays in its area.
          {.question = 530,
           .elements = {{.objects = Pick::First(LEFT_CLEAR_TARGET_TAG),
                         .undo_on_exit = true,
                         .compare = {.mine = LEFT_CLEAR_TARGET_TAG}},
                        {.objects = Item(),
                         .event = TRIGGER_EXIT,
                         .undo_on_exit = true,
                         .compare = {.mine = QUEST_ITEM_TAG, .target = CHECK_AREA_TAG},
                         .default_clear = true}},
           .on_judge_clear = [](JudgeQuestion& q) { PaintFirst(FIELD_LEFT_TAG, q); }},
          {.question = 532,
           .elements = {{.objects = Target(),
                         .undo_on_exit = true,
                         .compare = {.mine = CHECK_TARGET_TAG, .target = FIELD_BOTTOM_TAG}}},
           .count_down = COUNT_DOWN},
          // The globe is pushed off at the start and again at each retry.
          {.question = 541,
           .elements = {GoalMeetsItsTarget()},
           .count_down = COUNT_DOWN,
           .extras = {PushedAtEachStart(Goal(), {-3000, 0})}},
          {.question = 543,
           .gravity = ZERO_GRAVITY,
           .elements = {{.objects = Goals(),
                         .compare = {.target = UNTAGGED_TAG},
                         .on_clear = HideItsSprite,
                         .on_reset = ShowItsSprite}}},
          {.question = 545,
           .gravity = ZERO_GRAVITY,
           .elements = {{.objects = Goals(),
                         .event = COLLISION_ENTER,
                         .compare = {.target = UNTAGGED_TAG},
                         .on_clear = PaintIt,
                         .on_reset = WhitenIt}}},
          {.question = 546,
           .elements = {[] {
             ElementRow struck = GoalMeetsItsTarget();
             // Replaces the event alone. The tag comparison and undo_on_exit = true come from
             // GoalMeetsItsTarget and still apply to the strike.
             struck.event = COLLISION_ENTER;
             return struck;
           }()}},
          {.question = 547,
           .elements = {TagPair("Collider", 0)},
           .count_down = COUNT_DOWN},
          {.question = 551, .elements = {GoalMeetsItsTarget()}},
          {.question = 555,
           .elements = {TagPair("Collider_", 0),
                        [] {
                          ElementRow upright = TagPair("Collider_", 2);
                          // The limit belongs to this pair, where "Collider_2" waits for the tag
                          // of "Collider_3". The pair of "Collider_0" and "Collider_1" above has
                          // none and may meet at any angle.
                          upright.rotation = RotationLimit{0, 3};
                          return upright;
                        }()},
           .count_down = COUNT_DOWN,
           .extras = {held_items}},
          {.question = 556,
           .elements = {GoalMeetsItsTarget()},
           .count_down = COUNT_DOWN,
           .extras = {held_targets}},
          {.question = 559,
           .elements = {{.objects = Goal(), .event = TRIGGER_EXIT, .undo_on_exit = true, .required = 4}},
           .count_down = COUNT_DOWN},
          // Against the left wall, upright.
          {.question = 571,
           .elements = {{.objects = Target(),
                         .rotation = RotationLimit{0, 5},
                         .rule = HoldsWhileAgainstTheLeftWall}},
           .on_judge_clear = [](JudgeQuestion& q) { PaintFirst(FIELD_LEFT_TAG, q); }},
          // Upright, whatever touches it, through the count-down.
          {.question = 585,
           .elements = {{.objects = Pick::Named("Collider_0"),
                         .rotation = RotationLimit{0, 7},
                         .poll = [](SceneObject&) { return true; }}},
           .count_down = COUNT_DOWN},
          // One ball through every goal, in any order.
          {.question = 586,
           .elements = {{.objects = Pick::Named("Sphere(Clone)"),
                         .required = EVERY_GOAL,
                         .compare = {.mine = "", .target = CLEAR_TARGET_TAG}}}},
          {.question = 590, .elements = {{.objects = Goal(), .undo_on_exit = true}}},
          // Each pair's second object waits for the tag of its first.
          {.question = 591,
           .elements = {TagPairBackwards(1), TagPairBackwards(3), TagPairBackwards(5),
                        TagPairBackwards(7)},
           .count_down = COUNT_DOWN},
          {.question = 595, .elements = {{.objects = Goals(), .ignore_already_hit = true}}},
          {.question = 597,
           .elements = {NamedPair("", 0), NamedPair("", 2), NamedPair("", 4), NamedPair("", 6),
                        NamedPair("", 8)},
           .count_down = COUNT_DOWN},
          {.question = 598, .elements = {{.objects = Goals(), .undo_on_exit = true}}},
          {.question = 599,
           .elements = {{.objects = Pick::Named("Collider_0"),
                         .event = TRIGGER_EXIT,
                         .undo_on_exit = true,
                         .required = EVERY_TARGET,
                         .compare = {.mine = ""}}},
           .count_down = COUNT_DOWN},
      });
}
