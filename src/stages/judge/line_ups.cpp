// Questions in which pieces must stand in a given arrangement: numbered pieces stacked so that each
// sees the one before it above, letters upright in the right order, logo parts upright in pairs, a
// figure's parts each within its angle.
#include <limits>

#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/rigidbody_2d_util.h"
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

// Every target on the floor, and the logo's pairs "c0" and "c1" to "c6" and "c7": each even piece
// must overlap its partner while standing within 5 degrees of upright.
std::vector<ElementRow> LogoOnTheFloor() {
  std::vector<ElementRow> elements = {
      {.objects = Targets(),
       .undo_on_exit = true,
       .compare = {.mine = CHECK_TARGET_TAG, .target = FIELD_BOTTOM_TAG}}};
  for (int first = 0; first < 8; first += 2) {
    ElementRow pair = NamedPair("c", first);
    pair.rotation = RotationLimit{0, 5};
    elements.push_back(std::move(pair));
  }
  return elements;
}

// The parts of the logo fly to their places and turn white; the screen fades to the finished
// picture and back, and then the question is cleared. The last part's colour change starts the
// fade, so that part needs a sprite, or the input stays held.
void GatherTheLogo(JudgeQuestion& question) {
  struct Part {
    const char* name;
    Vec2 place;
  };
  static constexpr Part PARTS[] = {{"parts_velk_logo_V", {-3.66f, -2.85f}},
                                   {"parts_velk_logo_E", {-2.03f, -2.85f}},
                                   {"parts_velk_logo_L", {-0.39000005f, -2.85f}},
                                   {"parts_velk_logo_K", {1.74f, -2.85f}},
                                   {"parts_velk_logo_slush", {4.13f, -2.85f}}};
  constexpr float FLIGHT = 0.6f, FADE = 0.5f;

  question.SetIsReceiveInput(false);
  PhysicsDrawManagerScript::Instance()->ClearDrewObjects();
  question.Judge().PreventGameClear();
  const Ref<SceneObject> fade = question.Object().FindChild("Fade");
  const Ref<SceneObject> picture = question.Object().FindChild("parts_velk_logo_haikei");
  if (!fade || !picture) return;
  Ref<AnimationNode> fading;
  for (const Part& part : PARTS) {
    const Ref<SceneObject> object = FindByName(part.name);
    if (!object) return;
    const Ref<Body> body = ExtendUtil::GetRigidbody(object);
    SceneObject& carrier = body->Object();
    const auto colliders = ExtendUtil::GetComponentList<Collider>(carrier);
    if (!colliders.empty()) colliders.front()->SetEnabled(false);
    const Ref<AnimationNode> node = carrier.AddComponent<AnimationNode>();
    fading = fade->AddComponent<AnimationNode>();
    fade->SetActive(true);
    Rigidbody2DUtil::SetIsKinematic(body, true);
    node->AnimateRotation(360, FLIGHT);
    node->AnimatePosition({part.place.x, part.place.y, 0}, FLIGHT);
    if (&part != &PARTS[std::size(PARTS) - 1]) {
      node->AnimateColor(Color::White(), FLIGHT);
      continue;
    }
    const Ref<JudgeQuestion> owner = &question;
    const Action<> cleared = {owner.Get(), [owner] {
                                owner->SetIsReceiveInput(true);
                                owner->Judge().GameClear();
                              }};
    const Action<> shown = {owner.Get(), [fading, picture, cleared] {
                              picture->SetActive(true);
                              fading->FadeOut(FADE, cleared);
                            }};
    node->AnimateColor(Color::White(), FLIGHT,
                       {owner.Get(), [fading, shown] { fading->FadeIn(FADE, shown); }});
  }
}

// Each of the figure's seven parts must stay within 40 degrees of its own angle while the figure,
// the first "check_target", keeps its contact with the floor. Only a part whose window reaches
// below 0 takes angles above 180 as negative, so the head's and the hips' windows end at 360: the
// head leans back to 310 but not forward past upright.
std::vector<ElementRow> FigureInPosture() {
  struct Part {
    const char* name;
    float angle;
  };
  static constexpr Part PARTS[] = {{"Atama", 350},  {"Mune", 0}, {"Hara", 0}, {"Kosi", 355},
                                   {"Hutomomo", 0}, {"Sune", 0}, {"Asi", 0}};
  std::vector<ElementRow> elements;
  for (const Part& part : PARTS) {
    elements.push_back({.objects = Pick::Named(part.name),
                        .default_clear = true,
                        .rotation = RotationLimit{part.angle, 40},
                        .no_contacts = true});
  }
  elements.push_back({.objects = Target(),
                      .event = TRIGGER_EXIT,
                      .undo_on_exit = true,
                      .compare = {.mine = CHECK_TARGET_TAG, .target = FIELD_BOTTOM_TAG},
                      .default_clear = true});
  return elements;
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
          {.question = 441,
           .elements = LogoOnTheFloor(),
           .count_down = COUNT_DOWN,
           .on_judge_clear = GatherTheLogo},
          {.question = 536, .elements = FigureInPosture(), .count_down = COUNT_DOWN},
      });
  registry.Add<LettersInARow>("Question391", 391, std::vector<std::string>{"9Bo", "me", "r"});
  registry.Add<LettersInARow>("Question395", 395,
                              std::vector<std::string>{"Ke", "u", "r", "Bo", "mer"});
}
