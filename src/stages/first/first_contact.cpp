/*
 * Registers the questions that a single contact decides. Each entry pairs question numbers with a
 * FirstContact rule: an opening, the moment and test that the contact has to meet, and a reaction
 * to run on it. Wall hits share one moment and one kind of test, so they sit in a compact table
 * that AddWallHits expands; the others are written out as full rules. The reactions defined here
 * are plain functions that change the scene and then call GameClear on the script.
 */
#include "stages/first/first_contact.h"

#include "framework/extend_util.h"
#include "stages/first/families.h"

namespace {

// A marked object must hit a wall.
struct WallHit {
  // One row of the wall table. A row that leaves out paint or sensors gets the target for both,
  // while an explicit empty paint marks nothing.
  std::vector<int> questions;
  // A tag, compared with the object on the other side of the contact.
  const char* wall;
  std::optional<Gravity> gravity;
  Pick paint = Target();
  Pick sensors = Target();
  Pick release;
  FirstContact::Reaction reaction = FirstContact::HighlightAndClear;
};

// Unlike Vanish, this hands the wall to GameClear after hiding the quest root.
void VanishAtWall(FirstEraQuestion& script, SceneObject& wall) {
  HideAll(QUEST_ROOT_TAG);
  script.GameClear(wall);
}

void Vanish(FirstEraQuestion& script, SceneObject&) {
  HideAll(QUEST_ROOT_TAG);
  script.GameClear();
}

// If the hit object does not take the colour, its parent is tried. The question clears either way,
// even when there is no parent to paint.
void PaintHitOrItsParent(FirstEraQuestion& script, SceneObject& hit) {
  if (!ExtendUtil::SetColor(hit, script.m_Color) && hit.Parent()) {
    ExtendUtil::SetColor(hit.Parent(), script.m_Color);
  }
  script.GameClear();
}

// The result is dereferenced unchecked, so the scene of a question with this reaction has to
// contain an object of this name.
void HighlightQuestionMark(FirstEraQuestion& script, SceneObject&) {
  script.GameClear(*FindByName("parts_question"));
}

// Looks at the body, not at the collider that was touched, so a hit on any part of the piece
// counts. Only the first child is examined: a target placed second among the children would not
// pass, so their order in the scene matters.
bool IsTargetsBody(const Contact& contact) {
  const Ref<SceneObject> first = contact.other_body.Child(0);
  return contact.other_body.HasTag(QUEST_ROOT_TAG) && first && first->HasTag(CHECK_TARGET_TAG);
}

void AddWallHits(Registry& registry) {
  const char* const left = FIELD_LEFT_TAG;
  const char* const right = FIELD_RIGHT_TAG;
  const char* const floor = FIELD_BOTTOM_TAG;
  // Rows without names follow the order of the fields: questions, wall, gravity, paint, sensors,
  // release, reaction. Named rows may skip fields, which then keep their defaults, but must keep
  // the same order.
  const WallHit rows[] = {
      {{3, 6, 11, 15, 19, 20, 25, 26, 33, 36, 37, 42, 47, 48, 53, 57}, left},
      {{60, 63, 64, 66, 74, 121, 122, 128, 142, 229, 234}, left},
      {{22, 27, 84, 132, 222}, right},
      {{14, 23, 61, 88, 93, 124, 137}, floor},
      {.questions = {136, 224, 233, 235}, .wall = floor, .paint = {}},
      {.questions = {68, 76, 85}, .wall = floor, .paint = {}, .sensors = Targets()},
      {.questions = {7}, .wall = left, .release = Bodies()},
      {.questions = {94}, .wall = right, .paint = {}, .release = Bodies()},
      {.questions = {102}, .wall = floor, .release = Target().Parents(), .reaction = VanishAtWall},
      {.questions = {145}, .wall = left, .release = Pick::First(QUEST_ROOT_TAG)},
      {.questions = {146}, .wall = left, .paint = {}, .release = Bodies()},
      {.questions = {168}, .wall = left, .release = Pick::Named("parts_vertex").Parents()},
      {{175, 236}, floor, Gravity::TOP},
      {{176, 188, 203}, left, Gravity::BOTTOM_RIGHT},
      {{177}, left, Gravity::RIGHT},
      {.questions = {179},
       .wall = left,
       .gravity = Gravity::TOP_RIGHT,
       .paint = {},
       .sensors = Targets()},
      {{189}, floor, Gravity::BOTTOM_LEFT},
      {{195, 201}, floor, Gravity::LEFT},
      {{216}, floor, Gravity::RIGHT},
      {.questions = {220}, .wall = right, .gravity = Gravity::BOTTOM_LEFT, .release = Bodies()},
  };
  for (const WallHit& row : rows) {
    // Filled by position, so gravity, paint, sensors and release have to stay in the order in
    // which Opening declares them.
    const Opening opening{row.gravity, row.paint, row.sensors, row.release};
    AddQuestions<FirstContact>(
        registry, row.questions,
        FirstContact::Rule{opening, Moment::CollisionEnter, OtherTag(row.wall), row.reaction});
  }
}

}  // namespace

