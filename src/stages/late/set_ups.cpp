// Late-era questions whose rule is one row: a judge's set-up and elements, with the extras and
// reactions around them. The scene does the rest.
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "framework/system_language_manager.h"
#include "gimmicks/anchored_joint_line_renderer.h"
#include "gimmicks/break_object.h"
#include "gimmicks/chari_object.h"
#include "gimmicks/emitters.h"
#include "gimmicks/shrivel_object.h"
#include "gimmicks/through_judge_element.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

using enum CollisionType;

// Builds the judge rows of the questions numbered 601 to 699 and hands them to AddJudgeRows in one
// table. The helpers above the table are of two kinds: some return a piece of a row, such as a
// Reaction or a list of elements, and others take the JudgeQuestion and are stored in the row to
// be called later. The table is filled at registration, so whatever depends on objects in the
// scene has to sit in a function of the second kind. Those functions find objects by name or tag,
// attach handlers to them, and register reset delegates for what a retry must put back.
constexpr Color BLACK = {0, 0, 0, 1};
// Alpha is zero, so an object given this colour is not seen although it stays in the scene.
// Question 604 gives it to the first object tagged FINISH_TAG while it is played.
constexpr Color CLEAR_BLACK = {0, 0, 0, 0};

// The first object with the tag, in the question's clear colour.
Reaction PaintWall(const char* wall) { return Paint(FirstTagged(wall)); }

// Every goal is a hoop's trigger; the hoop lights up when the target passes into it.
JudgeRow Hoops(int question) {
  // It() stands for the goal that was hit, so the paint goes to that goal's parent and what hangs
  // below it, and the other hoops keep their colour. No compare is given, so the defaults of the
  // row decide which contact counts.
  return {.question = question,
          .gravity = ZERO_GRAVITY,
          .elements = {{.objects = Goals(), .reactions = {PaintTree(ParentOf(It()))}}},
          .extras = {TextAt({0, -4, 0})}};
}

// "Collider0" and "Collider1" must overlap through the count-down.
JudgeRow ColliderPair(int question) {
  // NamedPair takes the number of the first of the two, so 0 means Collider0 with Collider1.
  // Question 666 uses the same pair but writes its row out, because it has no count-down and needs
  // its own gravity and text position.
  return {.question = question, .elements = {NamedPair("Collider", 0)}, .count_down = COUNT_DOWN};
}

// Used as the poll of an element in 639 and 662: the state of the rope is read directly, and no
// contact is needed. Question 639 puts the ropes on its targets in its early step, while the row
// of 662 adds none, so there the targets must already carry them.
bool RopeIsCut(SceneObject& it) {
  // An object without a rope counts as not cut. Such a target would therefore keep its element
  // from holding, and the question from being cleared, rather than pass by default.
  const auto rope = it.GetComponent<AnchoredJointLineRenderer>();
  return rope && rope->IsCutted();
}

// Each hoop holds once the target has gone through it, and lights up then.
void HoopsThatTellAPass(JudgeQuestion& question) {
  // Question 618 sets no_contacts on these elements, so the pass event is what sets them clear. An
  // element has to be in question.Elements() by the time this runs, or its hoop is never wired up.
  for (const Ref<QuestionElement>& element : question.Elements()) {
    // The gate is used below without a null check, so each element of a question with this extra
    // must have a ThroughJudgeElement on its object.
    const Ref<ThroughJudgeElement> gate = element->Object().GetComponent<ThroughJudgeElement>();
    // Holds its own reference to the element, because the lambda is kept by two handlers that
    // outlive this loop. The sprites are gathered at each call, so ones added later are painted
    // too.
    const auto paint = [element](Color color) {
      for (const auto& sprite : ExtendUtil::GetComponentList<SpriteRenderer>(element->Object())) {
        sprite->SetColor(color);
      }
    };
    // The colour is copied when the handler is added, so a later change of the question's m_Color
    // does not reach this hoop. The element is set clear before the paint, and passing again
    // merely repeats both.
    gate->onThroghEvents.Add({element.Get(), [element, paint, color = question.m_Color] {
                                element->SetClear(true);
                                paint(color);
                              }});
    // Puts back the colour and nothing else; the clear state of the element is not touched here.
    question.RegisterResetDelegate({element.Get(), [paint] { paint(Color::White()); }});
  }
}

