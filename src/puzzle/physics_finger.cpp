#include "puzzle/physics_finger.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "puzzle/vocabulary.h"

namespace jp::co::vesko::physics {

namespace {

constexpr float HOLD_TORQUE = 2000;
// The heavier the body, the softer the spring.
constexpr float LIGHT_FREQUENCY = 2;
constexpr float HEAVY_FREQUENCY = 0.25f;
constexpr float HEAVY_MASS = 100;

bool AnySolid(const std::vector<Ref<Collider>>& colliders) {
  return !std::ranges::all_of(colliders, &Collider::IsTrigger);
}

}  // namespace

void PhysicsFingerIgnore::Describe(Fields<PhysicsFingerIgnore>& fields) {
  fields("layer", &PhysicsFingerIgnore::layer);
  fields("tag", &PhysicsFingerIgnore::tag);
}

void PhysicsFingerParam::Describe(Fields<PhysicsFingerParam>& fields) {
  fields("radius", &PhysicsFingerParam::radius);
  fields("disableObjects", &PhysicsFingerParam::disableObjects);
  fields("ignoreTags", &PhysicsFingerParam::ignoreTags);
  fields("positionMargin", &PhysicsFingerParam::positionMargin);
  fields("fourceHoldMode", &PhysicsFingerParam::fourceHoldMode);
  fields("defaultPinch", &PhysicsFingerParam::defaultPinch);
}

bool PhysicsFingerParam::IsNoGrabZone(const Collider& collider) const {
  const auto names_it = [&](const PhysicsFingerIgnore& zone) {
    return collider.HasTag(zone.tag) && collider.Object().GetLayer() == zone.layer;
  };
  return collider.IsTrigger() && std::ranges::any_of(disableObjects, names_it);
}

void PhysicsFingerConnectTarget::Connect(Body& finger) {
  const Ref<Body> body = GetComponent<Body>();
  m_WasContinuous = body->IsContinuous();
  for (const auto& other : Object().GetComponents<PhysicsFingerConnectTarget>()) {
    if (other->joint) m_WasContinuous = other->m_WasContinuous;
  }
  body->SetContinuous(true);
  body->SetAngularVelocity(0);

  joint = finger.Object().AddComponent<HingeJoint>();
  joint->SetConnectedBody(body);
  joint->SetMaxMotorTorque(HOLD_TORQUE);
}

void PhysicsFingerConnectTarget::Release() {
  if (!joint) return;
  joint->SetEnabled(false);
  std::exchange(joint, nullptr)->Destroy();
  Destroy();

  const auto holds = [](const auto& other) { return static_cast<bool>(other->joint); };
  const bool is_held =
      std::ranges::any_of(Object().GetComponents<PhysicsFingerConnectTarget>(), holds);
  const Ref<Body> body = GetComponent<Body>();
  if (body && !is_held) body->SetContinuous(m_WasContinuous);
}

void PhysicsFingerConnectTarget::SetHold(bool hold) {
  if (joint) joint->SetUseMotor(hold);
}

void PhysicsFingerSpriteManager::Describe(Fields<PhysicsFingerSpriteManager>& fields) {
  fields("grab", &PhysicsFingerSpriteManager::grab);
  fields("pick", &PhysicsFingerSpriteManager::pick);
}

void PhysicsFingerSpriteManager::LateUpdate() {
  grab->SetActive(isEnable && isGrab);
  pick->SetActive(isEnable && !isGrab);
}

Ref<Body> PhysicsFinger::Init(const PhysicsFingerParam& finger_param,
                              std::shared_ptr<const PhysicsTouch> followed) {
  param = finger_param;
  touch = std::move(followed);
  Object().SetPosition(touch->position + Vec2(0, param.positionMargin));
  m_Collider = Object().GetComponentInChildren<Collider>();
  m_Collider->SetTrigger(true);
  selfCollision = m_Collider->Object().AddComponent<PhysicsFingerCollision>(param);
  sprite = Object().GetComponentInChildren<PhysicsFingerSpriteManager>();

  const Ref<Body> body = Object().AddComponent<Body>();
  body->FreezeRotation(true);
  body->SetGravityScale(0);
  body->SetContinuous(true);
  targetJoint = Object().AddComponent<TargetJoint>();

  const Ref<Body> grabbed = FindBodyToGrab();
  if (grabbed) {
    body->SetMass(grabbed->Mass());
    frequency = Lerp(LIGHT_FREQUENCY, HEAVY_FREQUENCY, Clamp01(grabbed->Mass() / HEAVY_MASS));
    m_Target = grabbed->Object().AddComponent<PhysicsFingerConnectTarget>();
    m_Target->Connect(*body);
  } else {
    frequency = LIGHT_FREQUENCY;
    IgnoreWhatItCovers();
  }
  targetJoint->SetFrequency(frequency);
  return grabbed;
}

Ref<Body> PhysicsFinger::FindBodyToGrab() const {
  const Vec2 point = Object().Position().XY();
  std::vector<Ref<Collider>> candidates = Physics::OverlapPointAll(point);
  for (const Ref<Collider>& candidate : candidates) {
    if (param.IsNoGrabZone(*candidate)) return {};
  }
  if (!AnySolid(candidates)) {
    auto near = Physics::OverlapCircleAll(point, param.radius);
    if (AnySolid(near)) candidates = std::move(near);
  }

  std::erase_if(candidates, [this](Ref<Collider> collider) { return !CanGrab(*collider); });
  const auto distance = [point](Ref<Collider> collider) {
    return Distance(point, collider->Object().Position().XY());
  };
  const auto nearest = std::ranges::min_element(candidates, {}, distance);
  return nearest == candidates.end() ? nullptr : (*nearest)->AttachedBody();
}

bool PhysicsFinger::CanGrab(const Collider& collider) const {
  const Ref<Body> body = collider.AttachedBody();
  if (!body || body->GetType() != Body::Type::Dynamic) return false;
  if (collider.Object().IsWithin(Object()) || collider.HasTag(PHYSICS_FINGER_TAG)) return false;
  return std::ranges::count(param.ignoreTags, collider.Tag()) == 0;
}

void PhysicsFinger::IgnoreWhatItCovers() {
  for (const auto& covered : Physics::OverlapCircleAll(Object().Position().XY(), param.radius)) {
    if (!covered->IsTrigger()) Physics::IgnoreCollision(*m_Collider, *covered);
  }
  for (const std::string& tag : param.ignoreTags) {
    for (const Ref<SceneObject>& object : FindAllWithTag(tag)) {
      const auto collider = object->GetComponent<Collider>();
      if (collider) Physics::IgnoreCollision(*m_Collider, *collider);
    }
  }
}

int PhysicsFinger::FingersOnTarget() const {
  if (!m_Target) return 0;
  return static_cast<int>(
      std::ranges::count(FindComponents<PhysicsFinger>(), Grabed(), &PhysicsFinger::Grabed));
}

void PhysicsFinger::PhysicsUpdate() {
  // Fingers that share a body pull harder together than each does alone.
  const int fingers = FingersOnTarget();
  targetJoint->SetFrequency(fingers < 2 ? frequency : frequency + (fingers - 0.85f) * frequency);
  targetJoint->SetTarget(touch->position);
  sprite->SetEnable(true);
  m_Collider->SetTrigger(static_cast<bool>(m_Target));
  if (m_Target && m_Target->isDisabled) Release();
}

void PhysicsFinger::SetHold(bool hold) {
  if (m_Target) m_Target->SetHold(hold);
  sprite->SetState(hold);
}

void PhysicsFinger::Release() {
  if (m_Target) std::exchange(m_Target, nullptr)->Release();
}

void PhysicsFinger::Dispose() {
  Release();
  Object().Destroy();
}

}  // namespace jp::co::vesko::physics
