// Questions in which one contact, or its absence, must last through the count-down.
#include "stages/first/families.h"
#include "stages/first/first_era_question.h"

namespace {

using Step = FirstEraQuestion::Step;

// Turns the beginnings and ends of one kind of contact into count-down steps. OnContact feeds the
// flag, picks the step for its new state and hands it to Write, while Update asks CheckCountEnd
// about the end. The inherited m_IsCount serves as the script's own record of whether it is
// counting, and the gate decides where that record has a say.
class ContactCountDown : public FirstEraQuestion {
 public:
  // What the script's own record of the count-down decides.
  enum class Gate {
    // Each contact that concerns the flag writes its step, even a repeated one, and the end is
    // looked for every frame.
    Nothing,
    End,          // whether its end may clear
    StepsAndEnd,  // that, and whether a step is a change worth writing
    Steps,        // only the latter; after a retry the record says "running"
    NeverEnds,    // the scene's judge clears
  };

  // The steps for the contact's beginning (or every stay) and for its end.
  struct Sense {
    // With a Stay moment this step is picked again at every stay, not just at the first.
    Step during;
    Step after;
  };

  struct Rule {
    Opening opening;
    Moment begins;
    ContactTest test;
    Sense sense;
    Gate gate = Gate::Nothing;
    Step at_retry = Step::None;
  };

  ContactCountDown(int number, Rule rule)
      : FirstEraQuestion(number, rule.opening), m_Rule(rule), m_Contact(rule.begins, rule.test) {}

  void OnContact(const Contact& contact) override {
    // The flag is read only after Feed has just set it, so a state left over from before a retry
    // does no harm.
    if (!m_Contact.Feed(contact)) return;
    const Step step = m_Contact.on ? m_Rule.sense.during : m_Rule.sense.after;
    const bool counting = step == Step::Start || step == Step::Release;
    // The record is updated whatever the gate, and exchange yields the old value to compare with.
    const bool changes = std::exchange(m_IsCount, counting) != counting;
    if (changes || (m_Rule.gate != Gate::Steps && m_Rule.gate != Gate::StepsAndEnd)) Write(step);
  }

  void ResetQuestion() override {
    FirstEraQuestion::ResetQuestion();
    Write(m_Rule.at_retry);
    // Makes the next Hold count as a change. In question 79 the first stay after a retry turns the
    // record from true to false and writes Hold, further stays write nothing, and the exit turns
    // it back to true and writes Release.
    if (m_Rule.gate == Gate::Steps) m_IsCount = true;
  }

 private:
  void Update() override {
    if (m_Rule.gate == Gate::NeverEnds) return;
    // End and StepsAndEnd look for the end only while the record says the count is running.
    if (m_IsCount || m_Rule.gate == Gate::Nothing || m_Rule.gate == Gate::Steps) CheckCountEnd();
  }

  Rule m_Rule;
  ContactFlag m_Contact;
};

// The target must be in the goal while the goal is on the floor, which counts only as it enters.
class IntoLandedGoal : public FirstEraQuestion {
 public:
  explicit IntoLandedGoal(int number) : FirstEraQuestion(number, {.sensors = Goal()}) {}

  void OnContact(const Contact& contact) override {
    m_Landed.Feed(contact);
    // A target that enters before the goal has landed starts nothing, and neither does the later
    // landing: the target has to leave and enter again. Its leaving stops the count whether or not
    // the goal is on the floor.
    if (m_Inside.Feed(contact) && (m_Landed.on || !m_Inside.on)) SetCounting(m_Inside.on);
  }

 private:
  void Update() override { CountWhile(m_IsCount); }

  ContactFlag m_Landed{Moment::TriggerEnter, OwnTag(CLEAR_TARGET_TAG) && MeetsFloor()};
  ContactFlag m_Inside{Moment::TriggerEnter, GoalMeetsTarget()};
};

// One wrestler must lie on the floor while the other's trigger still touches something.
class Wrestlers : public FirstEraQuestion {
 public:
  explicit Wrestlers(int number)
      : FirstEraQuestion(number, {.paint = Pick::Named(LOSER), .sensors = Targets()}) {}

  void OnContact(const Contact& contact) override {
    m_Standing.Feed(contact);
    m_Fallen.Feed(contact);
  }

  void ResetQuestion() override {
    FirstEraQuestion::ResetQuestion();
    // The flags go off before the contacts are reported again; in the other order this line could
    // wipe out what the reports had set.
    m_Standing.on = m_Fallen.on = m_IsCount = false;
    ReportContactsAgain();
  }

 private:
  static constexpr char LOSER[] = "parts_hakkeyoi_left";
  static constexpr char WINNER[] = "parts_hakkeyoi_right";

  void Update() override { CountWhile(m_Standing.on && m_Fallen.on); }

  // Contacts of every sensed target arrive here, so the object's own name picks the wrestler. If
  // he leaves one thing while still touching another, the flag goes off at the exit and on again
  // at the next stay.
  ContactFlag m_Standing{Moment::TriggerStay, OwnName(WINNER)};
  ContactFlag m_Fallen{Moment::CollisionEnter, OwnName(LOSER) && MeetsFloor()};
};

}  // namespace

