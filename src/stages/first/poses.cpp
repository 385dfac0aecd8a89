// Questions about an angle: stand it up, keep it level, turn it over.
#include "framework/extend_util.h"
#include "stages/first/families.h"
#include "stages/first/first_era_question.h"

namespace {

using Step = FirstEraQuestion::Step;
using PoseTest = bool (*)();

constexpr float TOLERANCE = 3;  // degrees

float AngleOf(const char* tag) { return FindWithTag(tag)->Angle(); }
Ref<SceneObject> TargetsBody() { return FindWithTag(CHECK_TARGET_TAG)->Parent(); }

bool TargetIsUpright() { return IsAngleNear(AngleOf(CHECK_TARGET_TAG), 0, TOLERANCE); }
bool TargetIsUpsideDown() { return IsAngleNear(AngleOf(CHECK_TARGET_TAG), 180, TOLERANCE); }
bool TargetPointsRight() { return IsAngleNear(AngleOf(CHECK_TARGET_TAG), 270, 5); }
bool ItemIsUpright() { return IsAngleNear(AngleOf(QUEST_ITEM_TAG), 0, TOLERANCE); }
bool ItemIsOnItsSide() { return IsAngleNear(AngleOf(QUEST_ITEM_TAG), 90, TOLERANCE); }
bool BodyIsLevel() { return ExtendUtil::CorrectRotation(TargetsBody()->Angle()) < TOLERANCE; }
bool BodyIsUpsideDown() { return IsAngleNear(TargetsBody()->LocalAngle(), 180, TOLERANCE); }

// A part named "parts_nobi" may also lie the other way round.
bool EveryPartIsLevel() {
  // Searches for the targets anew on each call. A part at 178 degrees passes if it is named
  // "parts_nobi", being 2 from 180, and fails otherwise, being far from 0. With no targets the
  // result is true.
  return std::ranges::all_of(Targets()(), [](Ref<SceneObject> part) {
    const float angle = part->Parent()->LocalAngle();
    const bool reversed = part->Name() == "parts_nobi" && angle >= 90;
    return IsAngleNear(angle, reversed ? 180 : 0, 5);
  });
}

// A pose, and perhaps a contact, must last through the count-down.
class HeldPose : public FirstEraQuestion {
 public:
  // Some rows fill opening, pose and contact by position, so these three must stay first and in
  // this order.
  struct Rule {
    Opening opening;
    PoseTest pose;
    std::optional<ContactFlag> contact;
    // Step::None leaves a running count-down alone.
    Step without_contact = Step::Quit;
    Step without_pose = Step::Quit;
    int settling_frames = 0;   // before the first test, and again after a retry
    bool ends_anyway = false;  // a count-down that has run out clears, whatever the pose is then
  };

  // m_WaitCnt reads m_Rule, not the moved-from `rule`, which works because m_Rule is declared
  // before it.
  HeldPose(int number, Rule rule)
      : FirstEraQuestion(number, rule.opening),
        m_Rule(std::move(rule)),
        m_WaitCnt(m_Rule.settling_frames) {}

  void OnContact(const Contact& contact) override {
    if (m_Rule.contact) m_Rule.contact->Feed(contact);
  }

  void ResetQuestion() override {
    FirstEraQuestion::ResetQuestion();
    m_IsCount = false;
    m_WaitCnt = m_Rule.settling_frames;
    // Without sensors from the opening there is nothing to report again, so a flag cleared here
    // would miss a contact that goes on; it is kept as it is.
    if (!m_Rule.contact || Sensed().empty()) return;
    // Off before the colliders are switched, so that the new reports can turn it on again.
    m_Rule.contact->on = false;
    ReportContactsAgain();
  }

 private:
  // Boils pose and contact down to one step, in which a missing contact overrides the pose, and
  // then to a condition. In question 12, with the target upright but off the floor, the step is
  // None and the condition repeats m_IsCount: a running count-down goes on and a stopped one does
  // not start. A step other than None or Start makes the condition false, and a running count-down
  // is then stopped with Quit.
  void Update() override {
    if (m_WaitCnt > 0) {
      --m_WaitCnt;
      return;
    }
    Step step = m_Rule.pose() ? Step::Start : m_Rule.without_pose;
    if (m_Rule.contact && !m_Rule.contact->on) step = m_Rule.without_contact;
    const bool condition = step == Step::None ? m_IsCount : step == Step::Start;
    m_Rule.ends_anyway ? CountWhileEndingAnyway(condition) : CountWhile(condition);
  }

