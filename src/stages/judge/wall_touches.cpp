// Questions whose target, the first "check_target", must reach a wall of the field.
#include "framework/extend_util.h"
#include "puzzle/vocabulary.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

// Items that the target must not touch on its way: each holds until it is touched, and shows it.
ElementRow ItemsToAvoid() {
  return {.objects = Items(),
          .event = CollisionType::COLLISION_ENTER,
          .compare = {.mine = QUEST_ITEM_TAG},
          .default_clear = true,
          .on_clear = PaintIt,
          .on_reset = WhitenIt};
}

}  // namespace

void AddWallTouchQuestions(Registry& registry) {
  const Extra rope_on_target = RopeOn(Target());
  const Extra held_items = StandStill(QUEST_ITEM_TAG);
  const WallTouch left = Touches(FIELD_LEFT_TAG);
  const WallTouch bottom = Touches(FIELD_BOTTOM_TAG);
  // The wall takes the clear colour in place of plain magenta.
  const WallTouch right_in_clear_colour = {.wall = FIELD_RIGHT_TAG, .on_clear = PaintOther};

  AddJudgeRows(registry,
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
               });
}
