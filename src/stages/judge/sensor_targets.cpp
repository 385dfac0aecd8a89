// Questions whose goal, the first "clear_target", waits for "check_target" objects to enter, leave
// or strike it, with or without the count-down.
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "framework/extend_util.h"
#include "framework/system_language_manager.h"
#include "gimmicks/forces.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/clear_effects.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

constexpr Color BLACK = {0, 0, 0, 1};

// The goal is a basket on a rope, lifted by a balloon once the target is in it.
void LiftGoal(JudgeQuestion& question, bool lifted) {
  // Question 344 calls this from both ends, with true when its sensor clears and with false at a
  // reset, so whatever is switched here needs a value for both cases. The goal is reached through
  // the set-up element, and the joint is then looked up on the object that carries the body.
  const Ref<Body> body = ExtendUtil::GetRigidbody(question.SetUpElement()->Object());
  // A kinematic body ignores gravity and the push of a target dropping in, so the basket keeps its
  // place while it waits. Once dynamic, it can be moved by its joint and by the balloon.
  Rigidbody2DUtil::SetIsKinematic(body, !lifted);
  // The joint is on only while the basket is free to move. A goal without one is accepted too:
  // then only its body changes.
  if (const auto joint = body->Object().GetComponent<AnchoredJoint>()) joint->SetEnabled(lifted);
  // Both calls write the same 20. What tells a waiting basket from a lifted one is the body and
  // the joint above, not the balloon's power.
  FindByName("parts_baloon")->GetComponent<BalloonObject>()->power = 20;
}

// Five layers of loose parts: each part moves, and meets its own layer and the scene, never another
// layer. Kept through retries.
void LayersLooseApart(JudgeQuestion&) {
  // The scene has to hold a layer for each number from 1 to 5, under the name that Numbered
  // builds, because the loops go straight from the name to the object.
  constexpr int LAYERS = 5;
  for (int i = 1; i <= LAYERS; ++i) {
    const Ref<SceneObject> layer = FindByName(Numbered("Layer", i));
    // Only the layer's direct children are released, and the body is looked up on the child
    // itself, so each child of a layer must carry its own.
    for (const Ref<SceneObject> part : layer->Children()) {
      Rigidbody2DUtil::SetIsKinematic(part->GetComponent<Body>(), false);
    }
    for (int j = 1; j <= LAYERS; ++j) {
      // Skipping j == i is what lets the parts of one layer still bump into each other. Each pair
      // of layers comes up from both sides, once as 1 and 2 and once as 2 and 1, which makes 20
      // calls for 10 pairs.
      if (j != i) ExtendUtil::IgnoreChildlenCollisions(layer, FindByName(Numbered("Layer", j)));
    }
  }
}

// Every sprite and collider of the object and below it.
void SetCircleActive(bool enabled, SceneObject& object) {
  // Sprites and colliders are switched one by one while the object stays active, so its other
  // components, such as the EventTarget that StrokeOnItemReleasesTarget adds, are left as they
  // are. Both lists get the same value: an item that cannot be seen cannot be struck either.
  for (const auto& sprite : ExtendUtil::GetComponentList<SpriteRenderer>(object)) {
    sprite->SetEnabled(enabled);
  }
  for (const auto& collider : ExtendUtil::GetComponentList<Collider>(object)) {
    collider->SetEnabled(enabled);
  }
}

// A stroke that strikes the item pops it, and the target (held until then) starts to move.
void StrokeOnItemReleasesTarget(JudgeQuestion& question) {
  // Both objects are looked up once and kept, so the strike and the retry work on the same pair.
  const Ref<SceneObject> item = FindWithTag(QUEST_ITEM_TAG);
  const Ref<SceneObject> target = FindWithTag(CHECK_TARGET_TAG);
  // Ties the two states together as opposites: popped means a moving target and a hidden item, not
  // popped means a held target and an item that can be seen and struck. Change both in here, or a
  // retry will no longer undo all that a strike did. The objects are captured by value because the
  // callbacks outlive this function.
  const auto set = [item, target](bool popped) {
    Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(target), !popped);
    SetCircleActive(!popped, *item);
  };
  item->AddComponent<EventTarget>()->AddOnHitAction(
      EventTarget::CollisionAction({&question, [set](const Collision& collision) {
                                      // The tag is tested on the object that owns the other body,
                                      // since a stroke carries it on its root and not on the dots
                                      // that make the contact. The target or a loose part striking
                                      // the item pops nothing.
                                      if (collision.OtherBodyObject().HasTag(DRAW_ROOT_TAG)) {
                                        set(true);
                                      }
                                    }}));
  // Runs the same function the other way. Without it the item would stay hidden after a retry and
  // the target would already be loose.
  question.RegisterResetDelegate({&question, [set] { set(false); }});
}