  Rule m_Rule;
  int m_WaitCnt;
};

// The target must stay in the area, upside down, through the count-down.
class UpsideDownInArea : public FirstEraQuestion {
 public:
  explicit UpsideDownInArea(int number) : FirstEraQuestion(number, {.sensors = Area()}) {}

  // The flag follows TriggerStay, so the angle is tested again with the reports during the stay,
  // not just on entry. The count-down is started with Release and stopped with Hold, unlike the
  // default pair.
  void OnContact(const Contact& contact) override {
    if (!m_Inside.Feed(contact)) return;
    const bool holds = m_Inside.on && IsAngleNear(contact.other.Angle(), 180, TOLERANCE);
    SetCounting(holds, Step::Release, Step::Hold);
  }

 private:
  // Passing m_IsCount back changes nothing; it only lets CountWhile check for the end.
  void Update() override { CountWhile(m_IsCount); }

  ContactFlag m_Inside{Moment::TriggerStay, OtherTag(CHECK_TARGET_TAG)};
};

// Clears in the first frame in which the target is upright during a contact.
class UprightAtOnce : public FirstEraQuestion {
 public:
  UprightAtOnce(int number, Pick sensors, ContactFlag contact, Side target)
      : FirstEraQuestion(number, {.paint = Target(), .sensors = std::move(sensors)}),
        m_Contact(std::move(contact)),
        m_TargetSide(target) {}

  // Keeps the object whose angle Update reads, and drops it when the contact ends.
  void OnContact(const Contact& contact) override {
    if (m_Contact.Feed(contact)) m_Target = m_Contact.on ? &contact.On(m_TargetSide) : nullptr;
  }

  void ResetQuestion() override {
    FirstEraQuestion::ResetQuestion();
    m_Target = nullptr;
    ReportContactsAgain();
  }

 private:
  void Update() override {
    if (!m_Target || !IsAngleNear(m_Target->Angle(), 0, TOLERANCE)) return;
    m_TargetSide == Side::Other ? GameClear(*m_Target) : GameClear();
  }

  ContactFlag m_Contact;
  Side m_TargetSide;
  Ref<SceneObject> m_Target;
};

}  // namespace

void AddPoseQuestions(Registry& registry) {
  const auto add = [&](const std::vector<int>& questions, const HeldPose::Rule& rule) {
    AddQuestions<HeldPose>(registry, questions, rule);
  };
  const ContactFlag on_floor(Moment::CollisionEnter, MeetsFloor());
  const ContactFlag holds_target(Moment::TriggerEnter, OtherTag(CHECK_TARGET_TAG));

  add({59}, {.opening = {.paint = Target()}, .pose = TargetIsUpright, .ends_anyway = true});
  // With 30, the first 30 updates only count down and the 31st is the first to test the pose.
  add({113, 117},
      {.opening = {.release = Bodies()}, .pose = TargetIsUpright, .settling_frames = 30});
  add({197}, {{.gravity = Gravity::RIGHT, .paint = Target()}, TargetPointsRight});
  add({221}, {{}, BodyIsLevel});
  add({240}, {{}, EveryPartIsLevel});
  add({67}, {.opening = {.sensors = Target()},
             .pose = TargetIsUpsideDown,
             .contact = on_floor,
             .ends_anyway = true});
  add({192}, {{}, BodyIsUpsideDown, on_floor});
  // Losing the floor leaves the count-down running, while losing the pose on the floor stops it.
  add({12}, {.opening = {.paint = Target(), .sensors = Target()},
             .pose = TargetIsUpright,
             .contact = on_floor,
             .without_contact = Step::None,
             .ends_anyway = true});
  // The reverse of question 12: the item may tilt while the target stays in the area, but the
  // target leaving stops the count-down.
  add({51}, {.opening = {.paint = Target(), .sensors = Area()},
             .pose = ItemIsUpright,
             .contact = holds_target,
             .without_pose = Step::None,
             .ends_anyway = true});
  add({52}, {.opening = {.sensors = Area()},
             .pose = ItemIsOnItsSide,
             .contact = holds_target,
             .without_pose = Step::None,
             .ends_anyway = true});

  AddQuestions<UpsideDownInArea>(registry, {116});
  AddQuestions<UprightAtOnce>(registry, {62}, Target(), on_floor, Side::Own);
  AddQuestions<UprightAtOnce>(registry, {32, 130}, Goal(), holds_target, Side::Other);
}
