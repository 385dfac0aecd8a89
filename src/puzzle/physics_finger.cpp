/*
 * Turns a touch into a physical finger that either holds a body or pushes things aside. Init
 * builds the finger's body and the joint that pulls it towards the touch, then looks for something
 * to grab; PhysicsUpdate follows the touch from then on. A grab is a hinge between finger and
 * body, kept by a connection component on the grabbed object, so several fingers can hold the same
 * body and find each other there. Init must run before anything else, and releasing a connection
 * restores what the grab changed on the body.
 */
#include "puzzle/physics_finger.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "puzzle/vocabulary.h"

namespace jp::co::vesko::physics {

namespace {

constexpr float HOLD_TORQUE = 2000;
// The heavier the body, the softer the spring.
constexpr float LIGHT_FREQUENCY = 2;
constexpr float HEAVY_FREQUENCY = 0.25f;
constexpr float HEAVY_MASS = 100;
constexpr float PUSHER_MASS = 1;
constexpr float NOWHERE = 9999;  // farther than any candidate

struct FingerMass {
  float scale = 1;
};

// An empty list counts as having nothing solid, since all_of is true for it.
bool AnySolid(const std::vector<Ref<Collider>>& colliders) {
  return !std::ranges::all_of(colliders, &Collider::IsTrigger);
}

}  // namespace

void PhysicsFingerIgnore::Describe(Fields<PhysicsFingerIgnore>& fields) {
  fields("layer", &PhysicsFingerIgnore::layer);
  fields("tag", &PhysicsFingerIgnore::tag);
}

void PhysicsFingerParam::Describe(Fields<PhysicsFingerParam>& fields) {
  using Self = PhysicsFingerParam;
  fields("rootDistance", &Self::rootDistance);
  fields("rootMaxDistanceOnly", &Self::rootMaxDistanceOnly);
  fields("mass", &Self::mass);
  fields("radius", &Self::radius);
  fields("power", &Self::power);
  fields("velocityHoldTime", &Self::velocityHoldTime);
  fields("holdPower", &Self::holdPower);
  fields("collisionMargin", &Self::collisionMargin);
  fields("buriedTime", &Self::buriedTime);
  fields("disableObjects", &Self::disableObjects);
  fields("ignoreTags", &Self::ignoreTags);
  fields("positionMargin", &Self::positionMargin);
  fields("fourceHoldMode", &Self::fourceHoldMode);
  fields("defaultPinch", &Self::defaultPinch);
}

// A zone needs a trigger whose tag and layer both match one entry. A solid collider with the same
// tag and layer does not prevent a grab.
bool PhysicsFingerParam::IsNoGrabZone(const Collider& collider) const {
  const auto names_it = [&](const PhysicsFingerIgnore& zone) {
    return collider.HasTag(zone.tag) && collider.Object().GetLayer() == zone.layer;
  };
  return collider.IsTrigger() && std::ranges::any_of(disableObjects, names_it);
}

// The hold is the manager's to set, right after.
void PhysicsFingerConnectTarget::Connect(Body& finger, const PhysicsFingerParam& /*param*/,
                                         bool /*is_hold*/) {
  selfBody = GetComponent<Body>();
  // A body that another finger holds already goes back to the mode from before the first grab.
  baseMode = selfBody->IsContinuous();
  // This component is in the list too, but its joint is still null, so it is skipped; the joint
  // must be made after this loop. If the body began non-continuous, the first finger stores false
  // and switches it on, and the second copies that false instead of reading true.
  for (const auto& other : Object().GetComponents<PhysicsFingerConnectTarget>()) {
    if (other->joint) baseMode = other->baseMode;
  }

  joint = finger.Object().AddComponent<HingeJoint>();
  joint->SetConnectedBody(selfBody);
  // The 0 does not weaken the hold: SetMoterStrength ignores its argument and applies HOLD_TORQUE.
  SetMoterStrength(0);
  selfBody->SetContinuous(true);

  // A part with two colliders gets one marker, not two.
  std::vector<Ref<SceneObject>> marked;
  for (const Ref<Collider>& collider : selfBody->Colliders()) {
    const Ref<SceneObject> part = collider->Object();
    if (std::ranges::count(marked, part) > 0) continue;
    marked.push_back(part);
    collisionList.push_back(part->AddComponent<PhysicsFingerConnectTargetCollision>());
  }
}

void PhysicsFingerConnectTarget::Release() {
  if (!joint) return;
  for (const auto& marker : collisionList) {
    if (marker) marker->Destroy();
  }
  collisionList.clear();
  joint->SetEnabled(false);
  // Clearing the joint makes a second Release return at the top and keeps this connection out of
  // the count of holders below.
  std::exchange(joint, nullptr)->Destroy();
  Destroy();

  const auto holds = [](const auto& other) { return static_cast<bool>(other->joint); };
  const bool is_held =
      std::ranges::any_of(Object().GetComponents<PhysicsFingerConnectTarget>(), holds);
  // The mode goes back when the last holder lets go; while another finger still holds the body it
  // stays continuous.
  if (selfBody && !is_held) selfBody->SetContinuous(baseMode);
}

void PhysicsFingerConnectTarget::SetMoterStrength(float /*power*/) {
  if (!joint) return;
  joint->SetUseMotor(true);
  joint->SetMaxMotorTorque(HOLD_TORQUE);
}

void PhysicsFingerConnectTarget::ClearMoterStrength() {
  if (joint) joint->SetUseMotor(false);
}

// Sweeps the finger's circle straight down and returns where it meets this object or a direct
// child; deeper descendants do not count. The local radius is scaled by x, so 0.5 at scale 2
// sweeps a circle of radius 1. If the finger has no circle, or nothing matches, the object's own
// position is returned.
Vec2 PhysicsFingerConnectTarget::GetConnectedPosition(const Body& body) const {
  const Ref<Collider> circle = body.Object().GetComponentInChildren<Collider>();
  if (!circle || circle->GetShape().kind != Shape::Kind::Circle) return Object().Position().XY();
  const float radius = circle->GetShape().radius * circle->Object().WorldScale().x;
  const Vec2 start = body.Object().Position().XY();
  for (const CastHit& hit : Physics::CircleCast(start, radius, {0, -1}, INFINITY)) {
    const SceneObject& part = hit.collider->Object();
    if (&part == &Object() || part.Parent() == Ref(Object())) return hit.point;
  }
  return Object().Position().XY();
}

void PhysicsFingerSpriteManager::Describe(Fields<PhysicsFingerSpriteManager>& fields) {
  fields("grab", &PhysicsFingerSpriteManager::grab);
  fields("pick", &PhysicsFingerSpriteManager::pick);
}

// While enabled exactly one of the two pictures shows, and while disabled neither does.
void PhysicsFingerSpriteManager::LateUpdate() {
  grab->SetActive(isEnable && isGrab);
  pick->SetActive(isEnable && !isGrab);
}

float PhysicsFinger::MassScale() { return World::State<FingerMass>().scale; }

void PhysicsFinger::SetMassScale(float scale) { World::State<FingerMass>().scale = scale; }

Ref<Body> PhysicsFinger::Init(const PhysicsFingerParam& finger_param,
                              std::shared_ptr<const PhysicsTouch> followed) {
  param = finger_param;
  touch = std::move(followed);

  body = Object().AddComponent<Body>();
  body->FreezeRotation(true);
  targetJoint = Object().AddComponent<TargetJoint>();
  targetJoint->SetDampingRatio(1);
  body->SetGravityScale(0);

  // The finger's object must already have a collider among its children, with the sprite manager
  // at or below it, because neither is checked for null.
  m_Collider = Object().GetComponentInChildren<Collider>();
  selfCollision = m_Collider->Object().AddComponent<PhysicsFingerCollision>(param);
  sprite = m_Collider->Object().GetComponentInChildren<PhysicsFingerSpriteManager>();

  // The position must be set before the search for a body, which starts from it.
  Object().SetPosition(touch->position + Vec3(0, param.positionMargin, 0));
  // As a trigger the finger pushes nothing before its first physics update, which decides whether
  // it becomes solid. The sprite stays hidden until then too.
  m_Collider->SetTrigger(true);
  sprite->SetEnable(false);
  body->SetMass(param.mass);
  body->SetContinuous(true);

  const Ref<Body> grabbed = InitConnectionToOthers();
  if (grabbed) {
    body->SetMass(grabbed->Mass());
    // A grabbed mass near 0 gives a frequency of 2, a mass of 50 gives 1.125, and 100 or more
    // gives 0.25.
    frequency = Lerp(LIGHT_FREQUENCY, HEAVY_FREQUENCY, Clamp01(grabbed->Mass() / HEAVY_MASS));
  } else {
    IgnoreWhatItCovers();
    body->SetMass(PUSHER_MASS);
    frequency = LIGHT_FREQUENCY;
  }
  targetJoint->SetFrequency(frequency);
  return grabbed;
}

// The nearest body at the touch, or near it when only triggers are at it.
Ref<Body> PhysicsFinger::InitConnectionToOthers() {
  const Vec2 point = Object().Position().XY();
  std::vector<Ref<Collider>> candidates = Physics::OverlapPointAll(point);
  // One zone at the exact point forbids the grab, whatever else lies there, so this comes before
  // any choice. Zones that are merely near are not looked at.
  for (const Ref<Collider>& candidate : candidates) {
    if (param.IsNoGrabZone(*candidate)) return {};
  }
  if (!AnySolid(candidates)) {
    auto near = Physics::OverlapCircleAll(point, param.radius);
    // The wider search replaces the first just when it finds something solid. Otherwise triggers
    // at the point remain candidates, and one that belongs to a dynamic body can be grabbed.
    if (AnySolid(near)) candidates = std::move(near);
  }

  Ref<Body> nearest;
  float best = NOWHERE;
  for (const Ref<Collider>& candidate : candidates) {
    if (!CanGrab(*candidate)) continue;
    // Distance runs to the origin of the collider's object, not to its edge. A large box under the
    // touch with its origin 3 away loses to a ball whose origin is 1 away. On a tie the earlier
    // candidate stays.
    const float distance = Distance(point, candidate->Object().Position().XY());
    if (distance >= best) continue;
    best = distance;
    nearest = candidate->AttachedBody();
  }
  if (nearest) Connect(*nearest);
  return nearest;
}

// Static and kinematic bodies are refused, as are the finger's own parts, other fingers and the
// tags to ignore.
bool PhysicsFinger::CanGrab(const Collider& collider) const {
  const Ref<Body> owner = collider.AttachedBody();
  if (!owner || owner->GetType() != Body::Type::Dynamic) return false;
  if (collider.Object().IsWithin(Object()) || collider.HasTag(PHYSICS_FINGER_TAG)) return false;
  return std::ranges::count(param.ignoreTags, collider.Tag()) == 0;
}

void PhysicsFinger::Connect(Body& target) {
  const auto connection = target.Object().AddComponent<PhysicsFingerConnectTarget>();
  connection->Connect(*body, param, true);
  // Any spin the body had ends at the moment of the grab.
  target.SetAngularVelocity(0);
  totalMass += target.Mass();
  targetList.push_back(connection);
}

// Things already under the finger would be shoved away once its collider turns solid, so
// collisions with them are switched off first. The ignored tags are covered wherever their objects
// are, but just through a collider on the tagged object itself.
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

std::vector<Ref<SceneObject>> PhysicsFinger::Grabed() const {
  std::vector<Ref<SceneObject>> held;
  for (const auto& target : targetList) {
    if (target) held.push_back(target->Object());
  }
  return held;
}

bool PhysicsFinger::IsConnect(const Body& other) const {
  const auto on_it = [&](const auto& target) {
    return target && &target->Object() == &other.Object();
  };
  return std::ranges::any_of(targetList, on_it);
}

// Looks at the first target alone and counts this finger as well, so 1 means nobody else holds
// that body.
int PhysicsFinger::FingersOnTarget() const {
  if (targetList.empty() || !targetList.front()) return 0;
  const Ref<Body> held = targetList.front()->SelfBody();
  if (!held) return 0;
  return static_cast<int>(
      std::ranges::count_if(FindComponents<PhysicsFinger>(),
                            [&](const auto& finger) { return finger->IsConnect(*held); }));
}

void PhysicsFinger::PhysicsUpdate() {
  // Fingers that share a body pull harder together than each does alone.
  const int fingers = FingersOnTarget();
  // Two fingers give 2.15 times the base frequency and three give 3.15 times: a base of 2 becomes
  // 4.3, then 6.3.
  targetJoint->SetFrequency(fingers < 2 ? frequency : frequency + (fingers - 0.85f) * frequency);
  targetJoint->SetTarget(touch->position.XY());
  sprite->SetEnable(true);
  // A finger that holds something passes through the rest, and one with no target is solid. This
  // is read before the releases below, so a body let go there makes the finger solid at the next
  // update.
  m_Collider->SetTrigger(!targetList.empty());
  // Walks a copy, because Release erases from targetList. Connections whose component is gone are
  // dropped from the list here as well.
  for (const auto& target : std::vector(targetList.rbegin(), targetList.rend())) {
    if (!target || target->isDisabled) Release(target);
  }
}

void PhysicsFinger::SetMoterStrength(float power) {
  for (const auto& target : targetList) {
    if (target) target->SetMoterStrength(power);
  }
  sprite->SetState(true);
}

void PhysicsFinger::ClearMoterStrength() {
  for (const auto& target : targetList) {
    if (target) target->ClearMoterStrength();
  }
  sprite->SetState(false);
}

void PhysicsFinger::Release(const Ref<PhysicsFingerConnectTarget>& target) {
  const auto found = std::ranges::find(targetList, target);
  if (found == targetList.end()) return;
  targetList.erase(found);
  if (target) target->Release();
}

void PhysicsFinger::ReleaseAll() {
  while (!targetList.empty()) Release(targetList.back());
}

void PhysicsFinger::Dispose() {
  // Must come before the object is destroyed: the markers and the collision mode belong to the
  // held body, and removing the finger alone would leave them behind.
  ReleaseAll();
  Object().Destroy();
}

}  // namespace jp::co::vesko::physics