// A bar that the target enters lights the wall on its side.
void BarsLightTheirWalls(JudgeQuestion& question) {
  // Each bar's name is paired with the tag of the wall it lights, so a hit on LeftBar paints the
  // object tagged FIELD_LEFT_TAG and leaves the right wall as it was.
  for (const auto& [bar, wall] :
       {std::pair{"LeftBar", FIELD_LEFT_TAG}, {"RightBar", FIELD_RIGHT_TAG}}) {
    // Both bars must be in the scene and have a QuestionElement, since neither lookup is checked.
    // Row 640 names the same two bars as its elements, so a renamed bar has to be changed in both
    // places.
    FindByName(bar)->GetComponent<QuestionElement>()->AddOnHitAction(
        EventTarget::TriggerAction({&question, [&question, wall](Collider& other) {
                                      if (other.HasTag(CHECK_TARGET_TAG)) {
                                        // The wall is looked up and the colour read at the moment
                                        // of the hit, through the captured question. This only
                                        // lights the wall; WhitenSideWalls is what turns it white
                                        // again.
                                        ExtendUtil::SetColor(FindWithTag(wall), question.m_Color);
                                      }
                                    }}));
  }
}

// The counterpart of BarsLightTheirWalls, which registers no reset of its own. Row 640 has to name
// both, or a wall lit in one attempt would stay lit in the next.
void WhitenSideWalls(JudgeQuestion&) {
  // Both walls are painted without asking which one was lit; whitening a white wall changes
  // nothing.
  for (const char* wall : {FIELD_LEFT_TAG, FIELD_RIGHT_TAG}) {
    ExtendUtil::SetColor(FindWithTag(wall), Color::White());
  }
}

// The egg that breaks is laid again where it broke.
void EggsAreLaidAgain(JudgeQuestion& question) {
  // The egg is looked up once, when the question opens, and must exist then. The break handler
  // keeps this reference instead of searching by name again.
  const Ref<SceneObject> egg = FindByName("Egg");
  // The emitter is expected on the question's own object, not on the egg.
  const Ref<EggEmitter> emitter = question.Object().GetComponent<EggEmitter>();
  // The position is read when the egg breaks, not when the handler is added, so the new egg
  // appears where the old one had got to. Only x and y are passed on: an egg broken at (1.5, -2,
  // 0) leads to Emit({1.5, -2}).
  egg->GetComponent<BreakObject>()->AddOnBreakEvent({&question, [egg, emitter] {
                                                       const Vec3 at = egg->Position();
                                                       emitter->Emit({at.x, at.y});
                                                     }});
}

// The items start to move once a target reaches the goal; a retry holds them again.
void ItemsMoveWhenTheGoalIsReached(JudgeQuestion& question) {
  // Captures nothing, so it can be copied freely into the contact handler and the reset delegate
  // below. True makes the bodies kinematic, which holds them in place, and false gives them back
  // to the physics.
  const auto hold_items = [](bool held) {
    // The items are searched for at each call, so the ones present at that moment are affected,
    // not a list remembered from the opening.
    for (const Ref<SceneObject> item : FindAllWithTag(QUEST_ITEM_TAG)) {
      Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(item), held);
    }
  };
  // A new EventTarget is added to the goal for this purpose, so the goal need not have one
  // already. The judge of question 627 comes from the scene, and this handler releases the items
  // without telling that judge anything.
  FindWithTag(CLEAR_TARGET_TAG)
      ->AddComponent<EventTarget>()
      ->AddOnHitAction(EventTarget::TriggerAction([hold_items](Collider& other) {
        // Other things entering the goal, such as strokes, are ignored. A second target arriving
        // does no harm, because the items are then merely set free again.
        if (other.HasTag(CHECK_TARGET_TAG)) hold_items(false);
      }));
  // Without this the items would still be loose after a retry, since nothing else in this method
  // makes them kinematic again.
  question.RegisterResetDelegate({&question, [hold_items] { hold_items(true); }});
}

// A dot of a stroke that falls into the pit lights the floor and spoils the attempt.
constexpr char DOT_NAME[] = "Sphere(Clone)";

