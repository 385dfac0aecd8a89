// A body runs through four sensors (992). Each entry is recorded; going back to a sensor already
// passed cuts the record back to before it, but the last sensor may be entered again and again. An
// entry that finds four entries recorded makes the question's element hold and starts the hinge's
// motor. A shadow mirrors the body across the middle of the field all the while.
#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "framework/extend_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

constexpr int SENSORS = 4;
constexpr int LAST_SENSOR = SENSORS - 1;
constexpr float MOTOR_SPEED = 200;

class MirroredSensorRun : public JudgeQuestion {
 public:
  MirroredSensorRun()
      : JudgeQuestion({.question = 992,
                       .judge = JudgeSource::Scene,
                       .elements = {{.objects = StageRoot(), .no_contacts = true}}}) {}

  void ResetQuestion() override {
    JudgeQuestion::ResetQuestion();
    m_Entered.clear();
  }

 private:
  void Start() override {
    JudgeQuestion::Start();
    m_Runner = &ExtendUtil::GetRigidbody(FindWithTag(CLEAR_TARGET_TAG))->Object();
    m_Shadow = FindByName("shadow");
    for (int sensor = 0; sensor < SENSORS; ++sensor) {
      const Ref<SceneObject> object = FindByName(Numbered("collider", sensor));
      object->AddComponent<EventTarget>()->AddOnHitAction(
          EventTarget::TriggerAction({this,
                                      [this, sensor](Collider& other) {
                                        if (other.HasTag(CLEAR_TARGET_TAG)) Entered(sensor);
                                      }}),
          EventTarget::TriggerAction([](Collider&) {}));
      // What rests inside is reported anew at the next step.
      RegisterResetDelegate({this, [object] {
                               const Ref<Collider> collider = object->GetComponent<Collider>();
                               collider->SetEnabled(false);
                               collider->SetEnabled(true);
                             }});
    }
  }

  void Entered(int sensor) {
    const auto again = std::ranges::find(m_Entered, sensor);
    if (again != m_Entered.end() && sensor != LAST_SENSOR) m_Entered.erase(again, m_Entered.end());
    if (std::ssize(m_Entered) == SENSORS) {
      Elements().front()->SetClear(true);
      const Ref<HingeJoint> hinge = FindComponent<HingeJoint>();
      hinge->SetMotorSpeed(MOTOR_SPEED);
      hinge->SetUseMotor(true);
    }
    m_Entered.push_back(sensor);
  }

  void Update() override {
    const Vec3 at = m_Runner->Position();
    m_Shadow->SetAngle(-m_Runner->Angle());
    m_Shadow->SetPosition({-at.x, at.y, 0});
  }

  Ref<SceneObject> m_Runner;  // the body's object
  Ref<SceneObject> m_Shadow;
  std::vector<int> m_Entered;  // sensors in the order entered
};

}  // namespace

void AddMirroredSensorRunQuestion(Registry& registry) {
  registry.Add<MirroredSensorRun>("Question992");
}
