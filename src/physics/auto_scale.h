/*
 * Pairs a settings record with a component that remembers its starting x and y scale.
 */
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace jp::co::vesko::physics {

struct AutoScaleData {
  static void Describe(Fields<AutoScaleData>& fields);

  Vec2 velocity;  // change of scale a second
  Vec2 maxScale{999, 999};
  Vec2 minScale;
};

// Grows or shrinks its object steadily.
class AutoScale : public Component {
 public:
  static void Describe(Fields<AutoScale>& fields) { fields("data", &AutoScale::data); }

  // Relies on Start having recorded the scale.
  void OnReset() { Object().SetLocalScale({startScale, Object().LocalScale().z}); }

  // Begins with a record of its own, because PhysicsUpdate dereferences it unchecked; a
  // replacement must not be null.
  std::shared_ptr<AutoScaleData> data = std::make_shared<AutoScaleData>();

 private:
  void Start() override { startScale = Object().LocalScale().XY(); }
  void PhysicsUpdate() override;

  Vec2 startScale;
};

}  // namespace jp::co::vesko::physics
