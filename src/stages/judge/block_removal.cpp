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

void MakeNearestBodyDynamic(Ref<SceneObject> object) {
  Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(object), false);
}

void BringBack(Ref<SceneObject> object) {
  const auto sprites = ExtendUtil::GetComponentList<SpriteRenderer>(object);
  if (!sprites.empty()) sprites.front()->SetEnabled(true);
  for (const auto& collider : ExtendUtil::GetComponentList<Collider>(object)) {
    collider->SetEnabled(true);
  }
}

// The piece and the wall of blocks it opened go together, the wall first.
Routine ClearBlockWall(Ref<QuestionElement> element, Objects going) {
  co_await Seconds(0.25f);
  element->SetClear(true);
  for (const Ref<SceneObject> object : going) TakeAway(object);
  for (const Ref<SceneObject> object : going) TakeCollidersAway(object);
}

// The piece counts only while it stands within 3 degrees of upright in the goal, but the wall,
// every "quest_item", and the piece go 0.25 s after any entry. A retry brings them back, so that a
// tilted entry does not end the question.
class FallingPiece : public JudgeQuestion {
 public:
  FallingPiece()
      : JudgeQuestion(
            {.question = 548,
             .elements = {{.objects = Target(),
                           .undo_on_exit = true,
                           .compare = {.mine = CHECK_TARGET_TAG, .target = CLEAR_TARGET_TAG},
                           .rotation = RotationLimit{0, 3}}},
             .extras = {
                 [](JudgeQuestion&) { MakeNearestBodyDynamic(FindWithTag(CHECK_TARGET_TAG)); }}}) {}

 private:
  void Start() override {
    JudgeQuestion::Start();
    Elements().back()->AddOnClearAction({this, &FallingPiece::OnEntry});
    RegisterResetDelegate({this, &FallingPiece::PutBack});
  }

  void OnEntry(SceneObject&) {
    const Ref<QuestionElement> element = Elements().back();
    m_Going = FindAllWithTag(QUEST_ITEM_TAG);
    m_Going.push_back(element->Object());
    m_Routines.push_back(RunHoldingInput(*this, ClearBlockWall(element, m_Going)));
  }

  void PutBack() {
    for (RoutineHandle& routine : m_Routines) StopHoldingInput(*this, routine);
    m_Routines.clear();
    for (const Ref<SceneObject> object : m_Going) {
      if (object) BringBack(object);
    }
  }

  Objects m_Going;  // the wall, then the piece
  std::vector<RoutineHandle> m_Routines;
};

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
  AddJudgeRows(registry,
               {
                   {.question = 364,
                    .sensor = Sensor{.on_clear =
                                         [](const Touch& touch) {
                                           touch.element.SetClear(false);
                                           RunHoldingInput(
                                               touch.question,
                                               ClearBlockWall(touch.element,
                                                              {FindWithTag(QUEST_ITEM_TAG),
                                                               FindWithTag(CHECK_TARGET_TAG)}));
                                         }},
                    .extras = {[](JudgeQuestion&) {
                      MakeNearestBodyDynamic(FindWithTag(CHECK_TARGET_TAG));
                    }}},
               });
  registry.Add<BlockSwap>("Question374");
  registry.Add<FallingPiece>("Question548");
}