// Handles the light alone. What spoils the attempt is the BottomCollider row in
// TwelveBallsOnTheFloor, which compares against the same DOT_NAME; the two have to stay in step.
void DotsInThePitLightTheFloor(JudgeQuestion& question) {
  // Found once and shared by the contact handler and the reset delegate, so the object that gets
  // lit is also the one that gets whitened.
  const Ref<SceneObject> floor = FindWithTag(FIELD_BOTTOM_TAG);
  // The handler goes on the element of the pit, so BottomCollider must already have its
  // QuestionElement when this extra runs.
  FindByName("BottomCollider")
      ->GetComponent<QuestionElement>()
      ->AddOnHitAction(EventTarget::TriggerAction({&question, [&question, floor](Collider& other) {
                                                     // The whole name has to match, suffix included. A
                                                     // ball that falls into the pit has another name and
                                                     // does not light the floor.
                                                     if (other.Object().Name() == DOT_NAME) {
                                                       ExtendUtil::SetColor(floor,
                                                                            question.m_Color);
                                                     }
                                                   }}));
  // Takes the light off the floor for the next attempt; the handler itself stays attached and
  // works again after a retry.
  question.RegisterResetDelegate(
      {&question, [floor] { ExtendUtil::SetColor(floor, Color::White()); }});
}

// Runs while the table is being built, before the question is opened, so it can name objects but
// not look them up. That is why the name of the floor is left to CompareWithTheFloor.
std::vector<ElementRow> TwelveBallsOnTheFloor() {
  std::vector<ElementRow> rows;
  // The index runs from 0 to 11, one element for each ball. Since each ball is an element of its
  // own, eleven on the floor are not enough.
  for (int i = 0; i < 12; ++i) {
    // The names in this compare are placeholders that CompareWithTheFloor overwrites, so a row
    // using this list must have that extra as well. With undo_on_exit a ball that leaves the floor
    // loses its element again, so the balls have to rest there together.
    rows.push_back({.objects = Pick::Named(Numbered("Maru", i)),
                    .event = COLLISION_ENTER,
                    .undo_on_exit = true,
                    .compare = {CompareType::NAME, "", ""}});
  }
  // Starts out clear, and a dot touching the pit takes that away. There is no undo_on_exit here,
  // unlike in the rows of the balls, so the dot's leaving the pit is not set to give it back.
  rows.push_back({.objects = Pick::Named("BottomCollider"),
                  .compare = {CompareType::NAME, "BottomCollider", DOT_NAME},
                  .default_clear = true});
  // Thirteen rows in all: the twelve balls and the pit.
  return rows;
}

// The floor belongs to the field, so its name is read when the question opens.
void CompareWithTheFloor(JudgeQuestion& question) {
  // Read once before the loop, since the balls are all compared with the same floor.
  const std::string floor = FindWithTag(FIELD_BOTTOM_TAG)->Name();
  for (const Ref<QuestionElement>& element : question.Elements()) {
    // Leaves out the BottomCollider element, which is in the same list but must go on comparing
    // with DOT_NAME.
    if (element->Object().Name().starts_with("Maru")) {
      // The ball's own name is the first side of the comparison and the floor's name the second,
      // the same order as in the rows that give both names directly.
      element->SetCompareAttribute(CompareType::NAME, element->Object().Name(), floor);
    }
  }
}

// Has to run when the question opens, because it needs the question's judge.
void HeaderForTheLanguage(JudgeQuestion& question) {
  // Set for whichever language the device has, then replaced below for one of them. An English
  // device ends with the header at (2.9, -6.4, 0), any other with it at (3.38, -7.18, 0).
  question.Judge().SetTextPosition({3.38f, -7.18f, 0});
  if (SystemLanguageManager::GetDeviceLanguage() == SystemLanguageManager::EN) {
    question.Judge().SetTextPosition({2.9f, -6.4f, 0});
  }
}

// The bicycle two levels above a target that reaches its goal rides out of sight.
Reaction BicycleRidesAway() {
  // Makes one handler for hiding and one for showing from the same code. The target must have a
  // parent and a grandparent, as neither is checked; a grandparent without a ChariObject is simply
  // left alone.
  const auto show = [](bool shown) {
    return [shown](JudgeQuestion&, SceneObject& it) {
      if (const auto bicycle = it.Parent()->Parent()->GetComponent<ChariObject>()) {
        bicycle->SetVisibility(shown);
      }
    };
  };
  // The first function is what happens on the hit and the second is its way back, so swapping them
  // would show the bicycle at the goal and hide it on the undo.
  return {It(), show(false), show(true)};
}