// The target spins into the goal only while all eight yellow parts still hang; otherwise the goal
// stays shut until a retry.
void SpinsInWhileEightHang(const Touch& touch) {
  // Has to equal the number of yellow parts placed in the scene, because the count is compared
  // with it exactly.
  constexpr int HANGING = 8;
  int held = 0;
  for (const Ref<SceneObject> item : FindAllWithTag(QUEST_ITEM_TAG)) {
    const Ref<Body> body = ExtendUtil::GetRigidbody(item);
    // A part counts as hanging while its body is kinematic; once released to move, it no longer
    // does. An object with the tag but no body is passed over and not counted.
    if (body && body->IsKinematic()) ++held;
  }
  // Comes before the count is looked at, so the touch does not clear the element by itself in
  // either case. With too few parts held nothing else follows, and that is what keeps the goal
  // shut.
  touch.element.PreventClearJudge();
  // With 8 held the slide is built and run at once on this touch; with 7 nothing happens. The
  // parts are counted at the moment of the touch, so one that drops during the slide changes
  // nothing here.
  if (held == HANGING) SlideIntoGoal({.seconds = 0.6f, .turn_to = 360})(touch);
}

// The painted sign is in Japanese; other players do not see it.
void JapaneseSignOnlyInJapanese(JudgeQuestion&) {
  // The test is for anything but Japanese, so a device in any other language, not just English,
  // loses the sign.
  if (SystemLanguageManager::GetDeviceLanguage() != SystemLanguageManager::JP) {
    // The sign is moved far out of view and stays active, so it can still be found by name.
    FindByName("parts_minna_kinoko_moji")->SetPosition({999, 999, 0});
  }
}

// The object of the first spring joint that a search of the scene finds.
Pick FirstSpringJointObject() {
  // The search is handed to the Pick as a function and is not run here, because the rows are built
  // at registration and the joints belong to the question's scene.
  return Pick([] {
    const auto joints = FindComponents<SpringJoint>();
    // A scene without spring joints gives an empty pick, as front() must not be called on an empty
    // list.
    return joints.empty() ? Objects() : Objects{joints.front()->Object()};
  });
}

// For question 509, and undone by TargetInClearColour at a reset. It paints whatever object made
// the contact, so it needs no search for the target.
void WhitenOther(const Touch& touch) { ExtendUtil::SetColor(touch.other, Color::White()); }

// The counterpart of WhitenOther: a retry must bring the colour back along with the element, or a
// spoiled target would still look white in a fresh attempt.
void TargetInClearColour(JudgeQuestion& question) {
  ExtendUtil::SetColor(FindWithTag(CHECK_TARGET_TAG), question.m_Color);
}

void BulbLightsUp(JudgeQuestion& question) {
  // The bulb is looked up below the question's own object, not across the whole scene, so it has
  // to stay a child of that object.
  question.Object().FindChild("brisvel_dot_denkyu")->SetActive(true);
}

