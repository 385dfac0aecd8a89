/*
 * Moves a body gradually towards a target state for as long as its condition holds. Callbacks
 * during the frame collect the tags of areas entered and of contacts that ended; LateUpdate then
 * tests them, drops the contacts and, if the condition holds, lets StateChanger take one step.
 * When the condition fails, the body stays at whatever it has reached. Start records the original
 * values, and OnReset puts them back.
 */
#include "physics/state_change_manager.h"

#include "engine/particles/particle_system.h"
#include "engine/scene/fields.h"
#include "physics/behaviour_util.h"
#include "physics/temperature_object.h"

namespace jp::co::vesko::physics {

namespace {

// Returns the target itself once it is within a step, so values settle without overshooting. From
// 1 to 2 in steps of 0.3 it gives 1.3, 1.6, 1.9 and then 2.
float MoveTowards(float current, float target, float step) {
  if (std::abs(target - current) <= step) return target;
  return current + std::copysign(1.0f, target - current) * step;
}

Vec2 MoveTowards(Vec2 current, Vec2 target, float step) {
  const float distance = Distance(current, target);
  // The second test prevents a division by zero when the step is negative and the two points are
  // equal.
  if (distance <= step || distance == 0) return target;
  // Moves along the straight line, so both axes arrive together.
  return current + (target - current) / distance * step;
}

}  // namespace

void StateChangeParamVelocity::Describe(Fields<StateChangeParamVelocity>& fields) {
  using Self = StateChangeParamVelocity;
  fields("color", &Self::color);
  fields("size", &Self::size);
  fields("mass", &Self::mass);
  fields("gravityScale", &Self::gravityScale);
  fields("wet", &Self::wet);
  fields("attribute", &Self::attribute);
}

void StateChangeStateData::Describe(Fields<StateChangeStateData>& fields) {
  using Self = StateChangeStateData;
  fields("attribute", &Self::attribute);
  fields("color", &Self::color);
  fields("scale", &Self::scale);
  fields("mass", &Self::mass);
  fields("gravityScale", &Self::gravityScale);
  fields("wet", &Self::wet);
}

void StateChangeParam::Describe(Fields<StateChangeParam>& fields) {
  using Self = StateChangeParam;
  fields("trigger", &Self::trigger);
  fields("condition", &Self::condition);
  fields("collisionTag", &Self::collisionTag);
  fields("areaTag", &Self::areaTag);
  fields("requireSpeed", &Self::requireSpeed);
  fields("temperature", &Self::temperature);
  fields("isAboveTemperature", &Self::isAboveTemperature);
  fields("velocity", &Self::velocity);
  fields("data", &Self::data);
}

void StateChangeManager::Describe(Fields<StateChangeManager>& fields) {
  fields("onChange", &StateChangeManager::onChange);
  fields("param", &StateChangeManager::param);
  fields.Message(ParticleSystem::COLLISION_MESSAGE, &StateChangeManager::OnParticleCollision);
}

void StateChangeManager::Start() {
  body = GetComponent<Body>();
  // Adds the component if it is missing, because Execute and OnReset use it unchecked. The Body is
  // not added and must already be there.
  physicsObject = Object().GetOrAddComponent<PhysicsObject>();
  startSize = Object().LocalScale().XY();
  startAttribute = physicsObject->attribute;
  startWet = physicsObject->wet;
  startMass = body->Mass();
  startGravityScale = body->GravityScale();
  ListenToBody();
}

void StateChangeManager::LateUpdate() {
  const bool changes = Check();
  // Cleared whether or not the test passed, so a contact counts in a single frame. It must come
  // after Check, which reads the list.
  collisionList.clear();
  if (!changes) return;
  StateChanger::Execute(*this, *param);
  (*onChange)();
}

void StateChangeManager::OnTriggerExit2DAction(Collider& other) {
  // Each enter adds one entry and each exit takes one away, so a tag shared by two overlapping
  // areas stays until both are left.
  RemoveFirst(areaList, other.Tag());
}

void StateChangeManager::OnCollisionExit2DAction(const Collision& collision) {
  collisionList.push_back(collision.other->Tag());
}

bool StateChangeManager::Uses(StateChangeTrigger test) const {
  return Contains(param->trigger, test);
}

// With no trigger chosen, each test is neutral: And then holds in every frame, and Or in none.
bool StateChangeManager::Check() const {
  if (param->condition == StateChangeParam::TriggerCondition::And) {
    return CheckSpeed() && CheckArea() && CheckCollision() && CheckTemperature();
  }
  return CheckSpeed() || CheckArea() || CheckCollision() || CheckTemperature();
}

bool StateChangeManager::CheckSpeed() const {
  if (!Uses(StateChangeTrigger::Speed)) return Neutral();
  // Both limits must be passed: a requireSpeed of 90 asks for more than 9 units a second and more
  // than 90 degrees a second of spin.
  return body->Velocity().Length() > param->requireSpeed / 10 &&
         std::abs(body->AngularVelocity()) > param->requireSpeed;
}

bool StateChangeManager::CheckArea() const {
  if (!Uses(StateChangeTrigger::Area) || param->areaTag.empty()) return Neutral();
  return CheckTagCollision(param->areaTag, areaList, false);
}

bool StateChangeManager::CheckCollision() const {
  if (!Uses(StateChangeTrigger::Collision)) return Neutral();
  return CheckTagCollision(param->collisionTag, collisionList, true);
}

bool StateChangeManager::CheckTemperature() const {
  if (!Uses(StateChangeTrigger::Temperature)) return Neutral();
  const auto heat = GetComponent<TemperatureObject>();
  // Not the neutral answer: without a TemperatureObject, an And condition that uses temperature
  // cannot hold.
  if (!heat) return false;
  // Both comparisons are strict, so a body exactly at the limit passes neither.
  return param->isAboveTemperature ? heat->Temperature() > param->temperature
                                   : heat->Temperature() < param->temperature;
}

// The first deciding entry ends the search. For "a,!b" with tags a and b, the all-tags form fails
// at "!b", while the one-tag form succeeds at "a" before it reads "!b"; written as "!b,a" it
// fails. An expression of absent tags alone can pass only in the all-tags form.
bool StateChangeManager::CheckTagCollision(std::string_view expression,
                                           const std::vector<std::string>& tags, bool is_or) {
  for (const std::string& entry : SplitTags(expression)) {
    if (entry.starts_with('!')) {
      if (Contains(tags, entry.substr(1))) return false;
    } else if (Contains(tags, entry) == is_or) {
      return is_or;
    }
  }
  return !is_or;
}

void StateChangeManager::OnReset() {
  physicsObject->attribute = startAttribute;
  physicsObject->wet = startWet;
  body->SetMass(startMass);
  body->SetGravityScale(startGravityScale);
  Object().SetLocalScale({startSize, 1});
  // Emptied before the contacts are renewed, so that old entries do not mix with areas reported
  // anew.
  areaList.clear();
  RenewContactsBelow(Object());
}

Color StateChanger::MoveTowardsColor(Color current, Color target, float step) {
  return {MoveTowards(current.r, target.r, step), MoveTowards(current.g, target.g, step),
          MoveTowards(current.b, target.b, step), MoveTowards(current.a, target.a, step)};
}

// Steps are rates times the frame time: at a mass rate of 1, going from 1 to 3 takes two seconds
// of change. Each property has its own rate, so they may arrive at different times.
void StateChanger::Execute(StateChangeManager& manager, const StateChangeParam& param) {
  constexpr float dt = Time::DELTA;
  const StateChangeStateData& target = param.data;
  const StateChangeParamVelocity& rate = param.velocity;

  SceneObject& object = manager.Object();
  const Vec3 scale = object.LocalScale();
  const Vec2 size = MoveTowards(scale.XY(), target.scale, dt * rate.size);
  // Written only while it still differs, and the z scale is kept.
  if (size != scale.XY()) object.SetLocalScale({size, scale.z});
  // The tint is optional; an object without a renderer still changes in all other ways.
  if (const auto tint = object.GetComponent<PhysicsObjectRenderer>()) {
    tint->SetColor(MoveTowardsColor(tint->GetColor(), target.color, dt * rate.color));
  }
  const auto body = object.GetComponent<Body>();
  body->SetMass(MoveTowards(body->Mass(), target.mass, dt * rate.mass));
  body->SetGravityScale(
      MoveTowards(body->GravityScale(), target.gravityScale, dt * rate.gravityScale));
  const auto material = object.GetComponent<PhysicsObject>();
  material->wet = MoveTowards(material->wet, target.wet, dt * rate.wet);
  material->attribute = MoveTowards(material->attribute, target.attribute, dt * rate.attribute);
}

}  // namespace jp::co::vesko::physics