void AddContactCountDownQuestions(Registry& registry) {
  using Gate = ContactCountDown::Gate;
  // A row lists the opening, the moment, the test, the two steps, then optionally the gate and the
  // step at a retry.
  const auto add = [&](const std::vector<int>& questions, const ContactCountDown::Rule& rule) {
    AddQuestions<ContactCountDown>(registry, questions, rule);
  };
  constexpr ContactCountDown::Sense START_QUIT{Step::Start, Step::Quit};
  constexpr ContactCountDown::Sense START_HOLD{Step::Start, Step::Hold};
  constexpr ContactCountDown::Sense HOLD_RELEASE{Step::Hold, Step::Release};
  constexpr ContactCountDown::Sense QUIT_START{Step::Quit, Step::Start};
  constexpr Moment ENTER = Moment::TriggerEnter;
  constexpr Moment STAY = Moment::TriggerStay;
  constexpr Gravity WEIGHTLESS = Gravity::ZERO_GRAVITY;
  // Left empty, so it passes every contact.
  const ContactTest any;
  const ContactTest target = OtherTag(CHECK_TARGET_TAG);
  const ContactTest goal = OtherTag(CLEAR_TARGET_TAG);
  const ContactTest area = OtherTag(CHECK_AREA_TAG);
  const Opening on_target{.sensors = Target()};
  const Opening on_goal{.sensors = Goal()};
  const Opening marked_target{.paint = Target(), .sensors = Target()};
  const Opening marked_with_goal{.paint = Target(), .sensors = Goal()};

  // Keep the target away.
  add({5, 10, 16, 31, 35, 40, 41, 43, 46, 56, 65, 75, 81, 82, 134, 159},
      {marked_target, STAY, any, HOLD_RELEASE});
  add({91}, {on_target, STAY, any, HOLD_RELEASE});
  add({135}, {{.sensors = Target(), .release = Target().Parents()}, STAY, any, HOLD_RELEASE});
  add({45}, {marked_target, STAY, area, HOLD_RELEASE});
  add({79}, {on_target, STAY, area, HOLD_RELEASE, Gate::Steps});
  add({99}, {{}, STAY, target, HOLD_RELEASE, Gate::NeverEnds});
  add({54, 58}, {marked_target, Moment::CollisionStay, MeetsFloor(), HOLD_RELEASE});
  add({129}, {on_target, Moment::CollisionEnter, area, HOLD_RELEASE});
  add({139}, {on_target, Moment::CollisionStay, goal, HOLD_RELEASE});
  add({127}, {on_target, STAY, any, QUIT_START});
  add({194}, {{WEIGHTLESS, {}, Goal()}, STAY, target, QUIT_START});
  add({228}, {on_target, ENTER, TargetMeetsGoal(), QUIT_START, Gate::StepsAndEnd});
  add({230}, {marked_target, ENTER, any, QUIT_START, Gate::StepsAndEnd});

  // Keep the target inside.
  add({39, 72, 73}, {marked_target, ENTER, goal, START_QUIT, Gate::End});
  add({133}, {marked_target, ENTER, goal, START_HOLD, Gate::End});
  add({138}, {on_target, ENTER, goal, START_QUIT, Gate::End});
  add({160}, {marked_target, ENTER, goal, START_QUIT});
  add({55}, {marked_with_goal, ENTER, target, START_QUIT, Gate::Nothing, Step::Quit});
  add({17}, {marked_with_goal, ENTER, target, START_HOLD, Gate::Nothing, Step::Hold});
  add({180},
      {{WEIGHTLESS, Target(), Goal()}, ENTER, target, START_QUIT, Gate::Nothing, Step::Hold});
  add({181}, {{WEIGHTLESS, Target(), Goal()}, ENTER, target, START_QUIT});
  add({141}, {{.sensors = Area(), .release = Bodies()}, ENTER, target, START_QUIT});
  add({156}, {{.sensors = Area()}, ENTER, target, START_QUIT});
  add({208}, {marked_with_goal, ENTER, target, START_QUIT, Gate::StepsAndEnd});
  add({249, 257}, {on_goal, ENTER, target, START_QUIT, Gate::StepsAndEnd});
  add({223, 231}, {{.paint = Target()}, ENTER, TargetMeetsGoal(), START_QUIT, Gate::StepsAndEnd});
  add({244}, {on_target, ENTER, TargetMeetsGoal(), START_QUIT, Gate::StepsAndEnd});
  // The opening names no sensors, so the test checks the tags on both sides of the contact.
  add({183, 193}, {{}, ENTER, GoalMeetsTarget(), START_QUIT, Gate::StepsAndEnd});
  add({232}, {{WEIGHTLESS, {}, Goal()}, Moment::CollisionEnter, target, START_QUIT});

  AddQuestions<IntoLandedGoal>(registry, {252});
  AddQuestions<Wrestlers>(registry, {112});
}
