// Questions built round a hinge that a retry puts back in shape. In 825 a motor-driven cross and a
// white ball act on three check balls, and the white ball frees a held ball when it strikes that
// ball's holder. In 851 a core hangs from a body; a sensor unhooks it, and it is hung again a
// moment later at the distance it has then.
#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "framework/extend_util.h"
#include "puzzle/stand_still_object.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

class Question825 : public QuestionBase {
 public:
  // A ball that the scene's judge checks; it vanishes as its element clears.
  class CheckBallInfo {
   public:
    explicit CheckBallInfo(SceneObject& ball)
        : sprite(ball.GetComponent<SpriteRenderer>()),
          element(ball.GetComponent<QuestionElement>()) {
      element->AddOnClearAction(
          {element.Get(), [sprite = sprite](SceneObject&) { sprite->SetEnabled(false); }});
    }

    Ref<SpriteRenderer> sprite;
    Ref<QuestionElement> element;
  };

 protected:
  void Start() override {
    QuestionBase::Start();
    const Ref<SceneObject> cross = FindByName("Cross");
    const Ref<Body> body = cross->GetComponent<Body>();
    const Ref<HingeJoint> hinge = cross->GetComponent<HingeJoint>();
    const Ref<StandStillObject> held = FindByName("ClearBall_0")->GetComponent<StandStillObject>();

    FindByName("WhiteBall")
        ->GetComponent<EventTarget>()
        ->AddOnHitAction(EventTarget::CollisionAction(
            {this, [held](const Collision& collision) {
               const Ref<SceneObject> first = collision.OtherBodyObject().Child(0);
               if (first && first->Name() == "ClearBall_0" && held->IsKinematic) {
                 held->ReleaseRigidbody();
               }
             }}));
    for (int i = 0; i < 3; ++i) {
      m_CheckBallInfoList.emplace_back(*FindByName(Numbered("CheckBall_", i)));
    }

    // The stand-still holder has registered its own reset before this one: it holds the ball
    // again, and only then is its flag set.
    RegisterResetDelegate({this, [this, body, hinge, held] {
                             body->SetVelocity(m_ResetVelocity);
                             hinge->SetMotorSpeed(0);
                             body->Object().SetAngle(0);  // x and y turns mean nothing here
                             hinge->SetUseMotor(false);
                             body->Sleep();
                             held->IsKinematic = true;
                             for (const CheckBallInfo& info : m_CheckBallInfoList) {
                               info.sprite->SetEnabled(true);
                               info.element->SetClear(false);
                             }
                           }});
  }

 private:
  std::vector<CheckBallInfo> m_CheckBallInfoList;  // CheckBall_0, _1 and _2
  Vec2 m_ResetVelocity;                            // also the cross's x and y turns at a retry
};

constexpr Vec2 HUNG_ANCHOR = {-0.072f, -1.436f};
constexpr float REHANG_SECONDS = 0.15f;

Routine Wait(float seconds, std::function<void()> callback) {
  co_await Seconds(seconds);
  callback();
}

// The core must leave the goal, and the body must have been held still until it did.
JudgeRow OutWhileTheBodyIsHeld() {
  return {
      .question = 851,
      .judge = JudgeSource::Scene,
      .elements = {{.objects = Goal(), .event = CollisionType::TRIGGER_EXIT, .undo_on_exit = true},
                   {.objects = StageRoot(), .no_contacts = true}}};
}

class Question851 : public JudgeQuestion {
 public:
  Question851() : JudgeQuestion(OutWhileTheBodyIsHeld()) {}

 protected:
  void Start() override {
    JudgeQuestion::Start();
    m_Core = FindWithTag(CHECK_TARGET_TAG);
    m_Body = FindByName("BODY");
    m_Joint = ExtendUtil::GetRigidbody(m_Core)->GetComponent<HingeJoint>();
    m_Element = Elements()[0];
    m_Area = Elements()[1];

    FindByName("collider_r0")
        ->AddComponent<EventTarget>()
        ->AddOnHitAction(EventTarget::TriggerAction({this, &Question851::Unhook}));
    m_Area->AddOnUpdateDelegate({this, [this](int) {
                                   if (m_Element->IsClear()) return;
                                   m_Area->SetClear(
                                       ExtendUtil::GetRigidbody(m_Body)->IsKinematic());
                                 }});
    RegisterResetDelegate({this, [this] {
                             m_Joint->SetConnectedAnchor(HUNG_ANCHOR);
                             m_Joint->SetEnabled(true);
                             StopAllRoutines();
                           }});
  }

 private:
  void Unhook(Collider& other) {
    if (!m_Joint->IsEnabled() || other.Object().Name() != "collider_r1") return;
    m_Joint->SetEnabled(false);
    StartRoutine(Wait(REHANG_SECONDS, [this] { Rehang(); }));
  }

  // At the distance the core has fallen to.
  void Rehang() {
    if (m_Element->IsClear()) return;
    const Vec3 core = ExtendUtil::GetRigidbody(m_Core)->Object().Position();
    const Vec3 body = m_Body->Position();
    const float distance = Vec2{core.x - body.x, core.y - body.y}.Length();
    m_Joint->SetConnectedAnchor({HUNG_ANCHOR.x, -distance});
    m_Joint->SetEnabled(true);
  }

  Ref<SceneObject> m_Core;
  Ref<SceneObject> m_Body;
  Ref<HingeJoint> m_Joint;
  Ref<QuestionElement> m_Element;  // the core out of the goal
  Ref<QuestionElement> m_Area;     // the body held, until then
};

}  // namespace

void AddHingeJointQuestions(Registry& registry) {
  registry.Add<Question825>("Question825");
  registry.Add<Question851>("Question851");
}
