#pragma once

#include <memory>
#include <vector>

#include "engine/physics/effectors.h"
#include "engine/scene/template.h"

namespace jp::co::vesko::physics {

// The water in a vessel that can be tipped. Beyond `overflow` degrees it is lost for good, and all
// of it 90 degrees further on.
class MaskedWaterArea : public Component {
 public:
  static void Describe(Fields<MaskedWaterArea>& fields);

  // Pours back this share of the whole.
  void UpSurface(float share) { current = std::max(current - share, 0.0f); }
  float CurrentRatio() const { return 1 - current; }
  // The least it would ever have held, over all attempts; below 0 when tipped further still.
  float OriginalRatio() const { return 1 - original; }
  void OnReset() { current = 0; }

 private:
  void Update() override;

  Ref<SceneObject> area;  // the surface, which is kept level
  float height = 0;       // how far the surface can sink
  float surface = 0;      // above the vessel's position, when full
  float overflow = 0;
  Ref<BuoyancyEffector> effector;
  float effectDensity = 0;  // when full
  float current = 0;        // the share that is lost
  float original = 0;
};

struct WaterCutEffectorData {
  static void Describe(Fields<WaterCutEffectorData>& fields);

  float power = 1;
  float emitRadius = 1;
  Asset<Template> particle;  // a drop, with a body and a collider
  int emitCount = 20;        // when wholly wet
  float interval = 0.5f;     // seconds
};

// Shakes a ring of drops off a body, as many as its PhysicsObject is wet.
class WaterCutEffector : public Component {
 public:
  // "data"; the message "OnAction"
  static void Describe(Fields<WaterCutEffector>& fields);

  void OnAction();
  void Emit(int count);
  void OnReset();

  std::shared_ptr<WaterCutEffectorData> data = std::make_shared<WaterCutEffectorData>();

 private:
  void Update() override { time += Time::DELTA; }
  void IgnoreCollisions(const SceneObject& drop);

  float time = 0;  // since it last shed
  std::vector<Ref<SceneObject>> emitted;
};

}  // namespace jp::co::vesko::physics
