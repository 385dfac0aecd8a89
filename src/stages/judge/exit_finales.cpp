// Questions whose clear is shown with an exit: the target zooms to the middle and fades while the
// clear time shows, or the figure flies off behind a flash. The input is held from the judge's
// clear until the exit ends, and the question counts as cleared then.
//
// The exits run on tweens whose ends lead on: in 583 the target's body object and "01_clearTime"
// each carry an AnimationNode and a sprite; in 588 the figure and "Fade" carry sprites, and "Fade"
// its AnimationNode.
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "gimmicks/anchored_joint_line_renderer.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/rigidbody_2d_util.h"
#include "puzzle/vocabulary.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

using enum CollisionType;

const Color SEEN = Color::White();
const Color UNSEEN = Color::White().WithAlpha(0);

// Starts the exit: the judge's own clear is held back, the input held and the strokes removed.
void BeginExit(JudgeQuestion& question) {
  question.Judge().PreventGameClear();
  question.SetIsReceiveInput(false);
  PhysicsDrawManagerScript::Instance()->ClearDrewObjects();
}

// The target on the floor zooms to the middle and fades, while the clear time comes up.
void TargetZoomsAway(JudgeQuestion& question) {
  BeginExit(question);
  const Ref<Body> body = ExtendUtil::GetRigidbody(FindWithTag(CHECK_TARGET_TAG));
  const Ref<SceneObject> target = body->Object();
  const Ref<SceneObject> time = question.Object().FindChild("01_clearTime");
  time->SetActive(true);
  Rigidbody2DUtil::SetIsKinematic(body, true);
  if (const Ref<Collider> outline = FirstPolygonCollider(*target)) outline->SetEnabled(false);
  constexpr float ZOOM = 0.6f, FADE = 0.3f;
  const Ref<AnimationNode> node = target->GetComponent<AnimationNode>();
  const Ref<AnimationNode> shown = time->GetComponent<AnimationNode>();
  const Ref<JudgeQuestion> owner = &question;
  const Action<> cleared = {owner.Get(), [owner] {
                              owner->SetIsReceiveInput(true);
                              owner->GameClear();
                            }};
  const Action<> faded = {owner.Get(),
                          [node, cleared] { node->AnimateColor(UNSEEN, FADE, cleared); }};
  node->AnimatePosition({0, -5.24f, 0}, ZOOM);
  node->AnimateRotation(360, ZOOM);
  node->AnimateScale({4.8f, 4.8f, 0}, ZOOM,
                     {owner.Get(), [shown, faded] { shown->AnimateColor(SEEN, FADE, faded); }});
}

// Each "check_target" that touches the figure cuts it loose from its holder: the holder, its
// parent, loses its sprite and collider, and its rope is cut.
void CutLoose(const Touch& touch) {
  const Ref<SceneObject> holder = touch.it.Parent();
  const auto sprites = ExtendUtil::GetComponentList<SpriteRenderer>(holder);
  if (!sprites.empty()) sprites.front()->SetEnabled(false);
  const auto colliders = ExtendUtil::GetComponentList<Collider>(holder);
  if (!colliders.empty()) colliders.front()->SetEnabled(false);
  if (const auto own = touch.it.GetComponent<Collider>()) own->SetEnabled(false);
  if (const auto rope = touch.it.GetComponent<AnchoredJointLineRenderer>()) rope->Cut();
}

void TieAgain(JudgeQuestion&, SceneObject& it) {
  const Ref<SceneObject> holder = it.Parent();
  const auto sprites = ExtendUtil::GetComponentList<SpriteRenderer>(holder);
  if (!sprites.empty()) sprites.front()->SetEnabled(true);
  const auto colliders = ExtendUtil::GetComponentList<Collider>(holder);
  if (!colliders.empty()) colliders.front()->SetEnabled(true);
  if (const auto own = it.GetComponent<Collider>()) own->SetEnabled(true);
}

Routine ClearWait(Ref<JudgeQuestion> question) {
  co_await Seconds(0.5f);
  question->SetIsReceiveInput(true);
  question->GameClear();
}

// The figure, the body of the first "clear_target", flies down and grows; a flash covers the clear
// effect coming up, and half a second later the question counts as cleared.
void FigureFliesAway(JudgeQuestion& question) {
  question.SetIsReceiveInput(false);
  PhysicsDrawManagerScript::Instance()->ClearDrewObjects();
  question.Judge().PreventGameClear();
  const Ref<Body> body = ExtendUtil::GetRigidbody(FindWithTag(CLEAR_TARGET_TAG));
  const Ref<SceneObject> figure = body->Object();
  Rigidbody2DUtil::SetIsKinematic(body, true);
  for (const auto& collider : ExtendUtil::GetComponentList<Collider>(figure)) {
    collider->SetEnabled(false);
  }
  const Ref<SceneObject> effect = question.Object().FindChild("ClearEffect");
  const Ref<SceneObject> fade = question.Object().FindChild("Fade");
  const Ref<AnimationNode> node = figure->AddComponent<AnimationNode>();
  constexpr float FLIGHT = 0.5f, FLASH = 0.3f;
  const Ref<JudgeQuestion> owner = &question;
  const Action<> wait = {owner.Get(), [owner] { owner->StartRoutine(ClearWait(owner)); }};
  const Action<> flashed = {owner.Get(), [effect, figure, fade, wait] {
                              effect->SetActive(true);
                              figure->SetPosition({999, 999, 0});
                              fade->GetComponent<AnimationNode>()->AnimateColor(UNSEEN, FLASH,
                                                                                wait);
                            }};
  node->AnimatePosition({-1.57f, -9.15f, 0}, FLIGHT);
  node->AnimateRotation(360, FLIGHT);
  node->AnimateScale({3, 3, 1}, FLIGHT, {owner.Get(), [fade, flashed] {
                                           fade->SetActive(true);
                                           fade->GetComponent<AnimationNode>()->AnimateColor(
                                               SEEN, FLASH, flashed);
                                         }});
}

}  // namespace

void AddExitFinaleQuestions(Registry& registry) {
  AddJudgeRows(registry,
               {
                   {.question = 583,
                    .elements = {{.objects = Target(),
                                  .undo_on_exit = true,
                                  .compare = {.mine = "", .target = FIELD_BOTTOM_TAG}}},
                    .count_down = COUNT_DOWN,
                    .on_judge_clear = TargetZoomsAway},
                   {.question = 588,
                    .elements = {{.objects = Targets(),
                                  .compare = {.mine = CHECK_TARGET_TAG, .target = CLEAR_TARGET_TAG},
                                  .on_clear = CutLoose,
                                  .on_question_reset = TieAgain}},
                    .extras = {RopeOn(Targets())},
                    .on_judge_clear = FigureFliesAway},
               });
}