// Accepts a null reference and an object that cannot break, and answers false for both. Question
// 692 depends on this when it passes a target's parent, and question 697 uses it to poll the item
// itself.
bool IsBroken(const Ref<SceneObject>& object) {
  const auto thing = object ? object->GetComponent<BreakObject>() : nullptr;
  return thing && thing->IsBreak();
}

// The question is cleared once every target's parent has broken.
void ClearsWhenEveryTargetsParentBreaks(JudgeQuestion& question) {
  // The first pair of brackets makes the pick and the second runs it, so the targets are collected
  // once at the opening. They are kept by the check below, which does not search the scene in each
  // frame.
  const Objects targets = Targets()();
  // EveryFrame returns a function that still has to be given the question, hence the call at the
  // end; without it the check would never be installed.
  EveryFrame([targets](JudgeQuestion& q) {
    // The row of 692 has no elements, so this call is what clears it. The test is also true for an
    // empty list, which means the scene must contain at least one target.
    if (std::ranges::all_of(targets, [](auto t) { return IsBroken(t->Parent()); })) q.GameClear();
  })(question);
}

// A retry lights the sparks again and puts the items back as they were before they were struck.
void ItemsComeBackWhole(JudgeQuestion& question) {
  // Does nothing at the opening beyond registering; the work is done on a retry, with objects
  // looked up afresh each time.
  question.RegisterResetDelegate(
      {&question, [] {
         // Must exist in the scene, as it is used unchecked. It is switched off and then on
         // because the sparks start over when the object becomes active again.
         const Ref<SceneObject> particles = FindByName("Particles");
         particles->SetActive(false);
         particles->SetActive(true);
         // The tagged object carries the collider, while its picture is looked for from its
         // parent; the two are therefore restored separately.
         for (const Ref<SceneObject> item : FindAllWithTag(QUEST_ITEM_TAG)) {
           // The search starts at the parent, and just the first sprite found is restored. The
           // order of the sprites under an item therefore matters.
           const auto sprites = ExtendUtil::GetComponentList<SpriteRenderer>(item->Parent());
           // An item without a picture skips the repainting but still gets its collider and body
           // restored below.
           if (!sprites.empty()) {
             sprites.front()->SetColor(Color::White());
             // An animation still attached from the last attempt is dropped, so that it cannot go
             // on changing the restored sprite. Items without an AnimationNode need nothing here.
             if (const auto node = sprites.front()->Object().GetComponent<AnimationNode>()) {
               node->ClearAnimation();
             }
           }
           // Switches the collider back on so that the item can be struck again in the new
           // attempt.
           if (const auto collider = item->GetComponent<Collider>()) collider->SetEnabled(true);
           // Just the items with exactly this name, in lower case, are made kinematic again; the
           // bodies of the others are not touched here.
           if (item->Name() == "collider") {
             Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(item), true);
           }
         }
       }});
}

// StandStill wants a tag, and the ball's tag is known only once the scene is there. The tag is
// read at the opening, and the function StandStill returns is called on the spot.
void StandStillByTheBallsTag(JudgeQuestion& question) {
  StandStill(FindByName("Ball")->Tag())(question);
}

}  // namespace