void SpringsSlackenUnderItems(JudgeQuestion& question) {
  // Each target gets callbacks and a reset of its own, bound to its own spring, so an item in one
  // target leaves the springs of the others alone.
  for (const Ref<SceneObject> target : FindAllWithTag(CHECK_TARGET_TAG)) {
    // The spring is sought on the object that carries the target's body, while the contacts below
    // are heard on the tagged target itself. The two need not be the same object.
    const Ref<SpringJoint> spring =
        ExtendUtil::GetRigidbody(target)->Object().GetComponent<SpringJoint>();
    // Builds the entry and the exit action, which differ only in the frequency they set. The
    // spring is captured by value: the callbacks live on after this pass of the loop, and a
    // reference to the local would dangle.
    const auto frequency_on = [spring](float frequency) {
      return EventTarget::TriggerAction({spring.Get(), [spring, frequency](Collider& other) {
                                           // Other things pass through the target as well, and
                                           // only an item may change the spring.
                                           if (other.HasTag(QUEST_ITEM_TAG)) {
                                             spring->SetFrequency(frequency);
                                           }
                                         }});
    };
    // The first action is for entering, the second for leaving: an item coming in sets 0.7, the
    // softer spring, and one going out sets 1.5. Items are not counted, so the latest event
    // decides.
    target->AddComponent<EventTarget>()->AddOnHitAction(frequency_on(0.7f), frequency_on(1.5f));
    // A retry writes 0.7, the same value as an item's entry, whatever the last contact had left
    // behind.
    question.RegisterResetDelegate({spring.Get(), [spring] { spring->SetFrequency(0.7f); }});
  }
}

void CardSlidesIntoPlace(const Touch& touch) {
  // As in SpinsInWhileEightHang, the plain clear is held back first, so that the touch does not
  // clear the element before the card has slid.
  touch.element.PreventClearJudge();
  // The outline is a sibling of the card, so it is reached through the card's parent, which the
  // card must have. A missing outline is allowed, and the card then just slides.
  if (const Ref<SceneObject> outline = touch.other.Parent()->FindChild("03_card_outline")) {
    outline->SetActive(false);
  }
  // Of the slides in these rows, only this one sets collider_off, and sets it to false, so the
  // card's collider is not switched off for the slide.
  SlideIntoGoal({.seconds = 0.2f, .turn_to = 3, .collider_off = false})(touch);
}

}  // namespace

