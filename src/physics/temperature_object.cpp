/*
 * Keeps a temperature per body and passes heat along contacts. Enter and exit callbacks maintain
 * the list of touched bodies, Update heats them, and LateUpdate cools those that got no heat. This
 * relies on each body's Update running before any LateUpdate in a frame, because the flag set in
 * the first is read and cleared in the second.
 */
#include "physics/temperature_object.h"

#include "engine/scene/fields.h"
#include "physics/behaviour_util.h"

namespace jp::co::vesko::physics {

namespace {

constexpr float ROOM_TEMPERATURE = 10;

}  // namespace

void TemperatureData::Describe(Fields<TemperatureData>& fields) {
  fields("maxTemperature", &TemperatureData::maxTemperature);
  fields("minTemperature", &TemperatureData::minTemperature);
  fields("conduction", &TemperatureData::conduction);
  fields("temperature", &TemperatureData::temperature);
  fields("ratio", &TemperatureData::ratio);
  fields("coolVelocity", &TemperatureData::coolVelocity);
}

void TemperatureObject::Describe(Fields<TemperatureObject>& fields) {
  fields("data", &TemperatureObject::data);
}

void TemperatureObject::Start() {
  temperature = data->temperature;
  ListenToBody();
}

void TemperatureObject::Conduction(float degrees) {
  // The result stays within the bounds: 95 plus 10 gives 100 at the default maximum.
  temperature =
      std::max(data->minTemperature, std::min(temperature + degrees, data->maxTemperature));
}

void TemperatureObject::Update() {
  for (const Ref<TemperatureObject>& other : targetList) {
    if (!other) continue;
    // A body at 100 with conduction 0.1 adds 5 degrees a second to one with ratio 0.5. Below zero
    // the product is negative and chills the other.
    other->Conduction(temperature * data->conduction * other->data->ratio * Time::DELTA);
    other->conductionFromOther = true;
  }
}

void TemperatureObject::LateUpdate() {
  // Bodies at 10 degrees or colder are left alone; they do not warm up by themselves.
  if (temperature > ROOM_TEMPERATURE && !conductionFromOther) {
    Conduction(-data->coolVelocity * Time::DELTA);
  }
  conductionFromOther = false;
}

void TemperatureObject::OnReset() {
  temperature = data->temperature;
  conductionFromOther = false;
  targetList.clear();
  RenewContactsBelow(Object());  // what it starts out touching must be heated again
}

void TemperatureObject::OnTriggerEnter2DAction(Collider& other) {
  // The collider may sit on a child, so the parents are searched too. A body touching with two
  // colliders is listed twice and heated twice.
  const auto touched = other.Object().GetComponentInParent<TemperatureObject>();
  if (touched) targetList.push_back(touched);
}

void TemperatureObject::OnTriggerExit2DAction(Collider& other) {
  RemoveFirst(targetList, other.Object().GetComponentInParent<TemperatureObject>());
}

void TemperatureObject::OnCollisionEnter2DAction(const Collision& collision) {
  // Solid contacts share the trigger's list, so both kinds conduct alike.
  OnTriggerEnter2DAction(*collision.other);
}

void TemperatureObject::OnCollisionExit2DAction(const Collision& collision) {
  OnTriggerExit2DAction(*collision.other);
}

}  // namespace jp::co::vesko::physics
