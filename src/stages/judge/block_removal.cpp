// Questions in which a block piece enters its goal, and blocks then leave the field before the
// clear. The input is held while they go, so that no retry meets them half-way.
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/clear_effects.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

void TakeAway(Ref<SceneObject> object) {
  const auto sprites = ExtendUtil::GetComponentList<SpriteRenderer>(object);
  if (!sprites.empty()) sprites.front()->SetEnabled(false);
}

void TakeCollidersAway(Ref<SceneObject> object) {
  for (const auto& collider : ExtendUtil::GetComponentList<Collider>(object)) {
    collider->SetEnabled(false);
  }
}

// The piece and the wall of blocks it opened go together.
Routine ClearBlockWall(Ref<QuestionElement> element, Ref<SceneObject> wall,
                       Ref<SceneObject> piece) {
  co_await Seconds(0.25f);
  element->SetClear(true);
  TakeAway(wall);
  TakeAway(piece);
  TakeCollidersAway(wall);
  TakeCollidersAway(piece);
}

void MakeNearestBodyDynamic(Ref<SceneObject> object) {
  Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(object), false);
}

Ref<Body> AddHeldBody(Ref<SceneObject> object) {
  const auto body = object->AddComponent<Body>();
  Rigidbody2DUtil::SetIsKinematic(body, true);
  body->SetMass(5);
  return body;
}

// The side that entered ("top" or "bottom") loses its block and the ground under it; the other side
// keeps its block, which now rides on it.
Routine SwapBlocks(Ref<QuestionElement> element, std::string entered) {
  co_await Seconds(0.2f);
  const std::string other = entered == "top" ? "bottom" : "top";
  const Ref<SceneObject> entered_block = FindByName("block_" + entered);
  const Ref<SceneObject> other_side = FindByName(other);
  const Ref<SceneObject> other_block = FindByName("block_" + other);
  const Ref<SceneObject> entered_side = FindByName(entered);
  const Ref<SceneObject> terrain = FindByName("Terrain");

  // Out of the simulation: it neither moves nor collides any more.
  entered_block->Parent()->Parent()->GetComponent<Body>()->SetEnabled(false);
  AddHeldBody(other_side);
  other_block->SetParent(other_side);
  AddHeldBody(entered_side);
  terrain->SetActive(false);
  entered_block->SetActive(false);
  co_await Seconds(0.1f);
  element->SetClear(true);
}

bool IsSideName(const std::string& name) { return name == "top" || name == "bottom"; }

// Only a side that can swap starts the swap, and only once in the life of the question.
class BlockSwap : public JudgeQuestion {
 public:
  BlockSwap()
      : JudgeQuestion({.question = 374,
                       .elements = {{.objects = Goal()}},
                       .extras = {[](JudgeQuestion&) {
                         MakeNearestBodyDynamic(FindWithTag(CHECK_TARGET_TAG));
                       }}}) {}

 private:
  void Start() override {
    JudgeQuestion::Start();
    Elements().back()->AddOnClearAction({this, &BlockSwap::OnArrival});
  }

  void OnArrival(SceneObject& arrived) {
    const Ref<QuestionElement> element = Elements().back();
    element->SetClear(false);
    if (m_Started || !IsSideName(arrived.Name())) return;
    m_Started = true;
    RunHoldingInput(*this, SwapBlocks(element, arrived.Name()));
  }

  bool m_Started = false;
};

}  // namespace

void AddBlockRemovalQuestions(Registry& registry) {
  AddJudgeRows(
      registry,
      {
          {.question = 364,
           .sensor = Sensor{.on_clear =
                                [](const Touch& touch) {
                                  touch.element.SetClear(false);
                                  RunHoldingInput(
                                      touch.question,
                                      ClearBlockWall(touch.element, FindWithTag(QUEST_ITEM_TAG),
                                                     FindWithTag(CHECK_TARGET_TAG)));
                                }},
           .extras = {[](JudgeQuestion&) {
             MakeNearestBodyDynamic(FindWithTag(CHECK_TARGET_TAG));
           }}},
      });
  registry.Add<BlockSwap>("Question374");
}
