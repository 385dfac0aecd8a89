#pragma once

#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"

namespace jp::co::vesko::physics {

// Stretches the line renderer beside it to another object. With `useCollision` the middle half of
// the line is solid, except to what is under the parents of its two ends.
class JointLine : public Component {
 public:
  static void Describe(Fields<JointLine>& fields);

 private:
  void OnCreate() override { lineRenderer = GetComponent<LineRenderer>(); }
  void Start() override;
  void Update() override;

  bool useCollision = false;
  Ref<SceneObject> target;
  Ref<Collider> lineCollider;  // made unless set
  Ref<LineRenderer> lineRenderer;
};

}  // namespace jp::co::vesko::physics
