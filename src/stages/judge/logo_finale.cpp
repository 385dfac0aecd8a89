// The target that reaches the goal flies into the ring, the mark spins up, and the picture shows
// behind a fade before the question counts as cleared. The input is held for the whole show.
#include "engine/physics/collider.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/rigidbody_2d_util.h"
#include "puzzle/vocabulary.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

constexpr char FADE_NAME[] = "Fade";
constexpr char PICTURE_NAME[] = "parts_velk_logo_haikei";
constexpr char RING_NAME[] = "parts_velk_rogo_ring";
constexpr char MARK_NAME[] = "MarkObject";
constexpr Color LOGO_PINK = {0.8901961f, 0, 0.49803922f, 1};

// The result panel sits lower while the question is open.
void ResultLowered(JudgeQuestion& question) {
  const Ref<SceneObject> result = FindWithTag(GAME_TAG)->FindChild(RESULT_NAME);
  result->SetPosition({0, -1.85f, 0});
  // The panel is looked up once and captured, and tested again at release because it may be gone
  // by then.
  question.RegisterReleaseDelegate({&question, [result] {
                                      if (result) result->SetPosition({0, 0, 0});
                                    }});
}

// Control runs through nested callbacks, defined last to first because each captures the next: the
// flight takes 0.6, the fade in 0.5 and the fade out 0.5, so the clear comes about 1.6 after the
// touch.
void LogoFinale(const Touch& touch) {
  PhysicsDrawManagerScript::Instance()->ClearDrewObjects();
  touch.question.SetIsReceiveInput(false);
  touch.element.PreventClearJudge();
  // The body turns kinematic and the collider goes off before any animation starts, so that
  // physics does not pull against the flight.
  const Ref<Body> body = ExtendUtil::GetRigidbody(touch.other);
  Rigidbody2DUtil::SetIsKinematic(body, true);
  touch.other.GetComponent<Collider>()->SetEnabled(false);

  const Ref<SceneObject> root = FindWithTag(QUEST_MAIN_TAG);
  const Ref<SceneObject> fade = root->FindChild(FADE_NAME);
  const Ref<AnimationNode> fading = fade->AddComponent<AnimationNode>();
  fade->SetActive(true);
  const Ref<SceneObject> picture = root->FindChild(PICTURE_NAME);
  // The node comes from the object that holds the body, which need not be the one that was
  // touched. This object, the ring and the mark must already have an AnimationNode; only the fade
  // is given one here.
  const Ref<AnimationNode> arrived = body->Object().GetComponent<AnimationNode>();
  const Ref<SceneObject> ring_object = FindByName(RING_NAME);
  const Ref<AnimationNode> ring = ring_object->GetComponent<AnimationNode>();
  Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(ring_object), true);
  // The callbacks run after this function has returned, so they capture this reference and not
  // `touch`.
  const Ref<JudgeQuestion> question = touch.question;

  const auto cleared = [question] {
    question->SetIsReceiveInput(true);
    question->Judge().GameClear();
  };
  const auto shown = [picture, fading, cleared] {
    picture->SetActive(true);
    fading->FadeOut(0.5f, cleared);
  };
  const auto arrived_in_ring = [fading, ring, arrived, shown] {
    const Ref<AnimationNode> mark = FindByName(MARK_NAME)->GetComponent<AnimationNode>();
    // These run for 1, twice as long as the fade in, so they are still going when the picture is
    // switched on.
    mark->AnimateRotation(360, 1);
    mark->AnimateScale({3, 3, 0}, 1);
    ring->AnimateColor(LOGO_PINK, 1);
    arrived->AnimateColor(LOGO_PINK, 1);
    fading->FadeIn(0.5f, shown);
  };
  ring->AnimatePosition({0, 0, 0}, 0.6f);
  arrived->AnimatePosition({0.1f, -0.21f, 0}, 0.6f);
  // Only the rotation carries the callback; the two position moves share its length of 0.6, so a
  // change to one length must be made to all three.
  arrived->AnimateRotation(0, 0.6f, arrived_in_ring);
}

}  // namespace

void AddLogoFinaleQuestion(Registry& registry) {
  AddJudgeRows(
      registry,
      {{.question = 444, .early = {ResultLowered}, .sensor = Sensor{.on_clear = LogoFinale}}});
}