// Each row describes one question, and fields it leaves out keep their defaults. Designated
// initialisers must follow the order in which the fields are declared, so a new field cannot go
// just anywhere in a row. Numbers skipped here may be taken elsewhere, as 358, 398 and 482 are.
void AddSensorTargetQuestions(Registry& registry) {
  // These extras are built once and copied into the rows that name them, so a change here reaches
  // each of those questions. A row that needs another width or place builds its own.
  const Extra rope_on_target = RopeOn(Target());
  const Extra thin_rope_on_target = RopeOn(Target(), {.width = 0.03f});
  const Extra text_low = TextAt({0, -4.56f, 0});

  // Enters, Leaves and Strikes cover the plain goals; a row spells out a Sensor when it needs its
  // own on_clear. Rows 429, 509 and 537 add an element with default_clear, which holds until
  // something touches it. With undo_on_exit, as in 429 and 537, it holds again once the contact
  // ends; 509 leaves that out, so a single touch lasts until a retry.
  AddJudgeRows(
      registry,
      {
          {.question = 261, .sensor = Enters(COUNT_DOWN)},
          {.question = 264, .sensor = Enters(), .extras = {rope_on_target}},
          {.question = 267, .sensor = Leaves()},
          {.question = 271, .sensor = Enters(COUNT_DOWN)},
          {.question = 274, .sensor = Enters(), .extras = {rope_on_target}},
          {.question = 275, .sensor = Leaves()},
          {.question = 276,
           .sensor = Enters(),
           .extras = {StandStill(CHECK_TARGET_TAG), TextAt({-3.2f, 0, 0})}},
          {.question = 278, .sensor = Enters(), .extras = {rope_on_target}},
          {.question = 279, .sensor = Enters(), .extras = {text_low}},
          {.question = 280,
           .sensor = Sensor{.on_clear = FreezeOther},
           .extras = {TextColour(BLACK), TextAt({-3.28f, 0, 0})}},
          {.question = 284, .sensor = Enters()},
          {.question = 287, .sensor = Enters(COUNT_DOWN)},
          {.question = 288, .sensor = Enters()},
          {.question = 292, .sensor = Enters()},
          {.question = 294, .sensor = Enters(COUNT_DOWN)},
          {.question = 298, .sensor = Enters()},
          {.question = 299, .sensor = Enters()},
          {.question = 300, .sensor = Enters(), .extras = {rope_on_target}},
          {.question = 307, .sensor = Enters()},
          {.question = 318,
           .sensor = Enters(),
           .extras = {StandStill(QUEST_ITEM_TAG),
                      StandStill(CHECK_TARGET_TAG, ReleaseColour::FirstInClearColour)}},
          {.question = 323,
           .sensor = Sensor{.on_clear = SlideIntoGoal({.seconds = 0.3f})},
           .extras = {rope_on_target}},
          {.question = 325,
           .sensor = Leaves(COUNT_DOWN, EVERY_TARGET),
           .extras = {RopeOn(Targets(), {.width = 0.03f})}},
          {.question = 326, .sensor = Leaves(), .extras = {thin_rope_on_target}},
          {.question = 328,
           .sensor = Leaves(),
           .extras = {StandStill(QUEST_ITEM_TAG), StandStill(CHECK_TARGET_TAG)}},
          {.question = 330, .sensor = Leaves(), .extras = {RopeOn(Items())}},
          {.question = 333, .sensor = Enters(COUNT_DOWN)},
          {.question = 335, .sensor = Leaves(), .extras = {RopeOn(Items())}},
          {.question = 336, .sensor = Leaves()},
          {.question = 338, .sensor = Leaves()},
          {.question = 341, .sensor = Enters(), .extras = {thin_rope_on_target}},
          {.question = 343, .sensor = Enters(COUNT_DOWN)},
          {.question = 344,
           .sensor = Sensor{.count_down = COUNT_DOWN,
                            .on_clear = [](const Touch& touch) { LiftGoal(touch.question, true); }},
           .extras = {rope_on_target},
           .on_question_reset = [](JudgeQuestion& question) { LiftGoal(question, false); }},
          {.question = 348, .sensor = Enters()},
          {.question = 349, .sensor = Leaves()},
          {.question = 351, .sensor = Enters(), .extras = {thin_rope_on_target}},
          {.question = 353, .sensor = Enters(COUNT_DOWN)},
          {.question = 354, .sensor = Enters()},
          {.question = 356, .sensor = Enters()},
          {.question = 359,
           .sensor = Enters(),
           .extras = {StandStill(CHECK_TARGET_TAG, ReleaseColour::FirstInClearColour)}},
          {.question = 360, .sensor = Enters()},
          {.question = 363, .sensor = Leaves(COUNT_DOWN, EVERY_TARGET)},
          {.question = 365, .sensor = Leaves()},
          {.question = 367, .sensor = Enters()},
          {.question = 369, .sensor = Enters(COUNT_DOWN)},
          {.question = 370, .sensor = Enters(), .extras = {StandStill(CHECK_TARGET_TAG)}},
          {.question = 373, .sensor = Enters(), .extras = {TextAt({0, -4.29f, 0})}},
          {.question = 376,
           .sensor = Enters(),
           .extras = {TextAt({0, 0.33f, 1}),
                      StandStill(CHECK_TARGET_TAG, ReleaseColour::FirstInClearColour)}},
          {.question = 378, .sensor = Enters(COUNT_DOWN)},
          {.question = 379, .sensor = Enters()},
          {.question = 380, .sensor = Enters(), .extras = {StandStill(QUEST_ITEM_TAG)}},
          {.question = 386, .sensor = Enters(COUNT_DOWN), .extras = {LayersLooseApart}},
          {.question = 387, .sensor = Enters(), .extras = {StandStill(QUEST_ITEM_TAG)}},
          {.question = 389, .sensor = Enters(COUNT_DOWN)},
          {.question = 396, .sensor = Enters(COUNT_DOWN), .extras = {StrokeOnItemReleasesTarget}},
          {.question = 403, .sensor = Leaves()},
          {.question = 404, .sensor = Enters()},
          {.question = 405,
           .sensor = Enters(),
           .extras = {StandStill(CHECK_TARGET_TAG, ReleaseColour::FirstInClearColour)}},
          {.question = 407, .sensor = Leaves()},
          {.question = 409, .sensor = Enters(COUNT_DOWN), .extras = {RopeOn(Goal())}},
          {.question = 410, .sensor = Enters()},
          {.question = 411, .sensor = Enters(COUNT_DOWN), .extras = {RopeOn(Goal())}},
          {.question = 412, .sensor = Enters(COUNT_DOWN)},
          {.question = 414,
           .sensor = Leaves(),
           .extras = {StandStill(QUEST_ITEM_TAG), StandStill(CHECK_TARGET_TAG)}},
          {.question = 415, .sensor = Enters()},
          {.question = 416, .sensor = Enters()},
          {.question = 418, .sensor = Enters()},
          // Every yellow part must still hang when the target arrives; then it spins into place.
          {.question = 425,
           .sensor = Sensor{.on_clear = SpinsInWhileEightHang},
           .extras = {StandStill(QUEST_ITEM_TAG), StandStill(CHECK_TARGET_TAG)}},
          {.question = 426, .sensor = Enters()},
          {.question = 427, .sensor = Leaves()},
          {.question = 428, .sensor = Enters(COUNT_DOWN)},
          // A target in the goal, once no item is left in one.
          {.question = 429,
           .sensor = Enters(),
           .elements = {{.objects = Items(),
                         .undo_on_exit = true,
                         .compare = {.mine = QUEST_ITEM_TAG, .target = CLEAR_TARGET_TAG},
                         .default_clear = true}}},
          {.question = 431, .sensor = Enters(COUNT_DOWN)},
          {.question = 434, .sensor = Enters(), .extras = {rope_on_target}},
          {.question = 436, .sensor = Enters(COUNT_DOWN)},
          {.question = 437, .sensor = Leaves()},
          {.question = 440, .sensor = Leaves()},
          {.question = 442, .sensor = Enters(COUNT_DOWN)},
          // The floor lets everything through.
          {.question = 443,
           .sensor = Enters(false, 4),
           .extras = {CollidersOffWhilePlayed(Pick::First(FIELD_BOTTOM_TAG))}},
          {.question = 446, .sensor = Enters(COUNT_DOWN)},
          {.question = 447, .sensor = Enters(false, EVERY_TARGET)},
          {.question = 452, .sensor = Enters(COUNT_DOWN, EVERY_TARGET)},
          {.question = 456,
           .sensor = Enters(COUNT_DOWN),
           .extras = {RopeOn(Pick::Named("parts_velk_spotlight_light"),
                             {.color = Color{0.5f, 0.5f, 0.5f, 1}})}},
          {.question = 457, .sensor = Enters(COUNT_DOWN)},
          {.question = 461,
           .sensor = Leaves(),
           .extras = {CollidersOffWhilePlayed(Pick::First(FIELD_BOTTOM_TAG)),
                      JapaneseSignOnlyInJapanese}},
          {.question = 462, .sensor = Enters(COUNT_DOWN)},
          {.question = 464, .sensor = Enters()},
          {.question = 465, .sensor = Enters(COUNT_DOWN)},
          {.question = 471, .sensor = Enters()},
          {.question = 473, .sensor = Leaves()},
          {.question = 474, .sensor = Enters(), .extras = {RopeOn(Target().Parents())}},
          {.question = 481, .sensor = Enters(COUNT_DOWN, EVERY_TARGET)},
          {.question = 483, .sensor = Enters(COUNT_DOWN)},
          {.question = 484, .sensor = Enters(COUNT_DOWN)},
          {.question = 485, .sensor = Strikes()},
          {.question = 488, .sensor = Leaves(false)},
          {.question = 489, .sensor = Leaves()},
          {.question = 490, .sensor = Leaves()},
          {.question = 491, .sensor = Enters()},
          {.question = 492, .gravity = ZERO_GRAVITY, .sensor = Leaves(false)},
          {.question = 495, .sensor = Enters(COUNT_DOWN)},
          {.question = 497, .sensor = Enters(COUNT_DOWN)},
          {.question = 503, .sensor = Enters(), .extras = {RopeOn(FirstSpringJointObject())}},
          {.question = 504, .sensor = Leaves()},
          {.question = 506, .sensor = Enters(COUNT_DOWN), .extras = {StandStill(QUEST_ITEM_TAG)}},
          {.question = 507,
           .sensor = Enters(false, EVERY_TARGET),
           .extras = {StandStill(CHECK_TARGET_TAG, ReleaseColour::AllInClearColour)}},
          {.question = 508,
           .sensor = Enters(),
           .extras = {StandStill(QUEST_ITEM_TAG), RopeOn(Items())}},
          // A target that touches the item turns white and spoils the attempt until a retry.
          {.question = 509,
           .sensor = Enters(),
           .elements = {{.objects = Item(),
                         .compare = {.mine = QUEST_ITEM_TAG},
                         .default_clear = true,
                         .on_clear = WhitenOther}},
           .on_question_reset = TargetInClearColour},
          {.question = 510, .sensor = Enters()},
          {.question = 511, .sensor = Enters()},
          {.question = 513, .sensor = Enters()},
          {.question = 514, .sensor = Enters(COUNT_DOWN)},
          {.question = 515, .sensor = Enters(COUNT_DOWN)},
          {.question = 517, .sensor = Enters(COUNT_DOWN, 2)},
          {.question = 518, .sensor = Enters(COUNT_DOWN)},
          {.question = 519, .sensor = Enters(COUNT_DOWN, EVERY_TARGET)},
          {.question = 520, .sensor = Leaves()},
          {.question = 522, .sensor = Strikes()},
          // Flung at the start and again at each retry.
          {.question = 523,
           .sensor = Strikes(),
           .extras = {PushedAtEachStart(Target(), {2000, 2000}, -1000)}},
          {.question = 527, .sensor = Enters(COUNT_DOWN)},
          {.question = 528, .sensor = Enters(COUNT_DOWN), .on_judge_clear = BulbLightsUp},
          {.question = 533, .sensor = Enters(COUNT_DOWN)},
          {.question = 535, .gravity = ZERO_GRAVITY, .sensor = Enters(COUNT_DOWN, MOST_TARGETS)},
          // The count-down runs while no item is in the watched area.
          {.question = 537,
           .sensor = Enters(COUNT_DOWN),
           .elements = {{.objects = Pick::First(CHECK_AREA_TAG),
                         .undo_on_exit = true,
                         .compare = {.mine = CHECK_AREA_TAG, .target = QUEST_ITEM_TAG},
                         .default_clear = true}}},
          {.question = 538, .sensor = Enters(COUNT_DOWN, 2)},
          {.question = 544, .sensor = Leaves()},
          // Each target's spring slackens while an item is in it.
          {.question = 550,
           .sensor = Enters(COUNT_DOWN, EVERY_TARGET),
           .extras = {RopeOn(Targets()), SpringsSlackenUnderItems}},
          {.question = 554, .sensor = Leaves(), .extras = {StandStill(QUEST_ITEM_TAG)}},
          {.question = 557, .sensor = Leaves(COUNT_DOWN, EVERY_TARGET)},
          {.question = 558, .sensor = Enters()},
          {.question = 560, .sensor = Enters(), .extras = {rope_on_target}},
          {.question = 565, .sensor = Enters(COUNT_DOWN)},
          {.question = 567, .sensor = Enters()},
          {.question = 568, .sensor = Enters()},
          {.question = 570, .sensor = Enters()},
          {.question = 572, .sensor = Enters()},
          {.question = 573, .sensor = Enters()},
          {.question = 574, .sensor = Leaves(false)},
          {.question = 575,
           .sensor = Sensor{.on_clear =
                                [](const Touch& touch) {
                                  // Only adds the floor's colour to the clear. PreventClearJudge
                                  // is not called, unlike in the sliding actions above, so the
                                  // touch still counts as it is.
                                  ExtendUtil::SetColor(FindWithTag(FIELD_BOTTOM_TAG),
                                                       touch.question.m_Color);
                                }}},
          {.question = 576, .sensor = Enters()},
          {.question = 577, .sensor = Leaves()},
          {.question = 578, .sensor = Enters()},
          // The card drops its outline and slides, upright, into its place.
          {.question = 582,
           .sensor = Sensor{.on_clear = CardSlidesIntoPlace},
           .extras = {TextColour(BLACK)}},
          {.question = 589, .sensor = Leaves()},
          {.question = 593, .sensor = Leaves()},
          {.question = 600, .sensor = Enters(COUNT_DOWN)},
      });
}
