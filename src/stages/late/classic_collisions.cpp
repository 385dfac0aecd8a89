// Late-era questions that decide their clear as the first era did, with a sensor of their own
// instead of a judge: an upright landing (904), contacts that hold the count-down back until they
// end (914, 929, 959), and one contact that clears at once (915, 958). The sensor of 908 only lets
// an object pass through the centre of a jelly.
#include "engine/physics/soft_body_sprite.h"
#include "framework/extend_util.h"
#include "stages/first/first_contact.h"
#include "stages/late/families.h"

namespace {

using Step = FirstEraQuestion::Step;

// The target, marked, must lie upright on the floor through the count-down. Off the floor the
// count-down goes on as it was.
class UprightOnTheFloor : public FirstEraQuestion {
 public:
  explicit UprightOnTheFloor(int number)
      : FirstEraQuestion(number, {.paint = Target(), .sensors = Target()}) {}

  void OnContact(const Contact& contact) override { m_OnFloor.Feed(contact); }

 private:
  // Degrees either way, both included. The angle comes back from the physics a hair off what
  // was set, so the bound gets a thousandth of a degree to spare.
  static constexpr float TILT = 3.001f;

  void Update() override {
    const Ref<SceneObject> target = Sensed().front();
    if (m_OnFloor.on && target)
      Write(IsAngleNear(target->Angle(), 0, TILT) ? Step::Start : Step::Quit);
    if (!m_GameClear) CheckCountEnd();
  }

  ContactFlag m_OnFloor{Moment::CollisionEnter, MeetsFloor()};
};

// While a contact lasts the count-down is held at rest; once one ends it runs. Until the first
// holding contact since the start or the retry, an ending one lets nothing run.
class HeldWhileInContact : public FirstEraQuestion {
 public:
  struct Rule {
    Opening opening;
    Moment lasts;          // a moment of stay
    ContactTest holds;     // which lasting contacts hold it
    ContactTest releases;  // which ending ones let it run
  };

  HeldWhileInContact(int number, Rule rule)
      : FirstEraQuestion(number, rule.opening), m_Rule(std::move(rule)) {}

  void OnContact(const Contact& contact) override {
    if (contact.moment == m_Rule.lasts && m_Rule.holds(contact)) {
      Write(Step::Hold);
      m_Held = true;
    }
    if (contact.moment == ExitOf(m_Rule.lasts) && m_Rule.releases(contact) && m_Held) {
      Write(Step::Release);
    }
  }

  void ResetQuestion() override {
    FirstEraQuestion::ResetQuestion();
    m_Held = false;
  }

 private:
  void Update() override {
    if (!m_GameClear) CheckCountEnd();
  }

  Rule m_Rule;
  bool m_Held = false;
};

// Every collider of its object and every one of the scene's jelly's centre pass through each
// other. The jelly makes its centre at its own first frame, which may come after this one's.
class PassesThroughTheJellysCentre : public Component {
 private:
  void Start() override { Separate(); }
  void Update() override {
    if (!m_Done) Separate();
  }

  void Separate() {
    const Ref<SoftBodySprite> jelly = FindComponent<SoftBodySprite>();
    const Ref<SceneObject> centre = jelly ? jelly->CentralPoint() : nullptr;
    if (!centre) return;
    ExtendUtil::IgnoreChildlenCollisions(Object(), centre);
    m_Done = true;
  }

  bool m_Done = false;
};

}  // namespace

void AddClassicCollisionQuestions(Registry& registry) {
  AddQuestions<UprightOnTheFloor>(registry, {904});

  const Opening marked_target{.paint = Target(), .sensors = Target()};
  const ContactTest any;
  AddQuestions<HeldWhileInContact>(
      registry, {914}, HeldWhileInContact::Rule{marked_target, Moment::TriggerStay, any, any});
  AddQuestions<HeldWhileInContact>(registry, {929},
                                   HeldWhileInContact::Rule{marked_target, Moment::TriggerStay,
                                                            OtherName("clear_collider"), any});
  const ContactTest touches_goal = OtherTag(CLEAR_TARGET_TAG);
  AddQuestions<HeldWhileInContact>(
      registry, {959},
      HeldWhileInContact::Rule{
          {.sensors = Target()}, Moment::CollisionStay, touches_goal, touches_goal});

  // Anything but an item that enters the goal is marked, and clears.
  AddQuestions<FirstContact>(registry, {915},
                             FirstContact::Rule{{.sensors = Goal()},
                                                Moment::TriggerEnter,
                                                !OtherTag(QUEST_ITEM_TAG),
                                                FirstContact::HighlightAndClear});
  AddQuestions<FirstContact>(registry, {958},
                             FirstContact::Rule{{.sensors = Target()},
                                                Moment::TriggerEnter,
                                                OtherTag(CLEAR_TARGET_TAG),
                                                FirstContact::JustClear});

  registry.Add<QuestionBase>("Question908");  // its scene holds the rule
  registry.Add<PassesThroughTheJellysCentre>(SensorName(908));
}
