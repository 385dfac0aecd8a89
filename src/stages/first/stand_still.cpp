/*
 * Holds parts still until a drawn stroke hits them, and decides the clear of the questions built
 * on such parts. The sensor does the holding: LockAll freezes the marked parts, a stroke's
 * collision starts a short delay, and Update lets the body go. The same sensor passes contacts on
 * to the script, except that trigger entries stay with it unless AtGoal::Report is set. Rules that
 * wait for a trigger entry in OnContact therefore have to be registered with Report, as the
 * function at the end does.
 */
#include "stages/first/stand_still.h"

#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "stages/first/families.h"
#include "stages/first/first_contact.h"

void Question161_Collision::Describe(Fields<Question161_Collision>& fields) {
  fields("isStandStill", &Question161_Collision::isStandStill);
  fields("isKinematic", &Question161_Collision::isKinematic);
  fields("moveColor", &Question161_Collision::m_MoveColor);
}

void Question161_Collision::LockAll() {
  for (const auto part : FindComponents<Question161_Collision>()) {
    if (part->isStandStill) part->LockRigidBody();
  }
}

void Question161_Collision::LockRigidBody() {
  isKinematic = true;
  // A release still pending from a stroke would otherwise undo the lock a few updates later.
  CancelRelease();
  ExtendUtil::SetColor(Object(), HELD_YELLOW);
  if (Object().Parent()->GetComponent<Body>()) SetHeld(Object().Parent(), true);
}

void Question161_Collision::ReleaseRigidBody() {
  isKinematic = false;
  ExtendUtil::SetColor(Object(), m_MoveColor);
  const Ref<Body> body = Object().Parent()->GetComponent<Body>();
  if (body && body->IsKinematic()) SetHeld(body->Object(), false);
}

void Question161_Collision::OnEnable() {
  if (isStandStill) ExtendUtil::SetColor(Object(), HELD_YELLOW);
}

void Question161_Collision::Start() {
  if (const auto script = QuestionBase::Current()) {
    // A retry drops a pending release, which would otherwise free the part in the new attempt.
    script->RegisterResetDelegate({this, &Question161_Collision::CancelRelease});
  }
}

void Question161_Collision::Update() {
  // From 2, two updates count down to 0 and the third releases the body. The flag isKinematic is
  // already false during that time.
  if (releaseCounter != NO_RELEASE && releaseCounter-- == 0) ReleaseRigidBody();
}

void Question161_Collision::OnCollisionEnter(const Collision& collision) {
  // The tag is looked up on the stroke's body object, not on the collider's object that was hit. A
  // further stroke sets the delay back to 2.
  if (isStandStill && collision.OtherBodyObject().HasTag(DRAW_ROOT_TAG)) {
    isKinematic = false;
    releaseCounter = 2;
  }
  QuestionSensor::OnCollisionEnter(collision);
}

void Question161_Collision::OnTriggerEnter(Collider& other) {
  if (m_AtGoal == AtGoal::Report) return QuestionSensor::OnTriggerEnter(other);
  const auto script = QuestionBase::Current();
  if (script && HasTag(CHECK_TARGET_TAG) && other.HasTag(CLEAR_TARGET_TAG)) script->GameClear();
}

namespace {

ContactFlag GoalOnFloor() {
  return {Moment::TriggerEnter, OwnTag(CLEAR_TARGET_TAG) && MeetsFloor()};
}

// Clears at the entry that makes three more entries into the goal than exits.
class ThirdEntry : public Question161 {
 public:
  using Question161::Question161;

  void OnContact(const Contact& contact) override {
    if (!m_Inside.Feed(contact)) return;
    // The sequence in, in, out, in, in gives 1, 2, 1, 2, 3 and clears. The floor at 0 absorbs the
    // exit of a ball that was inside when a retry reset the count.
    m_BallCount = std::max(0, m_BallCount + (m_Inside.on ? 1 : -1));
    if (m_Inside.on && m_BallCount == 3) GameClear();
  }

  void ResetQuestion() override {
    Question161::ResetQuestion();
    m_BallCount = 0;
  }

 private:
  ContactFlag m_Inside{Moment::TriggerEnter, GoalMeetsTarget()};
  int m_BallCount = 0;
};

// The cup must be on the floor with the ball in it.
class BallInLandedCup : public Question161 {
 public:
  enum class Needs { Upright, CountDown };

  BallInLandedCup(int number, Needs needs) : Question161(number), m_Needs(needs) {}

  void OnContact(const Contact& contact) override {
    m_HasBall.Feed(contact);
    m_Landed.Feed(contact);
  }

 private:
  void Update() override {
    const bool holds = m_HasBall.on && m_Landed.on;
    // The count-down variant does not ask for an upright cup; the other clears in the first frame
    // that meets all three conditions.
    if (m_Needs == Needs::CountDown) return CountWhile(holds);
    if (holds && StandsStraight(*FindWithTag(CLEAR_TARGET_TAG)->Parent())) GameClear();
  }

  Needs m_Needs;
  ContactFlag m_HasBall{Moment::TriggerEnter, GoalMeetsTarget()};
  ContactFlag m_Landed = GoalOnFloor();
};

// Exactly so many balls must stay in the landed cup through the count-down.
class FullCup : public Question161 {
 public:
  explicit FullCup(int number) : Question161(number, {.sensors = Targets()}) {}

