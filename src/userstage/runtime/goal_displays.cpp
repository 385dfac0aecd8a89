/*
 * Puts the goal into words, and shows how close it is to being met. The caption makes its sentence
 * from tables indexed by the condition's enum values. GoalManager switches the count-down on and
 * off; when its animator gets to the end state, the count-down reports the clear itself.
 * GoalManager then shows the clear picture, which holds the canvas input until its animation sends
 * a message back.
 */
#include "userstage/runtime/goal_displays.h"

#include <fmt/format.h>

#include "engine/scene/fields.h"
#include "framework/event_system_monitor.h"
#include "framework/system_language_manager.h"
#include "puzzle/question_base.h"
#include "userstage/runtime/physics_draw_manager.h"

namespace jp::co::vesko::physics::craft {
namespace {

using define::GOAL_TYPE;

constexpr float MARK_ROOM = 0.4f;  // units from the text's edge to the mark's middle

struct Words {
  const char* Pick() const { return SystemLanguageManager::IsJapanese() ? ja : en; }

  const char* en;
  const char* ja;
};

// By GOAL_TYPE.
constexpr Words PLACES[] = {{"the top edge", "上のはし"},
                            {"the ground", "地面"},
                            {"the left edge", "左のはし"},
                            {"the right edge", "右のはし"},
                            {"the goal area", "ゴールエリア"}};

// By CONDITION: {0} is what, and {1} where.
constexpr Words WALL_TASKS[] = {{"Get {0} to {1}", "{0}を{1}に届けよう"},
                                {"Keep {0} touching {1}", "{0}を{1}につけ続けよう"},
                                {"Get {0} off {1}", "{0}を{1}から離そう"},
                                {"Keep {0} off {1}", "{0}を{1}から離し続けよう"}};
constexpr Words AREA_TASKS[] = {{"Get {0} into {1}", "{0}を{1}に入れよう"},
                                {"Keep {0} in {1}", "{0}を{1}にとどめよう"},
                                {"Get {0} out of {1}", "{0}を{1}から出そう"},
                                {"Keep {0} out of {1}", "{0}を{1}の外にとどめよう"}};

constexpr Words A_STROKE = {"a drawing", "描いた線"};
constexpr Words ALL_PARTS = {"everything pink", "ピンクのパーツ"};
constexpr Words AT_LEAST = {"{} of the pink parts", "ピンクのパーツ{}個"};
constexpr Words EXACTLY = {"exactly {} of the pink parts", "ピンクのパーツちょうど{}個"};

// A count of 3 with EQUAL gives "exactly 3 of the pink parts", and with another sign "3 of the
// pink parts". A count of 0 or less means all of them.
std::string SubjectOf(const GoalCondition& condition) {
  if (condition.CountsStrokes()) return A_STROKE.Pick();
  if (condition.count <= 0) return ALL_PARTS.Pick();
  const Words& words = condition.sign == define::COMPARE_SIGN::EQUAL ? EXACTLY : AT_LEAST;
  return fmt::format(fmt::runtime(words.Pick()), condition.count);
}

// Empty for a goal that is nowhere.
std::string SentenceOf(const GoalCondition& condition) {
  // Unlike the target and the condition, the goal is not brought into range when it is read, so
  // this test has to come before PLACES is indexed.
  if (condition.goal < GOAL_TYPE::TOP || condition.goal > GOAL_TYPE::RANGE) return "";
  const auto& tasks = condition.goal == GOAL_TYPE::RANGE ? AREA_TASKS : WALL_TASKS;
  // With goal RANGE, a condition of 0 and a count of 2 that need not be exact, this gives "Get 2
  // of the pink parts into the goal area".
  return fmt::format(fmt::runtime(tasks[static_cast<int>(condition.condition)].Pick()),
                     SubjectOf(condition), PLACES[static_cast<int>(condition.goal)].Pick());
}

}  // namespace

void GoalCaption::Describe(Fields<GoalCaption>& fields) {
  fields("text", &GoalCaption::m_Text);
  fields("mark", &GoalCaption::m_Mark);
}

void GoalCaption::Show(const GoalCondition& condition) {
  m_Text->SetText(SentenceOf(condition));
  m_Mark->SetActive(!m_Text->GetText().empty());
  // Needs the new text to be set already, as the mark follows its left edge: with that at -2, the
  // mark stands at -2.4.
  m_Mark->SetPosition({m_Text->Bounds().min.x - MARK_ROOM, m_Mark->Position().y});
}

void ClearCount::ViewClearCount(bool is_shown) {
  const auto self = Instance();
  if (!self) return;
  // Once the stage is cleared, even a request to show it hides it.
  self->Object().SetActive(is_shown && GoalManager::IsChecking());
  if (self->Object().IsActive())
    self->GetComponent<Animator>()->ResetTrigger(QuestionBase::RESET_KEY);
}

void ClearCount::Update() {
  if (!GetComponent<Animator>()->IsInState(QuestionBase::END_ANIME_NAME)) return;
  // Goes off before it reports, so that the next frame does not find the end state again.
  Object().SetActive(false);
  GoalManager::GameClear();
}

void ClearImage::Describe(Fields<ClearImage>& fields) {
  fields("image", &ClearImage::m_Image);
  fields("sprites", &ClearImage::m_SpriteList);
  fields.Message("ClearedProcess", &ClearImage::ClearedProcess);
}

void ClearImage::SetActive(bool is_shown) {
  const auto self = Instance();
  if (!self) return;
  // The comparison serves as the index: up to one stroke takes sprite 0, and two or more take
  // sprite 1. With fewer than two sprites in the list, at() can throw.
  if (is_shown)
    self->m_Image->SetSprite(self->m_SpriteList.at(PhysicsDrawManager::DrawCount() > 1));
  self->GetComponent<Animator>()->SetBool("isVIew", is_shown);
  self->HoldInput(is_shown);
}

void ClearImage::ClearedProcess() {
  // Input comes back first, so the step that follows starts with a canvas that can be used.
  HoldInput(false);
  PhysicsPersonalManager::RunProcessAfterCleared();
}

void ClearImage::HoldInput(bool hold) {
  // Acts on a change only. Otherwise OnDisable would switch on input that this picture never held,
  // and that something else may have switched off.
  if (std::exchange(m_HoldsInput, hold) != hold) EventSystemMonitor::SetActive(!hold);
}

}  // namespace jp::co::vesko::physics::craft
