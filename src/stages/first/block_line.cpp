// A falling-block puzzle: a block of the piece must reach the floor or a goal. If the piece comes
// to rest with two blocks in the line instead, the line goes and the piece freezes.
#include "stages/first/families.h"
#include "stages/first/first_era_question.h"

namespace {

class BlockLine : public FirstEraQuestion {
 public:
  explicit BlockLine(int number)
      : FirstEraQuestion(number, {.paint = Targets(), .sensors = Targets()}) {}

  void OnContact(const Contact& contact) override {
    const bool lands =
        contact.moment == Moment::CollisionEnter && contact.other.HasTag(FIELD_BOTTOM_TAG);
    const bool arrives =
        contact.moment == Moment::TriggerEnter && contact.other.HasTag(CLEAR_TARGET_TAG);
    if (!lands && !arrives) return;
    HideAll(CHECK_TARGET_TAG);
    HideAll(QUEST_ITEM_TAG);
    GameClear();
  }

  void ResetQuestion() override {
    FirstEraQuestion::ResetQuestion();
    SetHeld(m_Piece, false);
    m_GameOver = false;
    for (const Ref<SceneObject> block : m_MinoBlocks) block->SetActive(true);
    for (const Ref<SceneObject> block : Sensed()) block->SetActive(true);
  }

 private:
  static constexpr float LINE_Y = -2.3f;

  static bool CheckMinoPosition(Ref<SceneObject> block) {
    return block->Position().y >= -2.32f && block->Position().y <= -2.28f;
  }

  void Start() override {
    FirstEraQuestion::Start();
    m_Piece = FindWithTag(QUEST_ROOT_TAG);
    m_MinoBlocks = FindAllWithTag(QUEST_ITEM_TAG);
  }

  void Update() override {
    if (m_GameOver || !m_Piece->GetComponent<Body>()->IsSleeping()) return;
    if (std::ranges::count_if(Sensed(), CheckMinoPosition) != 2) return;
    for (const Ref<SceneObject> block : m_MinoBlocks) {
      if (block->Position().y == LINE_Y) block->SetActive(false);
    }
    for (const Ref<SceneObject> block : Sensed()) {
      if (CheckMinoPosition(block)) block->SetActive(false);
    }
    SetHeld(m_Piece, true);
    m_GameOver = true;
  }

  Ref<SceneObject> m_Piece;
  Objects m_MinoBlocks;     // the heap
  bool m_GameOver = false;  // the line has gone, and the piece is frozen
};

}  // namespace

void AddBlockLineQuestion(Registry& registry) { AddQuestions<BlockLine>(registry, {120}); }
