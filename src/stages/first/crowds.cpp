// Questions about a whole set of objects: how many are inside, or whether all are clear.
#include "gimmicks/speed_limitter.h"
#include "stages/first/families.h"
#include "stages/first/first_era_question.h"

namespace {

// No target's trigger may touch anything through the count-down.
class AllClear : public FirstEraQuestion {
 public:
  struct Rule {
    Opening opening;
    bool touching_at_first = true;  // then each target has to leave something first
    int settling_frames = 0;
  };

  AllClear(int number, Rule rule)
      : FirstEraQuestion(number, rule.opening), m_Rule(std::move(rule)) {}

  void OnContact(const Contact& contact) override {
    if (contact.moment == Moment::TriggerStay) m_Touching.insert(contact.own.InstanceId());
    if (contact.moment == Moment::TriggerExit) m_Touching.erase(contact.own.InstanceId());
  }

  void ResetQuestion() override {
    FirstEraQuestion::ResetQuestion();
    BeginAttempt();
  }

 private:
  void Start() override {
    FirstEraQuestion::Start();
    BeginAttempt();
  }

  void Update() override {
    if (++m_Wait > m_Rule.settling_frames) CountWhile(m_Touching.empty());
  }

  void BeginAttempt() {
    m_Wait = 0;
    m_IsCount = false;
    m_Touching.clear();
    if (!m_Rule.touching_at_first) return;
    for (const Ref<SceneObject> target : Sensed()) m_Touching.insert(target->InstanceId());
  }

  Rule m_Rule;
  std::set<int> m_Touching;  // instance ids
  int m_Wait = 0;
};

// Exactly one target must stay in the area.
class LastOneInside : public FirstEraQuestion {
 public:
  explicit LastOneInside(int number)
      : FirstEraQuestion(number, {.sensors = Area(), .release = Bodies()}) {}

  void OnContact(const Contact& contact) override { m_Inside.Feed(contact); }

  void ResetQuestion() override {
    FirstEraQuestion::ResetQuestion();
    m_IsCount = false;
    m_Inside.Clear();
    ReportContactsAgain();
  }

 private:
  void Update() override { CountWhileEndingAnyway(m_Inside.Count() == 1); }

  Occupants m_Inside{Side::Other, OtherTag(CHECK_TARGET_TAG)};
};

// Runs the count-down while enough pieces are inside, and leaves the clear to the scene's judge.
class EnoughInside : public FirstEraQuestion {
 public:
  EnoughInside(int number, int required) : FirstEraQuestion(number, {}), m_Required(required) {}

  void OnContact(const Contact& contact) override { m_Inside.Feed(contact); }

 private:
  void Update() override { Write(m_Inside.Count() >= m_Required ? Step::Release : Step::Hold); }

  int m_Required;
  Occupants m_Inside{Side::Other, OtherParentTag(CHECK_TARGET_TAG)};
};

// The zone, once it has held a ball, must stay empty through the count-down.
class EmptyZone : public FirstEraQuestion {
 public:
  explicit EmptyZone(int number) : FirstEraQuestion(number, {}) {}

  void OnContact(const Contact& contact) override { m_HasReported |= m_Inside.Feed(contact); }

 private:
  void LateUpdate() override { SetCounting(m_HasReported && m_Inside.Count() == 0); }
  void Update() override { CountWhile(m_IsCount); }

  Occupants m_Inside{Side::Other, OtherTag(CHECK_TARGET_TAG)};
  bool m_HasReported = false;
};

// Clears as the last target leaves the goal.
class EmptyGoal : public FirstEraQuestion {
 public:
  explicit EmptyGoal(int number) : FirstEraQuestion(number, {.sensors = Goal()}) {}

  void OnContact(const Contact& contact) override {
    const int before = m_Inside.Count();
    m_Inside.Feed(contact);
    if (before > 0 && m_Inside.Count() == 0) GameClear();
  }

 private:
  Occupants m_Inside{Side::Other, GoalMeetsTarget()};
};

// All three balls must leave the box, then all come back and stay.
class OutAndBack : public FirstEraQuestion {
 public:
  explicit OutAndBack(int number)
      : FirstEraQuestion(number, {.sensors = Goal(), .release = Targets().Parents()}) {}

  void OnContact(const Contact& contact) override {
    if (std::ssize(m_HaveLeft) == BALLS) {
      if (m_Back.Feed(contact)) SetCounting(m_Back.Count() == BALLS);
    } else if (contact.moment == Moment::TriggerExit && contact.other.HasTag(CHECK_TARGET_TAG)) {
      m_HaveLeft.insert(contact.other.InstanceId());
    }
  }

  void ResetQuestion() override {
    m_HaveLeft.clear();
    m_Back.Clear();
    m_IsCount = false;
    FirstEraQuestion::ResetQuestion();
  }

 private:
  static constexpr int BALLS = 3;

  void Update() override { CountWhile(m_IsCount); }

  std::set<int> m_HaveLeft;  // instance ids
  Occupants m_Back{Side::Other, GoalMeetsTarget()};
};

// Every one of the slow beans must stay in the goal through the count-down.
class AllInside : public FirstEraQuestion {
 public:
  explicit AllInside(int number) : FirstEraQuestion(number, {.sensors = Goal()}) {}

  void OnContact(const Contact& contact) override { m_Inside.Feed(contact); }

 private:
  void Start() override {
    FirstEraQuestion::Start();
    for (const Ref<SceneObject> bean : Targets()()) {
      Paint(bean, {0.91f, 0.45f, 0.15f, 1});
      bean->AddComponent<SpeedLimitter>()->limit = 5;
      ++m_Beans;
    }
  }

  void Update() override { CountWhile(m_Inside.Count() == m_Beans); }

  Occupants m_Inside{Side::Other, GoalMeetsTarget()};
  int m_Beans = 0;
};

}  // namespace

void AddCrowdQuestions(Registry& registry) {
  AddQuestions<AllClear>(registry, {71},
                         AllClear::Rule{{.paint = Targets(), .sensors = Targets()}});
  AddQuestions<AllClear>(registry, {96}, AllClear::Rule{{.sensors = Targets()}});
  AddQuestions<AllClear>(registry, {151},
                         AllClear::Rule{.opening = {.sensors = Targets(), .release = Bodies()},
                                        .touching_at_first = false,
                                        .settling_frames = 30});
  AddQuestions<LastOneInside>(registry, {80});
  AddQuestions<EnoughInside>(registry, {97}, 1);
  AddQuestions<EnoughInside>(registry, {98}, 20);
  AddQuestions<EmptyZone>(registry, {169});
  AddQuestions<EmptyGoal>(registry, {254});
  AddQuestions<OutAndBack>(registry, {242});
  AddQuestions<AllInside>(registry, {251});
}
