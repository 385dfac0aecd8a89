/*
 * Hangs a CreditsLine on each tagged line, which then runs itself from physics events and a count
 * of seconds. Touching the target area or a stroke sets isCount, Update adds to tick while it
 * holds, and a full count leads through FadeAway to Park, which marks the line's element clear.
 * The end line goes by height instead and reports the clear of the question itself. StartFalling
 * serves both the first start and the retry.
 */
#include "gimmicks/staffroll_controller.h"

#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "puzzle/gimmick_util.h"
#include "puzzle/question_judge_manager.h"
#include "puzzle/rigidbody_2d_util.h"

namespace {

constexpr char END_LINE_NAME[] = "end";
constexpr float FALL_SPEED = 1;
constexpr float SECONDS_ON_SHOW = 10;
constexpr float FADE_SECONDS = 1;
constexpr float CENTERING_SECONDS = 0.3f;
constexpr float BOTTOM_EDGE = -5;
constexpr float WALL_CLOSING_HEIGHT = 3;
constexpr Vec3 PARKING_PLACE = {20, 20};
constexpr Vec3 HEADER_HIDEOUT = {999, 999};

class CreditsLine : public Component {
 public:
  CreditsLine(Ref<QuestionJudgeManager> judge, Ref<Collider> top_wall)
      : m_Judge(judge), m_TopWall(top_wall) {}

 private:
  void OnCreate() override {
    element = QuestionElement::Create(Object());
    element->AllDeleteColliderEvents();
    m_Judge->AddElement(element);
    body = Body::Owning(Object());
    anim = Object().AddComponent<AnimationNode>();
    m_BodyAnim = body->Object().GetOrAddComponent<AnimationNode>();
    m_Collider = GetComponent<Collider>();
    m_StartsAsTrigger = m_Collider->IsTrigger();
    // Logged from the body's object, not this one, as that is what falls and is put back.
    positionLog = body->Object().Position();
    eulerAngleLog = body->Object().Angle();
    GimmickUtil::RegisterReset({this, &CreditsLine::StartFalling});
    StartFalling();
  }

  void StartFalling() {
    tick = 0;
    isCount = false;
    isEnd = false;
    // Dropped before pose and colour are restored; a fade left running would end in Park in the
    // middle of the new run.
    anim->ClearAnimation();
    m_BodyAnim->ClearAnimation();
    body->Object().SetPosition(positionLog);
    body->Object().SetAngle(eulerAngleLog);
    GetComponent<Renderer>()->SetColor(Color::White());
    m_Collider->SetTrigger(m_StartsAsTrigger);
    GimmickUtil::RenewContacts(*m_Collider);
    // The lines share this wall, and each opens it, so their order at a retry does not matter.
    m_TopWall->SetEnabled(false);
    Rigidbody2DUtil::SetIsKinematic(body, false);
    body->SetVelocity({0, -FALL_SPEED});
  }

  float Height() const { return Object().Position().y; }

  void OnTriggerEnter(Collider& other) override {
    if (other.HasTag(CLEAR_TARGET_TAG)) isCount = true;
  }

  void OnTriggerExit(Collider& other) override {
    if (!other.HasTag(CLEAR_TARGET_TAG)) return;
    // Leaving at -5 or lower fills the count, so a line still counting fades at the next Update.
    // Leaving higher up only pauses it: tick is kept, and 4 seconds before and 6 after a return
    // make the ten.
    if (Height() <= BOTTOM_EDGE) {
      tick = SECONDS_ON_SHOW;
    } else {
      isCount = false;
    }
  }

  void OnCollisionEnter(const Collision& collision) override {
    const SceneObject& other = collision.OtherObject();
    // Whatever touches the line from above does not end it; only something untagged and lower
    // does.
    if (!other.HasTag(UNTAGGED_TAG) || other.Position().y >= Height()) return;
    isCount = true;
    tick = SECONDS_ON_SHOW;
  }

  void Update() override {
    // Holds for the end line too: it neither shuts the wall nor stops unless it is counting.
    if (!isCount) return;
    if (Name() != END_LINE_NAME) {
      if (tick >= SECONDS_ON_SHOW) FadeAway();
    } else if (Height() <= 0 && !isEnd) {
      // isEnd keeps this to one call. Later frames take the branch below, which holds the wall
      // shut.
      StopInTheMiddle();
    } else if (Height() <= WALL_CLOSING_HEIGHT) {
      m_TopWall->SetEnabled(true);
    }
    tick += Time::DELTA;
  }

  void FadeAway() {
    // Otherwise Update would start the fade again every frame.
    isCount = false;
    m_Collider->SetEnabled(false);
    anim->AnimateColor(Color::White().WithAlpha(0), FADE_SECONDS, {this, &CreditsLine::Park});
  }

  void Park() {
    body->Object().SetPosition(PARKING_PLACE);
    Rigidbody2DUtil::SetIsKinematic(body, true);
    element->SetClear(true);
  }

  void StopInTheMiddle() {
    isEnd = true;
    // Physics has to let go before the animations move the body to the origin. The one on position
    // reports the clear when it ends.
    Rigidbody2DUtil::SetIsKinematic(body, true);
    m_Collider->SetTrigger(false);
    m_BodyAnim->AnimateRotation(0, CENTERING_SECONDS);
    m_BodyAnim->AnimatePosition({}, CENTERING_SECONDS,
                                {&*m_Judge, &QuestionJudgeManager::GameClear});
  }

  Ref<QuestionJudgeManager> m_Judge;
  Ref<Collider> m_TopWall;
  Ref<Collider> m_Collider;
  bool m_StartsAsTrigger = false;
  Ref<QuestionElement> element;
  Ref<Body> body;
  Ref<AnimationNode> anim;
  Ref<AnimationNode> m_BodyAnim;  // the same, unless the body is on a parent
  Vec3 positionLog;
  float eulerAngleLog = 0;
  float tick = 0;  // seconds counted
  bool isCount = false;
  bool isEnd = false;
};

}  // namespace

void StaffrollController::Start() {
  const auto judge = QuestionJudgeManager::Create();
  // The script lays the header out after this.
  QuestionBase::Current()->RegisterStartDelegate(
      [] { FindByName(TEXT_AREA_NAME)->SetLocalPosition(HEADER_HIDEOUT); });
  mFieldBottom = FindWithTag(FIELD_BOTTOM_TAG);
  ExtendUtil::SetObjectActive(mFieldBottom, false);

  const auto top_wall = FindByName("TopWall")->GetComponent<Collider>();
  for (const Ref<SceneObject>& line : FindAllWithTag(CHECK_TARGET_TAG)) {
    line->AddComponent<CreditsLine>(judge, top_wall);
  }
}

void StaffrollController::OnDisable() {
  // Empty if Start never ran; there is then no floor to bring back.
  if (mFieldBottom) GimmickUtil::SetTreePresent(mFieldBottom, true);
}
