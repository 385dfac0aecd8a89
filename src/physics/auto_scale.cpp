/*
 * Moves an object's x and y scale at a constant rate in each physics step, between two bounds,
 * leaving z as it is.
 */
#include "physics/auto_scale.h"

#include "engine/scene/fields.h"

namespace jp::co::vesko::physics {

void AutoScaleData::Describe(Fields<AutoScaleData>& fields) {
  fields("velocity", &AutoScaleData::velocity);
  fields("maxScale", &AutoScaleData::maxScale);
  fields("minScale", &AutoScaleData::minScale);
}

void AutoScale::PhysicsUpdate() {
  const Vec3 scale = Object().LocalScale();
  const Vec2 grown = scale.XY() + data->velocity * Time::PhysicsStep();
  // The maximum is applied last, so it wins if the bounds cross.
  const Vec2 bounded = {std::min(std::max(grown.x, data->minScale.x), data->maxScale.x),
                        std::min(std::max(grown.y, data->minScale.y), data->maxScale.y)};
  if (bounded != scale.XY()) Object().SetLocalScale({bounded, scale.z});
}

}  // namespace jp::co::vesko::physics
