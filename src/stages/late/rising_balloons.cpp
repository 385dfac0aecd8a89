// Twenty-seven balloons rise by themselves and slowly lose air (1001). Each is pushed along the
// line from its mark "pos1" to its mark "pos0", which shortens as the balloon shrinks, and its
// weight shifts to its first child once that part lands on the floor, a stroke or a prop. A retry
// blows every balloon up again and launches it anew. The scene decides the clear.
#include <memory>

#include "engine/physics/collider.h"
#include "puzzle/event_target.h"
#include "puzzle/question_base.h"
#include "puzzle/rigidbody_2d_util.h"
#include "puzzle/vocabulary.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

constexpr int BALLOONS = 27;
constexpr float POWER = 5;
constexpr float GRAVITY_SCALE = 0.5f;
constexpr float LIFT = 0.65f;  // of the power, per unit of the marks' distance and of mass
constexpr float LAUNCH_MIN = 3.5f;
constexpr float LAUNCH_MAX = 4.5f;
constexpr int FRAMES_PER_LOSS = 6;
constexpr float AIR_KEPT = 0.99f;  // of the size, at each loss
constexpr float SMALLEST = 0.32f;  // size beyond which it loses no more air
// Props whose names hold one of these, by case, take the weight as the floor and strokes do.
constexpr const char* LANDINGS[] = {"kyaku", "stand", "beaker", "DRAW"};

class Balloon {
 public:
  // `question` owns it.
  Balloon(QuestionBase& question, Ref<SceneObject> balloon, float power, float gravity_scale)
      : m_Balloon(balloon), m_Power(power) {
    m_Body = balloon->GetComponent<Body>();
    Rigidbody2DUtil::SetIsKinematic(m_Body, false);
    m_Body->SetGravityScale(gravity_scale);
    m_Part = balloon->Child(0);
    const Ref<EventTarget> part = m_Part->AddComponent<EventTarget>();
    m_Marks = {balloon->FindChild("pos0"), balloon->FindChild("pos1")};
    WeightOn(m_Marks[0]);
    part->AddOnHitAction(EventTarget::CollisionAction(
        {&question, [this](const Collision& hit) { Landed(hit.OtherBodyObject()); }}));
    m_Colliders = balloon->GetComponentsInChildren<Collider>(Include::Inactive);
    Launch();
    m_CanFly = true;
  }

  void Fly() {
    if (!m_CanFly) return;
    const Vec2 lift = Direction() * (m_Power * LIFT * m_Body->Mass());
    m_Body->AddForce(lift);
    if (++m_LiftFrames % FRAMES_PER_LOSS == 0) LoseAir(AIR_KEPT);
  }

  void Reset() {
    m_CanFly = false;
    m_LiftFrames = 0;
    m_Balloon->SetLocalScale({1, 1, 1});
    WeightOn(m_Marks[0]);
    Launch();
    for (const Ref<Collider>& collider : m_Colliders) collider->SetEnabled(true);
    m_CanFly = true;
  }

 private:
  // From pos1 to pos0, in the world.
  Vec2 Direction() const {
    const Vec3 to = m_Marks[0]->Position();
    const Vec3 from = m_Marks[1]->Position();
    return {to.x - from.x, to.y - from.y};
  }

  void WeightOn(const Ref<SceneObject>& mark) {
    const Vec3 at = mark->LocalPosition();
    m_Body->SetLocalCenterOfMass({at.x, at.y});
  }

  // Along the lift, at a speed drawn anew each time.
  void Launch() { m_Body->SetVelocity(Direction() * Random::Range(LAUNCH_MIN, LAUNCH_MAX)); }

  void LoseAir(float kept) {
    const Vec3 scale = m_Balloon->LocalScale();
    if (scale.x <= SMALLEST) return;
    m_Balloon->SetLocalScale({scale.x * kept, scale.y * kept, 0});
  }

  void Landed(const SceneObject& other) {
    if (other.HasTag(FIELD_BOTTOM_TAG)) WeightOn(m_Part);
    for (const char* landing : LANDINGS) {
      if (other.Name().find(landing) != std::string::npos) WeightOn(m_Part);
    }
  }

  Ref<SceneObject> m_Balloon;
  Ref<SceneObject> m_Part;  // its first child, whose contacts shift the weight
  Ref<Body> m_Body;
  std::array<Ref<SceneObject>, 2> m_Marks;  // pos0, pos1
  std::vector<Ref<Collider>> m_Colliders;
  float m_Power;
  bool m_CanFly = false;
  int m_LiftFrames = 0;  // since the last retry
};

class RisingBalloons : public QuestionBase {
 private:
  void Start() override {
    QuestionBase::Start();
    for (int i = 0; i < BALLOONS; ++i) {
      m_Balloons.push_back(std::make_unique<Balloon>(
          *this, FindByName(Numbered("QUEST_ROOT_balloon", i)), POWER, GRAVITY_SCALE));
    }
    RegisterResetDelegate({this, [this] {
                             for (const auto& balloon : m_Balloons) balloon->Reset();
                           }});
  }

  // Once a frame, whatever the physics step.
  void Update() override {
    for (const auto& balloon : m_Balloons) balloon->Fly();
  }

  std::vector<std::unique_ptr<Balloon>> m_Balloons;
};

}  // namespace

void AddRisingBalloonsQuestion(Registry& registry) { registry.Add<RisingBalloons>("Question1001"); }
