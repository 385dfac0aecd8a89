// The target must pass through three areas from one side to the other, in either direction: when it
// leaves the middle one, it has come from one side and touches the other.
#include <array>

#include "stages/first/families.h"
#include "stages/first/first_era_question.h"

namespace {

class Passage : public FirstEraQuestion {
 public:
  explicit Passage(int number)
      : FirstEraQuestion(number, {.paint = Target(), .sensors = Target()}) {}

  void OnContact(const Contact& contact) override {
    for (const ClearArea area : {LEFT, CENTER, RIGHT}) {
      if (!contact.other.HasTag(AREA_TAGS[area])) continue;
      if (contact.moment == Moment::TriggerEnter) ThroughCheckPoint(area);
      if (contact.moment == Moment::TriggerExit) ExitCheckPoint(area);
    }
  }

  void ResetQuestion() override {
    m_CheckPoint = {};
    FirstEraQuestion::ResetQuestion();
  }

 private:
  enum ClearArea { LEFT, CENTER, RIGHT };
  static constexpr const char* AREA_TAGS[] = {LEFT_CLEAR_TARGET_TAG, CLEAR_TARGET_TAG,
                                              RIGHT_CLEAR_TARGET_TAG};

  void ThroughCheckPoint(ClearArea area) {
    if (area != CENTER && !m_CheckPoint[CENTER]) {
      m_CheckPoint = {};
      m_EnterPoint = area;
    }
    m_CheckPoint[area] = true;
  }

  void ExitCheckPoint(ClearArea area) {
    if (area == CENTER) {
      ClearJudge();
    } else if (area != m_EnterPoint) {
      m_CheckPoint[area] = false;
    }
  }

  void ClearJudge() {
    if (m_CheckPoint[LEFT] && m_CheckPoint[CENTER] && m_CheckPoint[RIGHT]) return GameClear();
    m_CheckPoint = {};
  }

  std::array<bool, 3> m_CheckPoint{};
  ClearArea m_EnterPoint = LEFT;
};

}  // namespace

void AddPassageQuestions(Registry& registry) { AddQuestions<Passage>(registry, {253}); }