  void OnContact(const Contact& contact) override {
    m_Balls.Feed(contact);
    m_Landed.Feed(contact);
  }

 private:
  static constexpr int BALL_MAX = 22;

  // Equality, so a 23rd ball stops the count-down just as a missing one does.
  void Update() override { CountWhile(m_Balls.Count() == BALL_MAX && m_Landed.on); }

  Occupants m_Balls{Side::Own, TargetMeetsGoal()};
  ContactFlag m_Landed = GoalOnFloor();
};

// The target must stand on the floor, inside its goal.
class StandingInGoal : public Question161 {
 public:
  using Question161::Question161;

  void OnContact(const Contact& contact) override {
    // Also set on leaving, but Update reads it only while the flag is on, so it is not null there.
    if (m_Inside.Feed(contact)) m_Target = contact.own;
    m_Landed.Feed(contact);
  }

 private:
  void Update() override {
    if (m_Inside.on && m_Landed.on && StandsStraight(*m_Target->Parent())) GameClear();
  }

  Ref<SceneObject> m_Target;
  ContactFlag m_Inside{Moment::TriggerEnter, TargetMeetsGoal()};
  ContactFlag m_Landed{Moment::CollisionEnter, OwnTag(CHECK_TARGET_TAG) && MeetsFloor()};
};

// Every ball must lie on the floor, and a stroke must have touched the item. Each half lights a
// wall.
class LandAndTouch : public Question161 {
 public:
  using Question161::Question161;

  void OnContact(const Contact& contact) override {
    // Fed before the early return, since floor contacts are not trigger entries of a stroke.
    m_Landed.Feed(contact);
    if (contact.moment != Moment::TriggerEnter || !m_StrokeAtItem(contact)) return;
    m_IsTouchRight = true;
    Paint(FindWithTag(FIELD_RIGHT_TAG), m_Color);
  }

  void ResetQuestion() override {
    m_IsTouchRight = false;
    Paint(FindWithTag(FIELD_RIGHT_TAG), Color::White());
    // Update takes a white bottom wall as not yet lit, so the colour has to be put back.
    Paint(FindWithTag(FIELD_BOTTOM_TAG), Color::White());
    Question161::ResetQuestion();
  }

 private:
  void Update() override {
    // With three targets, two on the floor return here. Lighting the wall is not undone when a
    // ball leaves, but the clear below needs all of them down in the same frame.
    if (m_Landed.Count() < std::ssize(Targets()())) return;
    const Ref<SceneObject> bottom = FindWithTag(FIELD_BOTTOM_TAG);
    if (bottom->GetComponent<SpriteRenderer>()->GetColor() == Color::White())
      Paint(bottom, m_Color);
    if (m_IsTouchRight) GameClear();
  }

  Occupants m_Landed{Side::Own, OwnTag(CHECK_TARGET_TAG) && MeetsFloor()};
  ContactTest m_StrokeAtItem = OwnTag(QUEST_ITEM_TAG) && OtherParentTag(DRAW_ROOT_TAG);
  bool m_IsTouchRight = false;
};

}  // namespace

void AddStandStillQuestions(Registry& registry) {
  const auto add = [&](const std::vector<int>& questions, AtGoal at_goal,
                       const FirstContact::Rule& rule) {
    AddStandStill<HoldsPartsAgain<FirstContact>>(registry, questions, at_goal, rule);
  };
  constexpr Moment HIT = Moment::CollisionEnter;
  const ContactTest target = OwnTag(CHECK_TARGET_TAG);

  AddStandStill<Question161>(registry, {161, 163}, AtGoal::Clear);
  // These rows wait for collisions, which reach the script under AtGoal::Clear as well; the sensor
  // itself still clears if a target enters the goal's trigger.
  add({167, 182, 191, 196, 206}, AtGoal::Clear,
      {{.sensors = Target()}, HIT, target && MeetsFloor()});
  add({204}, AtGoal::Clear, {{}, HIT, target && MeetsFloor()});
  add({217}, AtGoal::Clear, {{}, HIT, target && OtherTag(FIELD_LEFT_TAG)});
  add({214}, AtGoal::Clear, {{}, HIT, OtherTag(FIELD_LEFT_TAG)});
  add({200}, AtGoal::Report,
      {.opening = {.sensors = Goal(), .release = Goal().Parents()},
       .test = OtherTag(CHECK_TARGET_TAG)});

  AddStandStill<ThirdEntry>(registry, {162, 164}, AtGoal::Report);
  AddStandStill<BallInLandedCup>(registry, {165, 198}, AtGoal::Report,
                                 BallInLandedCup::Needs::Upright);
  AddStandStill<BallInLandedCup>(registry, {199}, AtGoal::Report,
                                 BallInLandedCup::Needs::CountDown);
  AddStandStill<FullCup>(registry, {215}, AtGoal::Report);
  AddStandStill<StandingInGoal>(registry, {211}, AtGoal::Report);
  AddStandStill<LandAndTouch>(registry, {170}, AtGoal::Report);
}
