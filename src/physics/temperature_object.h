#pragma once

#include <memory>

#include "physics/physics_object.h"

namespace jp::co::vesko::physics {

struct TemperatureData {
  static void Describe(Fields<TemperatureData>& fields);

  float maxTemperature = 100;
  float minTemperature = -273;
  float conduction = 0;    // how strongly it heats others
  float temperature = 0;   // at the start
  float ratio = 0;         // how strongly others heat it
  float coolVelocity = 0;  // degrees a second
};

// Heat is pushed, never pulled: every frame a body adds a share of its temperature to each body it
// touches, once a contact, and loses none. A body that nothing heats cools down to 10 degrees.
class TemperatureObject : public IPhysicsCollisionListener {
 public:
  static void Describe(Fields<TemperatureObject>& fields);

  float Temperature() const { return temperature; }
  // Adds degrees, within the bounds.
  void Conduction(float degrees);
  void OnReset();

  void OnTriggerEnter2DAction(Collider& other) override;
  void OnTriggerExit2DAction(Collider& other) override;
  void OnCollisionEnter2DAction(const Collision& collision) override;
  void OnCollisionExit2DAction(const Collision& collision) override;

  std::shared_ptr<TemperatureData> data = std::make_shared<TemperatureData>();

 private:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  float temperature = 0;
  bool conductionFromOther = false;  // in this frame
  std::vector<Ref<TemperatureObject>> targetList;
};

}  // namespace jp::co::vesko::physics
