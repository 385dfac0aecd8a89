/*
 * Carries one attempt at a question through its steps on the game screen, passing most of the work
 * to the question, drawing, gravity and pool managers. OnCreate notes how the walls are layered,
 * Begin and Retry clear the field for drawing, ShowClear puts up the mark, and Leave undoes what a
 * question changed. The m_ClearShown flag is up from ShowClear until Leave or the next Begin.
 */
#include "puzzle/play_field.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "puzzle/drawing_locks.h"
#include "puzzle/gravity_manager_script.h"
#include "puzzle/object_pool_manager_script.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/question_manager_script.h"

namespace {

constexpr char ONE_STROKE_MARK[] = "game_youdidit_s.png";
constexpr char CLEAR_MARK[] = "game_youdidit.png";

}  // namespace

void PlayField::Describe(Fields<PlayField>& fields) {
  fields("result", &PlayField::m_ResultObject);
  fields("fingerUI", &PlayField::m_FingerUI);
  fields("fieldBlocks", &PlayField::m_FieldBlocks);
}

Ref<PlayField> PlayField::Current() {
  const Ref<SceneObject> screen = FindWithTag(GAME_TAG);
  return screen ? screen->GetComponent<PlayField>() : nullptr;
}

void PlayField::Begin() {
  m_ClearShown = false;
  m_ResultObject->SetActive(false);
  WhitenWalls();
  PhysicsDrawManagerScript::Instance()->Reset();
}

bool PlayField::CanRetry() const {
  return !QuestionManagerScript::Instance()->IsQuestClear() && ClearCountListener::IsEnableReset();
}

bool PlayField::Retry() {
  // A refused retry returns before anything is touched, so the strokes stay.
  if (!CanRetry()) return false;
  WhitenWalls();
  QuestionManagerScript::Instance()->Reset();
  PhysicsDrawManagerScript::Instance()->Reset();
  return true;
}

void PlayField::ShowClear() {
  // Counts of 0 and 1 get the one-stroke mark; 2 and up get the plain one.
  const bool is_one_stroke = PhysicsDrawManagerScript::Instance()->DrawCnt() < 2;
  const std::string_view name = is_one_stroke ? ONE_STROKE_MARK : CLEAR_MARK;
  const auto& sprites = QuestionManagerScript::Instance()->TextSprites();
  const auto mark = std::ranges::find(sprites, name, &Sprite::Name);
  // If no sprite has the wanted name the renderer gets none, but the clear wait below still
  // begins.
  m_ResultObject->GetComponent<SpriteRenderer>()->SetSprite(mark == sprites.end() ? nullptr
                                                                                  : *mark);
  m_ResultObject->SetActive(true);
  m_ClearShown = true;
}

void PlayField::Leave() {
  m_ClearShown = false;
  // The finger toggle may be absent from the scene; the clear mark may not, as it is used
  // unchecked.
  if (m_FingerUI) m_FingerUI->SetActive(false);
  ObjectPoolManagerScript::Instance()->ClearCheckObject();
  QuestionManagerScript::Instance()->ClearQuestion();
  GravityManagerScript::Instance()->SetGravity(GravityManagerScript::Gravity::DEFAULT);
  ClearCountListener::Reset();
  RestoreScenery();

  PhysicsDrawManagerScript::SetMassScale(1);
  const auto drawing = PhysicsDrawManagerScript::Instance();
  drawing->SetBouncinessMode(false);
  drawing->SetSpriteDefaultMode(false);
}

void PlayField::OnCreate() {
  // Entry i belongs to wall i, and RestoreScenery pairs the two lists by index, so m_FieldBlocks
  // must keep its order and length.
  for (const Ref<SpriteRenderer>& wall : m_FieldBlocks)
    m_WallOrders.push_back(wall->SortingOrder());
}

// Questions move the clear mark and bring walls to the front, and not all of them undo it.
void PlayField::RestoreScenery() {
  m_ResultObject->SetPosition({});
  for (std::size_t i = 0; i < m_WallOrders.size(); ++i) {
    m_FieldBlocks[i]->SetSortingOrder(m_WallOrders[i]);
  }
}

void PlayField::WhitenWalls() {
  for (const Ref<SpriteRenderer>& wall : m_FieldBlocks) wall->SetColor(Color::White());
}