void AddFirstContactQuestions(Registry& registry) {
  AddWallHits(registry);

  const auto add = [&](const std::vector<int>& questions, const FirstContact::Rule& rule) {
    AddQuestions<FirstContact>(registry, questions, rule);
  };
  const auto just_clear = FirstContact::JustClear;
  const ContactTest target = OtherTag(CHECK_TARGET_TAG);
  const Opening goal{.sensors = Goal()};
  // The target is painted but the goal does the sensing, so in these rules the target is the other
  // side of the contact.
  const Opening marked{.paint = Target(), .sensors = Goal()};
  const Opening marked_weightless{Gravity::ZERO_GRAVITY, Target(), Goal()};

  // Something must enter the goal.
  add({1, 4, 24, 123, 131}, {.opening = goal});
  // Everything is left at the defaults of the rule.
  add({13}, {});
  // Quest items may enter the goal without any effect; anything else clears.
  add({8}, {.opening = goal, .test = !OtherTag(QUEST_ITEM_TAG)});
  add({44}, {.opening = goal, .test = !target});
  add({50}, {.opening = goal, .test = OtherLayer(QUESTION_LAYER)});
  add({172, 173}, {.opening = {Gravity::ZERO_GRAVITY, {}, Goal()}, .reaction = just_clear});

  // The target must enter it.
  add({18, 30, 34, 49, 69, 83, 87, 110, 126, 140, 143, 144, 148, 149},
      {.opening = marked, .test = target});
  add({150, 152, 153, 154, 155, 157, 158, 209, 225, 226, 237, 259},
      {.opening = marked, .test = target});
  add({171, 178}, {.opening = marked_weightless, .test = target});
  add({38}, {.opening = {.paint = Target(), .sensors = Area()}, .test = target});
  add({111}, {.opening = goal, .test = target});
  add({260}, {.opening = goal, .test = target, .reaction = just_clear});
  add({77}, {.opening = goal, .test = target, .reaction = PaintHitOrItsParent});
  add({89, 90},
      {.opening = {.paint = Area(), .sensors = Goal()}, .test = target, .reaction = just_clear});
  // Here the target does the sensing, so the test looks for the goal's tag on the other side.
  add({105}, {.opening = {.paint = Area(), .sensors = Target()},
              .test = OtherTag(CLEAR_TARGET_TAG),
              .reaction = just_clear});
  add({210}, {.opening = {.sensors = Goal(), .release = Target().Parents()},
              .test = target,
              .reaction = HighlightQuestionMark});
  // Without sensors in the opening, the test has to check both sides.
  add({213}, {.test = TargetMeetsGoal(), .reaction = just_clear});

  // Other moments.
  add({21}, {.test = MeetsFloor(), .reaction = just_clear});
  add({2},
      {{.paint = Goal(), .sensors = Goal()}, Moment::CollisionEnter, !MeetsFloor(), just_clear});
  // The constructor of ContactTest is explicit, so the plain function has to be wrapped by hand.
  add({29}, {marked, Moment::CollisionEnter, ContactTest(IsTargetsBody), just_clear});
  add({100}, {marked, Moment::CollisionEnter, target});
  add({107}, {{.paint = Target(), .sensors = Target(), .release = Target().Parents()},
              Moment::CollisionEnter,
              OtherTag(CLEAR_TARGET_TAG),
              Vanish});
  // The one rule here that clears on an exit: the target has to leave the goal.
  add({219}, {marked_weightless, Moment::TriggerExit, target, just_clear});
}
