// The parts that are areas: fields of force, and what makes any area plain to see.
#pragma once

#include "engine/graphics/renderer.h"
#include "engine/physics/effectors.h"
#include "userstage/runtime/parts_settings.h"

namespace jp::co::vesko::physics::craft {

// Both colour the part under `holder` and set the force of its template's effector, if it has one.
void SetUpPointEffector(SceneObject& holder, std::string_view uuid, const PointEffectorData& data);
void SetUpAreaEffector(SceneObject& holder, const AreaEffectorData& data);

// The arrow in a wind. It keeps its shape however the part is stretched, and hides in a member.
class AreaEffectorDirectionDisplay : public Component {
 public:
  // "target"; "scale" and, below it, "rotator", which has the picture
  static void Describe(Fields<AreaEffectorDirectionDisplay>& fields);

 private:
  void LateUpdate() override;

  Ref<AreaEffector> target;
  Ref<SceneObject> scale;
  Ref<SceneObject> rotator;
};

// A line around the object's unit square, as thin on every side however that is stretched.
class AreaOutline : public Renderer {
 public:
  void Paint(Painter& painter) const override;
  Affine PaintTransform() const override { return {}; }

 private:
  Rect LocalBounds() const override;
};

}  // namespace jp::co::vesko::physics::craft