// The fields of a row are named, and C++20 requires them in the order in which JudgeRow declares
// them; a field left out keeps its default. A new field in the wrong place does not compile.
void AddLateSetUpQuestions(Registry& registry) {
  // Shared by 604, which applies it among its early steps, and 617, which applies it among its
  // extras.
  const Extra black_strokes = DrawColour(BLACK);
  // Two settings turn the sense of an element. With default_clear it holds from the start and its
  // event takes that away; with TRIGGER_EXIT the event is leaving. In 650 the white ball leaving
  // BeakerCollider0 spoils an element that held, while the red ball leaving BeakerCollider1
  // fulfils one that did not. In 680 the pairs start at 0, 2 and 4, so they use Collider0 to
  // Collider5 without overlap.
  AddJudgeRows(
      registry,
      {
          // Kept upright through the scene's own judge.
          {.question = 601,
           .judge = JudgeSource::Scene,
           .elements = {{.objects = Target(),
                         .default_clear = true,
                         .rotation = RotationLimit{0, 3},
                         .no_contacts = true}}},
          {.question = 602,
           .early = {MovableStandStill(QUEST_ITEM_TAG)},
           .wall = Touches(FIELD_RIGHT_TAG, TRIGGER_ENTER)},
          {.question = 603,
           .early = {[](JudgeQuestion&) { ShrivelObject::InitAll(QUEST_ITEM_TAG); }},
           .sensor = Sensor{.reactions = {PaintWall(FIELD_RIGHT_TAG)}}},
          // In the dark: black strokes, a black header and no count-down to be seen.
          {.question = 604,
           .early = {black_strokes, ColourWhilePlayed(Pick::First(FINISH_TAG), CLEAR_BLACK)},
           .sensor = Enters(COUNT_DOWN),
           .extras = {RopeOn(Goal(), {.color = BLACK, .max_distance = 4}), TextColour(BLACK)}},
          {.question = 605, .sensor = Sensor{.reactions = {PaintWall(FIELD_RIGHT_TAG)}}},
          Hoops(606),
          {.question = 608,
           .elements = {{.objects = Pick::Named("parts_ring"),
                         .undo_on_exit = true,
                         .compare = {CompareType::NAME, "parts_ring", "CheckObj"}}},
           .count_down = COUNT_DOWN},
          {.question = 609, .sensor = Enters(), .extras = {RopeOn(Item())}},
          {.question = 610, .sensor = Enters(COUNT_DOWN)},
          {.question = 611,
           .gravity = ZERO_GRAVITY,
           .sensor = Enters(),
           .extras = {TextAt({0, -2.4f, 0})}},
          {.question = 612,
           .early = {StandStill(QUEST_ITEM_TAG)},
           .wall = Touches(FIELD_BOTTOM_TAG, TRIGGER_ENTER)},
          Hoops(614),
          // The right wall opens when the target touches the switch, which it must not.
          {.question = 615,
           .elements = {{.objects = Goal()},
                        {.objects = Pick::First(LEFT_CLEAR_TARGET_TAG),
                         .compare = {.mine = LEFT_CLEAR_TARGET_TAG},
                         .default_clear = true,
                         .reactions = {Hide(FirstTagged(FIELD_RIGHT_TAG))}}}},
          {.question = 616,
           .gravity = ZERO_GRAVITY,
           .early = {StandStill(QUEST_ITEM_TAG)},
           .elements = {{.objects = Pick::Named("target"), .compare = {.mine = ""}}}},
          {.question = 617,
           .elements =
               {{.objects = Pick::Named("Goal"), .undo_on_exit = true, .compare = {.mine = ""}}},
           .extras = {black_strokes, TextColour(BLACK)}},
          {.question = 618,
           .early = {RopeOn(Target())},
           .elements = {{.objects = Goals(), .no_contacts = true}},
           .extras = {HoopsThatTellAPass}},
          {.question = 619,
           .gravity = ZERO_GRAVITY,
           .elements = {{.objects = Targets(),
                         .compare = {.mine = CHECK_TARGET_TAG, .target = CLEAR_TARGET_TAG},
                         .reactions = {BicycleRidesAway()}}},
           .extras = {TextAt({0, 0.32f, 0})}},
          {.question = 624,
           .elements = {{.objects = Pick::Named("Collider0"),
                         .undo_on_exit = true,
                         .compare = {CompareType::NAME, "Collider0", "Collider1"},
                         .reactions = {PaintWall(FIELD_LEFT_TAG)}}},
           .extras = {TextAt({2.45f, 0, 0})}},

          {.question = 626,
           .early = {StandStill(QUEST_ITEM_TAG)},
           .elements = {{.objects = Pick::Named("ColliderBall0") + Pick::Named("ColliderBall1"),
                         .event = TRIGGER_EXIT,
                         .undo_on_exit = true,
                         .compare = {.mine = "item", .target = CLEAR_TARGET_TAG},
                         .default_clear = true},
                        {.objects = Pick::Named("ColliderBall2"),
                         .undo_on_exit = true,
                         .compare = {.mine = "item", .target = CLEAR_TARGET_TAG}},
                        {.objects = Pick::Named("BottomCollider0") +
                                    Pick::Named("BottomCollider1") + Pick::Named("BottomCollider2"),
                         .undo_on_exit = true,
                         .compare = {.mine = CHECK_TARGET_TAG, .target = FIELD_BOTTOM_TAG}}},
           .count_down = COUNT_DOWN},
          {.question = 627, .judge = JudgeSource::Scene, .extras = {ItemsMoveWhenTheGoalIsReached}},
          {.question = 628,
           .early = {StandStill(QUEST_ITEM_TAG)},
           .elements = {{.objects = Pick::Named("Goal0") + Pick::Named("Goal1"),
                         .undo_on_exit = true,
                         .compare = {CompareType::NAME, "", "Ball"}}},
           .count_down = COUNT_DOWN,
           .extras = {RopeOn(
               Pick([] { return Objects{FindByName("QUEST_ROOT_ball1")->Child(0)}; }))}},
          ColliderPair(630),
          // The ball into the cup at the stick's end, touching neither stick on the way.
          {.question = 631,
           .elements = {{.objects = Pick::Named("Stick3Collider"),
                         .undo_on_exit = true,
                         .compare = {CompareType::NAME, "Stick3Collider", "Ball"}},
                        {.objects = Pick::Named("stick0") + Pick::Named("stick1"),
                         .event = COLLISION_ENTER,
                         .compare = {CompareType::NAME, "", "Ball"},
                         .default_clear = true,
                         .reactions = {Paint(It())}}},
           .count_down = COUNT_DOWN,
           .extras = {StandStillByTheBallsTag}},
          {.question = 635, .sensor = Enters(COUNT_DOWN, EVERY_TARGET)},
          // Every rope must be cut.
          {.question = 639,
           .early = {RopeOn(Targets(), {.max_distance = 3.2f})},
           .elements = {{.objects = Targets(), .poll = RopeIsCut}},
           .extras = {HeaderForTheLanguage}},
          {.question = 640,
           .elements = {{.objects = Pick::Named("LeftBar") + Pick::Named("RightBar")}},
           .extras = {BarsLightTheirWalls},
           .on_question_reset = WhitenSideWalls},
          {.question = 641,
           .elements = {{.objects = Pick::Named("Collider1") + Pick::Named("Collider3"),
                         .undo_on_exit = true}},
           .count_down = COUNT_DOWN},
          // Twelve balls on the floor at once, and not a dot in the pit.
          {.question = 644,
           .elements = TwelveBallsOnTheFloor(),
           .count_down = COUNT_DOWN,
           .extras = {StandStill(CHECK_TARGET_TAG), CompareWithTheFloor,
                      DotsInThePitLightTheFloor}},
          {.question = 645, .judge = JudgeSource::Scene, .extras = {EggsAreLaidAgain}},
          // The red ball out of the beaker, and the white one in it.
          {.question = 650,
           .elements = {{.objects = Pick::Named("BeakerCollider0"),
                         .event = TRIGGER_EXIT,
                         .undo_on_exit = true,
                         .compare = {CompareType::NAME, "BeakerCollider0", "WhiteBall"},
                         .default_clear = true},
                        {.objects = Pick::Named("BeakerCollider1"),
                         .event = TRIGGER_EXIT,
                         .undo_on_exit = true,
                         .compare = {CompareType::NAME, "BeakerCollider1", "RedBall"}}},
           .count_down = COUNT_DOWN},
          ColliderPair(651),
          {.question = 652, .gravity = ZERO_GRAVITY, .judge = JudgeSource::Scene},
          {.question = 654, .gravity = ZERO_GRAVITY, .judge = JudgeSource::Scene},
          // The stick man stands on the stand, touching neither spike.
          {.question = 658,
           .elements = {{.objects = Pick::Named("hariyama0") + Pick::Named("hariyama1"),
                         .event = COLLISION_ENTER,
                         .compare = {CompareType::NAME, "", "parts_stickman"},
                         .default_clear = true,
                         .reactions = {Paint(ObjectNamed("parts_stickman"))}},
                        {.objects = Pick::Named("StickBtmCollider"),
                         .undo_on_exit = true,
                         .compare = {CompareType::NAME, "StickBtmCollider", "DaiTop"},
                         .rotation = RotationLimit{0, 10}}},
           .count_down = COUNT_DOWN},
          {.question = 660, .judge = JudgeSource::Scene, .extras = {PhysicsStepWhilePlayed(0.01f)}},
          {.question = 662,
           .elements = {{.objects = Items(),
                         .event = TRIGGER_EXIT,
                         .undo_on_exit = true,
                         .compare = {.mine = QUEST_ITEM_TAG, .target = CLEAR_TARGET_TAG},
                         .default_clear = true},
                        {.objects = Targets(), .poll = RopeIsCut}},
           .extras = {TextAt({-3.35f, -8.13f, 0})}},
          {.question = 666,
           .gravity = ZERO_GRAVITY,
           .elements = {NamedPair("Collider", 0)},
           .extras = {TextAt({2.91f, 0, 0})}},
          {.question = 670,
           .gravity = ZERO_GRAVITY,
           .elements =
               {{.objects = Pick::Named("PlayArea"), .event = TRIGGER_EXIT, .undo_on_exit = true}}},
          {.question = 671,
           .elements = {{.objects = Pick::Named("parts_goal"), .undo_on_exit = true}}},
          {.question = 673, .wall = Touches(FIELD_RIGHT_TAG)},
          {.question = 675,
           .elements = {{.objects = Pick::Named("MaruCollider"),
                         .undo_on_exit = true,
                         .compare = {CompareType::NAME, "MaruCollider", "RedBall"}}},
           .count_down = COUNT_DOWN},
          {.question = 678,
           .elements = {{.objects = Pick::Named("Goal"),
                         .undo_on_exit = true,
                         .compare = {CompareType::NAME, "Goal", "Ball"}}}},
          {.question = 679,
           .elements = {{.objects = Pick::Named("Goal"),
                         .undo_on_exit = true,
                         .compare = {CompareType::NAME, "Goal", "Ball"}}},
           .count_down = COUNT_DOWN},
          // Three pairs joined, and the bottom block never out of its place.
          {.question = 680,
           .elements = {{.objects = Pick::Named("ColliderBottom"),
                         .event = TRIGGER_EXIT,
                         .undo_on_exit = true,
                         .compare = {CompareType::NAME, "ColliderBottom", "BlockBottom"},
                         .default_clear = true},
                        NamedPair("Collider", 0),
                        NamedPair("Collider", 2),
                        NamedPair("Collider", 4)},
           .count_down = COUNT_DOWN},
          {.question = 682, .judge = JudgeSource::Scene, .extras = {ItemsComeBackWhole}},
          {.question = 684,
           .elements = {{.objects = Pick::Named("Ball"),
                         .undo_on_exit = true,
                         .compare = {CompareType::NAME, "Ball", "Goal"}}}},
          {.question = 689,
           .elements = {{.objects = Pick::Named("rectangle"),
                         .undo_on_exit = true,
                         .required = EVERY_ITEM,
                         .compare = {.mine = "", .target = QUEST_ITEM_TAG}}}},
          {.question = 692, .extras = {ClearsWhenEveryTargetsParentBreaks}},
          {.question = 694,
           .elements = {{.objects = Pick::Named("Ball"),
                         .event = COLLISION_ENTER,
                         .compare = {.mine = "", .target = FIELD_BOTTOM_TAG}}},
           .on_judge_clear =
               [](JudgeQuestion& question) {
                 // Runs at the judge's clear rather than as a reaction of the element, so the
                 // floor lights up with the clear and not through the contact itself. The floor
                 // and the colour are both read at that moment.
                 ExtendUtil::SetColor(FindWithTag(FIELD_BOTTOM_TAG), question.m_Color);
               }},
          {.question = 697,
           .elements = {{.objects = Item(), .poll = [](SceneObject& it) { return IsBroken(it); }}}},
          {.question = 699,
           .gravity = ZERO_GRAVITY,
           .elements = {{.objects = Pick::Named("rectangle"),
                         .undo_on_exit = true,
                         .required = EVERY_ITEM,
                         .compare = {.mine = "", .target = QUEST_ITEM_TAG}}}},
      });
}
