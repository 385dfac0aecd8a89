/*
 * Turns contacts into effects: paint, a shown object, an ended stroke, an explosion or a kick.
 * Paint, the shown object, the bomb and the horse are put back on a reset. The kick is spread over
 * frames by a routine, and its state decides whether objects that enter the check area are thrown.
 * Forces are multiplied by the body's mass, so light and heavy objects are thrown alike.
 */
#include "gimmicks/contact_props.h"

#include "engine/scene/fields.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "puzzle/gimmick_util.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/question_manager_script.h"
#include "puzzle/rigidbody_2d_util.h"
#include "puzzle/scene_judge.h"

namespace {

constexpr int QUESTION_WITH_SOLID_GOAL = 50;

constexpr float BOMB_SPEED_LIMIT = 13;
constexpr float BURST_SECONDS = 0.3f;
constexpr Vec3 BURST_SCALE = {1.5f, 1.5f};
constexpr Color BURST_COLOR = {1, 0, 0, 0};

constexpr Vec2 KICK_FORCE = {-1000, 1000};  // for each kilogram
constexpr int KICK_FRAMES = 10;
constexpr int KICK_PICTURE_FRAMES = 30;

}  // namespace

void SetColorOnCollision::Describe(Fields<SetColorOnCollision>& fields) {
  fields("color", &SetColorOnCollision::color);
}

void SetColorOnCollision::Enter(SceneObject& other) {
  const auto element = GetComponent<QuestionElementObject>();
  const auto sprite = other.GetComponent<SpriteRenderer>();
  if (!IsInGame() || !element || !sprite) return;
  if (element->compareAttribute != QuestionElement::CompareType::TAG) return;
  if (!other.HasTag(element->targetAttribute)) return;
  // The colour is stored on the first touch only. On a second touch the sprite already wears the
  // paint, and storing that would lose its own colour.
  if (std::ranges::count(colorPool, sprite, &Mark::sprite) == 0) {
    colorPool.push_back({sprite, sprite->GetColor()});
  }
  sprite->SetColor(color);
}

void SetColorOnCollision::Exit(SceneObject& other) {
  const auto sprite = other.GetComponent<SpriteRenderer>();
  const auto mark = std::ranges::find(colorPool, sprite, &Mark::sprite);
  if (!sprite || mark == colorPool.end()) return;
  // Without this flag the paint stays after the contact ends, and so does the mark, which OnReset
  // needs to restore the colour.
  if (!GetComponent<QuestionElementObject>()->isUnavailableOnExit) return;
  sprite->SetColor(mark->own_color);
  colorPool.erase(mark);
}

void SetColorOnCollision::OnReset() {
  for (const Mark& mark : std::exchange(colorPool, {})) {
    if (mark.sprite) mark.sprite->SetColor(mark.own_color);
  }
}

void ActivateOnCollision::Describe(Fields<ActivateOnCollision>& fields) {
  fields("target", &ActivateOnCollision::target);
  fields("targetTag", &ActivateOnCollision::targetTag);
}

void ActivateOnCollision::OnCollisionEnter(const Collision& collision) {
  if (IsInGame() && collision.OtherObject().HasTag(targetTag)) target->SetActive(true);
}

void SphereCheckScript::OnTriggerEnter(Collider& other) {
  const auto question = QuestionManagerScript::Instance()->currentQuestion.questionUID;
  // In question 50 the goal counts as an obstacle too, so touching it ends the stroke.
  const bool is_open_goal =
      other.HasTag(CLEAR_TARGET_TAG) && static_cast<int>(question) != QUESTION_WITH_SOLID_GOAL;
  if (other.HasTag(CHECK_AREA_TAG) || is_open_goal) return;
  PhysicsDrawManagerScript::Instance()->InvalidTouchPos();
}

void MafiaBom::Describe(Fields<MafiaBom>& fields) {
  fields("target", &MafiaBom::target);
  fields("power", &MafiaBom::power);
}

