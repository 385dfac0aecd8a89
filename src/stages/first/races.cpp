// Questions that can be lost: an item gets somewhere it must not, and only a retry helps.
#include "stages/first/families.h"
#include "stages/first/first_era_question.h"

namespace {

class Losable : public FirstEraQuestion {
 public:
  void ResetQuestion() override {
    FirstEraQuestion::ResetQuestion();
    SetCounting(false);
    for (const Ref<SceneObject> item : std::exchange(m_Culprits, {})) Paint(item, Color::White());
  }

 protected:
  using FirstEraQuestion::FirstEraQuestion;

  bool IsLost() const { return !m_Culprits.empty(); }

  void GameOver(SceneObject& item) {
    m_Culprits.push_back(item);
    Paint(item, m_Color);
    SetCounting(false);
  }

 private:
  Objects m_Culprits;
};

// The target must reach the left wall before the item does.
class RaceToWall : public Losable {
 public:
  explicit RaceToWall(int number)
      : Losable(number, {.sensors = Target() + Pick::First(QUEST_ITEM_TAG)}) {}

  void OnContact(const Contact& contact) override {
    if (contact.moment != Moment::CollisionEnter || !contact.other.HasTag(FIELD_LEFT_TAG)) return;
    if (contact.own.HasTag(QUEST_ITEM_TAG)) {
      GameOver(contact.own);
    } else if (!IsLost()) {
      GameClear(contact.other);
    }
  }
};

// The target's arrival starts the count-down, and only a spilt item stops it.
class NoSpilling : public Losable {
 public:
  explicit NoSpilling(int number) : Losable(number, {.paint = Target(), .sensors = Goal()}) {}

  void OnContact(const Contact& contact) override {
    if (contact.moment != Moment::TriggerEnter) return;
    if (m_Spills(contact)) GameOver(contact.other);
    if (m_Arrives(contact) && !IsLost()) SetCounting(true);
  }

 private:
  void Update() override { CountWhile(m_IsCount); }

  ContactTest m_Spills = OwnTag("gameover_area") && OtherTag(QUEST_ITEM_TAG);
  ContactTest m_Arrives = GoalMeetsTarget();
};

}  // namespace

void AddRaceQuestions(Registry& registry) {
  AddQuestions<RaceToWall>(registry, {239});
  AddQuestions<NoSpilling>(registry, {185});
}
