// Questions cleared by how far a part of the scene has been turned, which no contact can tell.
// Each adds to its scene's judge an element that only the script turns, every frame.
//   1335  a valve: turning the switch moves the water from the tap to the shower, and holds once
//         the switch's part has turned through 180 degrees;
//   1577  a crank: holds once the handle has gone more than 315 degrees anticlockwise round its
//         centre since it last crossed the left-hand side (or since the start, or a retry).
#include <cmath>

#include "engine/particles/particle_system.h"
#include "puzzle/question_judge_manager.h"
#include "stages/late/families.h"

namespace {

// An element on the question's root, which no contact meets: only code turns it.
Ref<QuestionElement> CodeTurnedElement(QuestionBase& question, QuestionJudgeManager& judge) {
  const Ref<QuestionElement> element = QuestionElement::Create(question.Object());
  judge.AddElement(element);
  return element;
}

class Valve : public QuestionBase {
 public:
  void ResetQuestion() override {
    QuestionBase::ResetQuestion();
    for (const Ref<ParticleSystem>& water : {m_Tap, m_Shower}) {
      water->SetEmissionRate(0);
      water->Object().SetActive(false);
      water->Object().SetActive(true);
    }
  }

 private:
  static constexpr float QUARTER = 90;
  static constexpr float TAP_RATE = 50;      // a second, with the switch at 0
  static constexpr float SHOWER_RATE = 800;  // a second, with the switch at 180
  static constexpr float DEAD_FROM = 270;    // from here round to 360 nothing changes

  void Start() override {
    QuestionBase::Start();
    m_Switcher = FindWithTag(CHECK_TARGET_TAG);
    m_Tap = FindWithTag(LEFT_CHECK_TARGET_TAG)->GetComponent<ParticleSystem>();
    m_Shower = FindWithTag(RIGHT_CHECK_TARGET_TAG)->GetComponent<ParticleSystem>();
    m_Element = CodeTurnedElement(*this, *Object().GetComponent<QuestionJudgeManager>());
    m_Element->AllDeleteColliderEvents();
  }

  void Update() override {
    if (!m_Element) return;
    const float angle = m_Switcher->Parent()->Angle();
    if (angle >= DEAD_FROM) return;
    m_Tap->SetEmissionRate(std::max(QUARTER - angle, 0.0f) / QUARTER * TAP_RATE);
    const float past_quarter = std::max(angle - QUARTER, 0.0f) / QUARTER;
    m_Shower->SetEmissionRate(past_quarter * SHOWER_RATE);
    m_Element->SetClear(past_quarter >= 1);
  }

  Ref<SceneObject> m_Switcher;
  Ref<ParticleSystem> m_Tap;
  Ref<ParticleSystem> m_Shower;
  Ref<QuestionElement> m_Element;
};

class Crank : public QuestionBase {
 public:
  void ResetQuestion() override {
    QuestionBase::ResetQuestion();
    m_Progress = 0;
    m_Prev = m_Start;
  }

 private:
  static constexpr float HALF_TURN = 3.1415927f;  // radians
  static constexpr float DEGREES = 57.295776f;    // in a radian
  static constexpr float ENOUGH = 315;            // degrees, which are not yet enough

  void Start() override {
    QuestionBase::Start();
    m_Element = CodeTurnedElement(*this, *FindComponent<QuestionJudgeManager>());
    m_Element->AllDeleteOnClearEvents();
    m_Root = FindWithTag(QUEST_ITEM_TAG);
    m_Target = FindWithTag(CHECK_TARGET_TAG);
    // About the world's origin, where every later angle is about the centre.
    const Vec3 at = m_Target->Position();
    m_Start = m_Prev = std::atan2(at.y, at.x);
    m_Progress = 0;
  }

  void Update() override {
    if (!m_Element) return;
    const Vec3 arm = m_Target->Position() - m_Root->Position();
    const float angle = std::atan2(arm.y, arm.x);
    float turn = angle - m_Prev;
    // Across the left-hand side the angle jumps by a whole turn, and the count starts over.
    if (std::abs(turn) >= HALF_TURN) {
      m_Progress = 0;
      turn = angle + m_Prev;
    }
    m_Progress += turn;
    m_Prev = angle;
    m_Element->SetClear(m_Progress * DEGREES > ENOUGH);
  }

  float m_Start = 0;     // radians
  float m_Progress = 0;  // radians, anticlockwise
  float m_Prev = 0;
  Ref<SceneObject> m_Root;
  Ref<SceneObject> m_Target;
  Ref<QuestionElement> m_Element;
};

}  // namespace

void AddTurningSensorQuestions(Registry& registry) {
  registry.Add<Valve>("Question1335");
  registry.Add<Crank>("Question1577");
}