void MafiaBom::OnCollisionEnter(const Collision& collision) {
  if (target != collision.OtherObject() && target != collision.OtherBodyObject()) return;
  const Ref<Body> body = Body::Owning(*target);
  // The speed is the target's own: at 12.9 the bomb goes off, at exactly 13 it does not.
  if (!IsInGame() || body->Velocity().Length() >= BOMB_SPEED_LIMIT) return;
  body->AddForce({0, power * body->Mass()});
  Burst();
}

void MafiaBom::Burst() {
  // The collider goes first, so the bomb cannot be set off again during the 0.3 seconds of the
  // burst. Being kinematic, it also stays in place instead of falling.
  GetComponent<Collider>()->SetEnabled(false);
  Rigidbody2DUtil::SetIsKinematic(Body::Owning(Object()), true);
  const auto tween = Object().GetOrAddComponent<AnimationNode>();
  tween->AnimateScale(BURST_SCALE, BURST_SECONDS);
  tween->AnimateColor(BURST_COLOR, BURST_SECONDS,
                      [this] { ExtendUtil::SetObjectActive(Object(), false); });
}

void MafiaBom::OnReset() {
  // Stopped first, or a burst still running would go on changing the colour and scale restored
  // below.
  if (const auto tween = GetComponent<AnimationNode>()) tween->ClearAnimation();
  ExtendUtil::SetObjectActive(Object(), true);
  Rigidbody2DUtil::SetIsKinematic(Body::Owning(Object()), false);
  ExtendUtil::SetColor(Object(), Color::White());
  Object().SetLocalScale(mIniScale);
}

void Pallowin::Start() {
  m_Horse = FindByName("Pallowin");
  m_Rider = FindWithTag(QUEST_ITEM_TAG);
  const auto area = FindWithTag(CHECK_AREA_TAG)->AddComponent<EventTarget>();
  area->AddOnHitAction({this, &Pallowin::OnAreaEnter});
  GimmickUtil::RegisterReset({this, &Pallowin::OnReset});
}

// Whatever else enters during the kick is kicked too.
void Pallowin::OnAreaEnter(Collider& other) {
  // Kick sets the state to Kicking before its first wait, and the test below relies on that to
  // throw the rider on its own entry.
  if (m_State == State::Waiting && other.HasTag(QUEST_ITEM_TAG)) StartRoutine(Kick());
  const Ref<Body> body = Body::Owning(other.Object());
  if (m_State != State::Kicking || !body) return;
  // A body with several colliders can enter more than once, but is thrown once.
  if (std::ranges::count(m_Kicked, body->InstanceId()) > 0) return;
  m_Kicked.push_back(body->InstanceId());
  body->AddForce(KICK_FORCE * body->Mass());
}

Routine Pallowin::Kick() {
  m_State = State::Kicking;
  ShowKicking(true);
  for (int frame = 0; frame < KICK_FRAMES; ++frame) {
    // Repeated each frame, since the strokes are looked up anew and more may have been added.
    LetRiderThrough(true);
    co_await NextFrame();
  }
  m_State = State::Done;
  LetRiderThrough(false);
  // The picture lasts 30 frames in all, 20 of them after the kick has ended.
  co_await Frames(KICK_PICTURE_FRAMES - KICK_FRAMES);
  ShowKicking(false);
}

void Pallowin::ShowKicking(bool kicking) {
  ExtendUtil::SetObjectActive(m_Horse->FindChild("frame0"), !kicking);
  ExtendUtil::SetObjectActive(m_Horse->FindChild("frame1"), kicking);
}

void Pallowin::LetRiderThrough(bool through) {
  for (const Ref<SceneObject>& stroke : FindAllWithTag(DRAW_ROOT_TAG)) {
    ExtendUtil::IgnoreChildlenCollisions(m_Rider, stroke, through);
  }
  ExtendUtil::IgnoreChildlenCollisions(m_Rider, m_Horse->FindChild("collision"), through);
}

void Pallowin::OnReset() {
  // A kick left running would later set the state to Done, and the horse would not kick on the
  // retry.
  StopAllRoutines();
  m_State = State::Waiting;
  m_Kicked.clear();
  LetRiderThrough(false);
  ShowKicking(false);
}

void TrumpCard::Describe(Fields<TrumpCard>& fields) {
  fields("number", &TrumpCard::number);
  fields("pattern", &TrumpCard::pattern);
}
