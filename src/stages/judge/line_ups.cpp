// Questions in which pieces must stand in a given arrangement: numbered pieces stacked so that each
// sees the one before it above, letters upright in the right order, logo parts upright in pairs.
#include "framework/extend_util.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"
#include "stages/judge/letters_in_row.h"

namespace {

using enum CollisionType;

// The pieces are named "c" and their number. Each one but the first found must see, as the first
// other piece along the line towards its predecessor (the piece numbered one lower), that
// predecessor itself, higher than itself. Strokes and other things in between do not count.
bool SeesItsPredecessorAbove(SceneObject& piece) {
  const Ref<SceneObject> predecessor =
      FindByName(Numbered("c", ExtendUtil::GetIntFormString(piece.Name()) - 1));
  if (!predecessor) return false;
  const Vec2 from = piece.Position().XY();
  const Vec2 towards = ExtendUtil::GetVectorBetweenCoords(predecessor->Position().XY(), from);
  constexpr float UNLIMITED = std::numeric_limits<float>::infinity();
  for (const CastHit& hit : Physics::RayCast(from, towards, UNLIMITED)) {
    const auto colliders = ExtendUtil::GetComponentList<Collider>(HitObject(hit));
    if (colliders.empty() || !colliders.front()->Object().HasTag(CHECK_TARGET_TAG)) continue;
    const SceneObject& found = colliders.front()->Object();
    if (found.Name() == piece.Name()) continue;
    return found.Name() == predecessor->Name() && from.y < found.Position().y;
  }
  return false;
}

Pick AllTargetsButTheFirst() {
  return Pick([] {
    Objects pieces = FindAllWithTag(CHECK_TARGET_TAG);
    if (!pieces.empty()) pieces.erase(pieces.begin());
    return pieces;
  });
}

}  // namespace

void AddLineUpQuestions(Registry& registry) {
  AddJudgeRows(
      registry,
      {
          {.question = 390,
           .elements = {{.objects = Goal(), .undo_on_exit = true, .required = EVERY_TARGET},
                        {.objects = AllTargetsButTheFirst(),
                         .event = COLLISION_ENTER,
                         .poll = SeesItsPredecessorAbove}},
           // A rope snaps once its ends are more than 3 apart.
           .extras = {RopeOn(Targets(), {.max_distance = 3})}},
      });
  registry.Add<LettersInARow>("Question391", 391, std::vector<std::string>{"9Bo", "me", "r"});
  registry.Add<LettersInARow>("Question395", 395,
                              std::vector<std::string>{"Ke", "u", "r", "Bo", "mer"});
}
