/*
 * Steers a body by what two groups of sensors see. Sensors refresh in LateUpdate, so the engine's
 * Update works with the readings of the frame before. A bump switches the engine to reversing for
 * a fixed time, during which steering is skipped.
 */
#include "gimmicks/zindo_eyes.h"

#include <limits>

#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "puzzle/gimmick_util.h"

namespace {

constexpr float RESSESION_TIME_MAX = 1;
constexpr float BACKING_FACTOR = -0.7f;
constexpr float RIGHT_TURN_BIAS = 0.2f;  // so that it does not dither before something dead ahead

float MeanSensitivity(const std::vector<Ref<ZindoEyesSensor>>& sensors) {
  float sum = 0;
  for (const Ref<ZindoEyesSensor>& sensor : sensors) sum += sensor->Sensitivity();
  // Without sensors on a side the mean would be 0 / 0, so that side counts as seeing nothing.
  return sensors.empty() ? 0 : sum / sensors.size();
}

}  // namespace

void ZindoEyesSensor::Describe(Fields<ZindoEyesSensor>& fields) {
  fields("targetTag", &ZindoEyesSensor::targetTag);
  fields("thresholdDistance", &ZindoEyesSensor::thresholdDistance);
  fields("showDebugLine", &ZindoEyesSensor::showDebugLine);
}

// Objects without the tag do not block the view. Distance is measured to the object's origin, not
// to the point hit, so a tagged hit out of range does not end the search. With a threshold of 4,
// an origin 1 away gives 0.75; a threshold of 0 never passes the test, so nothing is divided by
// it.
float ZindoEyesSensor::Look() const {
  const Vec2 eye = Object().Position().XY();
  constexpr float UNLIMITED = std::numeric_limits<float>::infinity();
  for (const CastHit& hit : Physics::RayCast(eye, Object().Up(), UNLIMITED)) {
    if (!hit.collider->HasTag(targetTag)) continue;
    const float distance = Distance(eye, hit.collider->Object().Position().XY());
    if (distance < thresholdDistance) return 1 - distance / thresholdDistance;
  }
  return 0;
}

void ZindoEyesEngine::Describe(Fields<ZindoEyesEngine>& fields) {
  fields("leftSensors", &ZindoEyesEngine::leftSensors);
  fields("rightSensors", &ZindoEyesEngine::rightSensors);
  fields("body", &ZindoEyesEngine::body);
  fields("collisionDetector", &ZindoEyesEngine::collisionDetector);
  fields("speed", &ZindoEyesEngine::speed);
  fields("torque", &ZindoEyesEngine::torque);
}

void ZindoEyesEngine::Start() {
  collisionDetector->AddOnHitAction({this, &ZindoEyesEngine::OnBump});
  GimmickUtil::RegisterReset({this, [this] { isRessesion = false; }});
}

void ZindoEyesEngine::OnBump(const Collision&) {
  // A further bump while reversing does not restart the clock.
  if (!std::exchange(isRessesion, true)) resessionTimeCount = 0;
}

void ZindoEyesEngine::Update() {
  const Vec2 forward = Object().Up() * speed;
  if (isRessesion) {
    resessionTimeCount += Time::DELTA;
    body->SetVelocity(forward * BACKING_FACTOR);
    isRessesion = resessionTimeCount <= RESSESION_TIME_MAX;
    return;
  }
  if (!body->IsKinematic()) body->SetVelocity(forward);
  Steer();
}

// Positive torque turns left. With left 0.3 and right 0.6 the difference exceeds the bias and the
// factor is 0.6; with 0.5 and 0.6 it does not, and the factor is -0.5, a right turn.
void ZindoEyesEngine::Steer() {
  const float left = MeanSensitivity(leftSensors);
  const float right = MeanSensitivity(rightSensors);
  if (left == 0 && right == 0) {
    body->SetAngularVelocity(0);
  } else {
    body->AddTorque((right - left > RIGHT_TURN_BIAS ? right : -left) * torque);
  }
}
