/*
 * Runs two water effects: a vessel whose water sinks as it tips, and a wet body that throws off
 * drops. Update turns the vessel's tilt into a lost share, which sets both the surface height and
 * the effector's density. OnAction turns wetness into a number of drops, Emit launches and
 * remembers them, and OnReset discards them.
 */
#include "physics/water.h"

#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "physics/behaviour_util.h"
#include "physics/physics_object.h"

namespace jp::co::vesko::physics {

void MaskedWaterArea::Describe(Fields<MaskedWaterArea>& fields) {
  using Self = MaskedWaterArea;
  fields("area", &Self::area);
  fields("height", &Self::height);
  fields("surface", &Self::surface);
  fields("overflow", &Self::overflow);
  fields("effector", &Self::effector);
  fields("effectDensity", &Self::effectDensity);
  fields.Message("UpSurface", &Self::UpSurface);
}

void MaskedWaterArea::Update() {
  const float tilt = ExtendUtil::CorrectRotation(Object().Angle());
  // With overflow 30, a tilt of 75 loses (75 - 30) / 90 = 0.5 of the water, and a tilt of 30 or
  // less loses none.
  const float lost = std::max(tilt - overflow, 0.0f) / 90;
  original = std::max(original, lost);
  // The larger share wins, so setting the vessel upright brings nothing back.
  current = Clamp01(std::max(lost, current));

  area->SetAngle(0);
  area->SetPosition(Object().Position() + Vec3(0, surface - height * current));
  if (effector) effector->SetDensity(effectDensity * (1 - current));
}

void WaterCutEffectorData::Describe(Fields<WaterCutEffectorData>& fields) {
  using Self = WaterCutEffectorData;
  fields("power", &Self::power);
  fields("emitRadius", &Self::emitRadius);
  fields("particle", &Self::particle);
  fields("emitCount", &Self::emitCount);
  fields("interval", &Self::interval);
}

void WaterCutEffector::Describe(Fields<WaterCutEffector>& fields) {
  fields("data", &WaterCutEffector::data);
  fields.Message("OnAction", &WaterCutEffector::OnAction);
}

void WaterCutEffector::OnAction() {
  const float wet = GetComponent<PhysicsObject>()->wet;
  if (time < data->interval || wet <= 0) return;
  // The wait restarts even when the count below truncates to 0, as wet 0.04 of 20 drops does.
  time = 0;
  Emit(static_cast<int>(wet * static_cast<float>(data->emitCount)));
}

void WaterCutEffector::Emit(int count) {
  for (int i = 0; i < count; ++i) {
    // A count of 4 gives 0, 90, 180 and 270 degrees; with a count of 0 the division is never
    // reached.
    const Vec2 outwards =
        Vec2::FromAngle(360.0f * static_cast<float>(i) / static_cast<float>(count));
    const Vec2 position = Object().Position().XY() + outwards * data->emitRadius;
    const auto drop =
        Instantiate(data->particle, {.parent = Object().Parent(), .position = position});
    drop->SetActive(true);
    IgnoreCollisions(*drop);
    drop->GetComponent<Body>()->AddForce(outwards * data->power);
    emitted.push_back(drop);
  }
}

void WaterCutEffector::IgnoreCollisions(const SceneObject& drop) {
  const auto collider = drop.GetComponentInChildren<Collider>();
  // An ignored collision holds for one pair of colliders, so the drop is paired with each of the
  // body's own.
  for (const Ref<Collider>& own : Object().GetComponentsInChildren<Collider>()) {
    Physics::IgnoreCollision(*collider, *own);
  }
}

void WaterCutEffector::OnReset() {
  // The list is emptied before the first Discard, so a second reset finds no drop to discard
  // again.
  for (const Ref<SceneObject>& drop : std::exchange(emitted, {})) Discard(drop);
}

}  // namespace jp::co::vesko::physics
