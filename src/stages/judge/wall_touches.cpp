// Questions whose target, the first "check_target", must reach a wall of the field.
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "framework/extend_util.h"
#include "gimmicks/jelly_props.h"
#include "puzzle/vocabulary.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

// Items that the target must not touch on its way: each holds until it is touched, and shows it.
ElementRow ItemsToAvoid() {
  // The row starts out clear, so a question that uses it begins with its items in order, and a
  // touch can only spoil that. The paint put on by the touch is matched by the whitening at reset,
  // so a change to one needs the same change to the other.
  return {.objects = Items(),
          .event = CollisionType::COLLISION_ENTER,
          .compare = {.mine = QUEST_ITEM_TAG},
          .default_clear = true,
          .on_clear = PaintIt,
          .on_reset = WhitenIt};
}

// Looks on the object itself first and turns to its parents only when nothing is there, so an item
// may be tagged on the jelly or on a part below it. The bursts below use the result unchecked: one
// of the two places must hold the component.
Ref<JellySpriteExtension> JellyOf(SceneObject& object) {
  const auto own = object.GetComponent<JellySpriteExtension>();
  return own ? own : object.GetComponentInParent<JellySpriteExtension>();
}

// A soft item that bursts at the target's first blow: an element outside the judge serves only as
// the item's contact hub. `burst` runs once until the retry, and `mend` at the retry.
ElementRow BreaksAtFirstBlow(std::function<void(JudgeQuestion&, SceneObject& item)> burst,
                             std::function<void(JudgeQuestion&)> mend) {
  // Both callbacks are captured by value, because the rule runs after this function has returned.
  return {.objects = Item(),
          .event = CollisionType::COLLISION_ENTER,
          .rule =
              [burst, mend](JudgeQuestion& question, QuestionElement& hub) {
                // The hit action and the reset delegate share this flag. It lives on the heap
                // because both outlast the rule's own call, and each item's hub gets its own.
                const auto broken = std::make_shared<bool>(false);
                const Ref<SceneObject> item = hub.Object();
                hub.AddOnHitAction(EventTarget::CollisionAction(
                    {&hub, [&question, broken, item, burst](const Collision& collision) {
                       // The tag is tested before the flag, so a blow from anything else leaves
                       // the burst unspent. If another item hits first, nothing happens; the
                       // target's next blow bursts the item, and its blows after that return here
                       // until the retry.
                       if (!collision.OtherObject().HasTag(CHECK_TARGET_TAG) || *broken) return;
                       *broken = true;
                       // The flag is already set at this point, so a further contact raised while
                       // the burst runs cannot start a second one.
                       burst(question, *item);
                     }}));
                // The reset does not ask whether the item ever burst, so `mend` must do no harm to
                // an unbroken one.
                question.RegisterResetDelegate({&hub, [&question, broken, mend] {
                                                  *broken = false;
                                                  mend(question);
                                                }});
              },
          .in_judge = false};
}

// The target passes through every item once one has burst.
void TargetIgnoresItems(bool ignore) {
  // The target must carry a collider, as it is used unchecked below, while an item without one is
  // simply skipped.
  const Ref<Collider> target = FindWithTag(CHECK_TARGET_TAG)->GetComponent<Collider>();
  for (const Ref<SceneObject> item : FindAllWithTag(QUEST_ITEM_TAG)) {
    if (const Ref<Collider> collider = item->GetComponent<Collider>()) {
      // Only pairs made of the target and an item change here; items go on meeting one another,
      // and the target still meets the walls.
      Physics::IgnoreCollision(*target, *collider, ignore);
    }
  }
}

// The callbacks capture nothing and find the target and items by tag when they run. The row itself
// is built at registration, so no object of the scene may be looked up while building it.
ElementRow BurstsAndLetsThrough() {
  return BreaksAtFirstBlow(
      [](JudgeQuestion&, SceneObject& item) {
        TargetIgnoresItems(true);
        JellyOf(item)->BreakJelly();
      },
      [](JudgeQuestion&) { TargetIgnoresItems(false); });
}

// The burst throws faces out, and the area behind the item opens.
ElementRow BurstsWithFaces() {
  // Looks the area up at each call for the same reason: the row is made before the question runs.
  // Only the collider is switched, so `false` opens the way and leaves the rest of the object as
  // it was.
  const auto set_area = [](bool solid) {
    FindWithTag(CHECK_AREA_TAG)->GetComponent<Collider>()->SetEnabled(solid);
  };
  // `set_area` is a local, so each callback keeps its own copy.
  return BreaksAtFirstBlow(
      [set_area](JudgeQuestion& question, SceneObject& item) {
        JellyOf(item)->BreakJelly();
        // The exploser is taken from the question's own object, not from the item, and must be
        // present there for the burst and for the retry.
        question.Object().GetComponent<JellyFaceExploser>()->Explose();
        set_area(false);
      },
      [set_area](JudgeQuestion& question) {
        // Undoes the burst's two lasting effects, the thrown faces and the opened area. It also
        // runs on a retry with no burst before it.
        question.Object().GetComponent<JellyFaceExploser>()->Reset();
        set_area(true);
      });
}

}  // namespace

