/*
 * Turns the raw settings objects of a part into typed values, reading reals as whole thousandths,
 * enumerations as plain numbers, and an explosion's power and scale from one packed integer.
 */
#include "userstage/runtime/parts_settings.h"

#include "userstage/runtime/parts_storage_manager.h"

namespace jp::co::vesko::physics::craft {
namespace {

float ReadThousandths(const Json& object, std::string_view key) {
  int thousandths = 0;
  const WireReader wire(object);
  wire(key, thousandths);
  return DeployParts::ConvertIntToFloat(thousandths);
}

}  // namespace

void HitActionData::ParseFromJSON(const Json& json) {
  const WireReader wire(json);
  wire.Optional("hit_action_use", IsUse);
  ReadEnum(wire, "hit_object_type", HitObjectType);
  ReadEnum(wire, "hit_action_type", HitActionType);
  wire.Optional("hit_action_value", HitValue);
  ReadEnum(wire, "hit_move_type", MoveType);
}

// 102501003 splits into 10250 and 1003, which gives power 250 and scale 3. -102501003 gives power
// -250 and the same scale, since quotient and remainder both carry the sign. A plain 100, the
// default HitValue, has no head and yields the defaults.
ExplodeData ExplodeData::Decode(int packed) {
  constexpr int POWER_BASE = 10000;
  constexpr int SCALE_BASE = 1000;
  constexpr int FOUR_DIGITS = 10000;
  const int head = packed / FOUR_DIGITS;
  if (head == 0) return {};
  return {.Power = head > 0 ? head - POWER_BASE : head + POWER_BASE,
          .Scale = std::abs(packed % FOUR_DIGITS) - SCALE_BASE};
}

void PhysicsMaterialData::ParseFromJSON(const Json& json) {
  // A missing key keeps the field's default, while a key written as null sets it to 0.
  const auto read = [&json](std::string_view key, float& field) {
    if (json.Has(key)) field = json[key].IsNull() ? 0 : ReadThousandths(json, key);
  };
  read("parts_bounciness", bounciness);
  read("parts_friction", friction);
}

void PointEffectorData::ParseFromJSON(const Json& json) {
  Power = ReadThousandths(json, "point_effector_power");
}

void AreaEffectorData::ParseFromJSON(const Json& json) {
  Power = ReadThousandths(json, "fource_area_power");
  Angle = ReadThousandths(json, "fource_area_angle");
}

}  // namespace jp::co::vesko::physics::craft
