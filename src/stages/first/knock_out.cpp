// Five pieces stand in a column, numbered 0 to 4 from the head down. Piece 2 must be knocked out
// and the others stand straight on each other through the count-down.
#include <array>

#include "framework/extend_util.h"
#include "stages/first/families.h"
#include "stages/first/first_era_question.h"

namespace {

class KnockOut : public FirstEraQuestion {
 public:
  explicit KnockOut(int number) : FirstEraQuestion(number, {.sensors = Targets()}) {}

  void OnContact(const Contact& contact) override {
    const bool touches = contact.moment == Moment::CollisionEnter;
    if (!touches && contact.moment != Moment::CollisionExit) return;
    const int own = NumberOf(contact.own);
    if (!contact.other.HasTag(CHECK_TARGET_TAG) || own >= PIECES) return;

    Piece& piece = m_Pieces[own];
    const int other = NumberOf(contact.other);
    const bool as_wanted = own == LOOSE ? !touches : touches;
    if (other == ABOVE[own]) piece.above_is_right = as_wanted;
    if (other == BELOW[own]) piece.below_is_right = as_wanted;
    if (!touches && own != LOOSE) piece.verdict = false;
  }

  void ResetQuestion() override {
    FirstEraQuestion::ResetQuestion();
    BeginAttempt();
    ReportContactsAgain();
  }

 private:
  static constexpr int PIECES = 5;
  static constexpr int LOOSE = 2;
  static constexpr int NONE = -1;
  // Whom each piece must touch; for the loose one, whom it must leave.
  static constexpr int ABOVE[PIECES] = {NONE, 0, 1, 1, 3};
  static constexpr int BELOW[PIECES] = {1, 3, 3, 4, NONE};

  struct Piece {
    bool above_is_right = false;
    bool below_is_right = false;
    bool verdict = false;
  };

  // "parts_daruma_head", then "parts_daruma_1" and so on.
  static int NumberOf(const SceneObject& piece) {
    return ExtendUtil::GetIntFormString(piece.Name());
  }

  void Start() override {
    FirstEraQuestion::Start();
    for (const Ref<SceneObject> object : Sensed()) {
      if (NumberOf(*object) == LOOSE) Paint(object, m_Color);
    }
    BeginAttempt();
  }

  void Update() override {
    for (const Ref<SceneObject> object : Sensed()) {
      const int number = NumberOf(*object);
      Piece& piece = m_Pieces.at(number);
      if (!piece.above_is_right || !piece.below_is_right) continue;
      piece.verdict = number == LOOSE || IsAngleNear(object->Angle(), 0, 1);
    }
    CountWhile(std::ranges::all_of(m_Pieces, &Piece::verdict));
  }

  void BeginAttempt() {
    m_IsCount = false;
    for (int i = 0; i < PIECES; ++i) m_Pieces[i] = {ABOVE[i] == NONE, BELOW[i] == NONE};
  }

  std::array<Piece, PIECES> m_Pieces;
};

}  // namespace

void AddKnockOutQuestion(Registry& registry) { AddQuestions<KnockOut>(registry, {115}); }