void AddWallTouchQuestions(Registry& registry) {
  // These values are built once and copied into each row that names them, so an edit here reaches
  // all of those questions.
  const Extra rope_on_target = RopeOn(Target());
  const Extra held_items = StandStill(QUEST_ITEM_TAG);
  const WallTouch left = Touches(FIELD_LEFT_TAG);
  const WallTouch bottom = Touches(FIELD_BOTTOM_TAG);
  // The wall takes the clear colour in place of plain magenta.
  const WallTouch right_in_clear_colour = {.wall = FIELD_RIGHT_TAG, .on_clear = PaintOther};

  // A row that gives only a wall, such as 289, leaves its other fields at their defaults. In 303
  // and 313 the items to avoid count beside the wall, while the burst rows of 392 and 449 are kept
  // out of the judge and add only behaviour.
  AddJudgeRows(
      registry,
      {
          {.question = 262, .wall = bottom, .extras = {rope_on_target}},
          {.question = 265, .wall = bottom, .extras = {rope_on_target}},
          {.question = 266, .wall = left, .extras = {held_items}},
          {.question = 268, .wall = left, .extras = {held_items}},
          {.question = 272, .wall = right_in_clear_colour, .extras = {rope_on_target}},
          {.question = 281, .wall = bottom, .extras = {rope_on_target}},
          {.question = 282, .wall = left, .extras = {held_items}},
          {.question = 289, .wall = left},
          {.question = 291, .wall = left},
          {.question = 293, .wall = left},
          // Loose bodies: the target's and each item's parent start to move.
          {.question = 295,
           .wall = bottom,
           .extras = {MadeDynamic(Target().Parents()), RopeOn(Items()),
                      MadeDynamic(Items().Parents())}},
          {.question = 302, .wall = bottom, .extras = {held_items, rope_on_target}},
          {.question = 303, .wall = bottom, .elements = {ItemsToAvoid()}},
          {.question = 304, .wall = left},
          {.question = 305, .wall = left},
          {.question = 306, .wall = left},
          {.question = 309, .wall = left, .extras = {rope_on_target}},
          {.question = 313, .wall = bottom, .elements = {ItemsToAvoid()}},
          {.question = 316, .wall = left},
          {.question = 317, .wall = left},
          {.question = 319, .wall = bottom, .extras = {rope_on_target}},
          {.question = 320, .wall = left},
          {.question = 321, .wall = left, .extras = {RopeOn(Item(), {.width = 0.03f})}},
          {.question = 327, .wall = left},
          {.question = 329, .wall = left},
          {.question = 332, .wall = left},
          {.question = 342, .wall = left},
          {.question = 345, .wall = left, .extras = {held_items}},
          {.question = 347, .wall = left},
          {.question = 350, .wall = bottom},
          {.question = 352, .wall = left},
          {.question = 355, .wall = left, .extras = {held_items}},
          {.question = 362, .wall = left},
          {.question = 366, .wall = left, .extras = {held_items}},
          {.question = 368, .wall = left, .extras = {held_items}},
          {.question = 372, .wall = left},
          {.question = 377, .wall = left},
          {.question = 392, .wall = left, .elements = {BurstsAndLetsThrough()}},
          {.question = 406, .wall = left},
          {.question = 417, .wall = left},
          {.question = 419, .wall = bottom},
          {.question = 420, .wall = right_in_clear_colour, .extras = {rope_on_target}},
          {.question = 435, .wall = Touches(FIELD_RIGHT_TAG)},
          {.question = 449, .wall = Touches(FIELD_RIGHT_TAG), .elements = {BurstsWithFaces()}},
          {.question = 476,
           .wall = left,
           .extras = {StandStill(CHECK_TARGET_TAG), TextAt({0, -4.45f, 0})}},
          {.question = 479,
           .wall = bottom,
           .extras = {StandStill(CHECK_TARGET_TAG), TextAt({-3.23f, 0, 0})}},
          {.question = 480,
           .wall = bottom,
           .extras = {StandStill(CHECK_TARGET_TAG), TextAt({-3.23f, 0, 0})}},
          {.question = 494, .wall = left, .extras = {held_items, TextAt({-3.23f, 0, 0})}},
          {.question = 496, .wall = left},
          {.question = 498, .wall = bottom, .extras = {TextAt({0, -4.45f, 0})}},
          {.question = 500, .wall = left},
          {.question = 505, .wall = Touches(FIELD_RIGHT_TAG)},
          {.question = 516, .wall = left},
          {.question = 542, .wall = left},
          {.question = 549, .wall = left},
          {.question = 552, .wall = bottom},
          {.question = 553, .wall = bottom, .extras = {held_items}},
          {.question = 566, .wall = left},
          {.question = 569, .wall = left},
          {.question = 579, .wall = left},
          {.question = 580, .wall = left},
          {.question = 584, .wall = left},
      });
}
