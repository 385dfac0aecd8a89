// The parts that are areas: fields of force, and what makes any area plain to see.
#pragma once

#include "engine/graphics/renderer.h"
#include "engine/physics/effectors.h"
#include "userstage/runtime/parts_settings.h"

namespace jp::co::vesko::physics::craft {

class AreaEffectorObject;

// On the holder of a part that pulls ("434") or pushes ("435") everything around it. It colours
// the part by its uuid and sets the force of the template's effector, now and at every new power.
class PointEffectorObject : public Component {
 public:
  static constexpr Color PositiveColor = Color::FromBytes(122, 150, 178);
  static constexpr Color NegativeColor = Color::FromBytes(178, 122, 178);

  // After the holder's PhysicsParts has its uuid.
  void Init(const PointEffectorData& data);

  float Power() const { return data.Power; }
  void SetPower(float power);

 private:
  void OnUpdatePower();

  PointEffectorData data;
};

// On the holder of a wind ("433"), which pushes what is inside it one way.
class AreaEffectorObject : public Component {
 public:
  static constexpr engine::Color Color = engine::Color::FromBytes(0, 79, 40);

  // Also shows the direction on the template's arrows.
  void Init(const AreaEffectorData& data);

  float Power() const { return data.Power; }
  void SetPower(float power);
  float Angle() const { return data.Angle; }  // degrees
  void SetAngle(float degrees);

 private:
  void OnUpdate();

  AreaEffectorData data;
};

// The arrow in a wind, turned to the direction of its target. It keeps its shape however the part
// is stretched, and hides in a member, or while it has no target.
class AreaEffectorDirectionDisplay : public Component {
 public:
  // "scale" and, below it, "rotator", which has the picture
  static void Describe(Fields<AreaEffectorDirectionDisplay>& fields);

  // The arrow's picture is the first renderer below.
  void Init(Ref<AreaEffectorObject> target);

 private:
  void Start() override;
  void LateUpdate() override;

  Ref<AreaEffectorObject> target;
  Ref<SceneObject> rendererObject;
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
