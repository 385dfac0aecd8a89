// The optional settings of a placed part. Read them with FromWire, which throws DataError.
#pragma once

#include "engine/physics/collider.h"
#include "userstage/runtime/define.h"
#include "userstage/wire.h"

namespace jp::co::vesko::physics::craft {

// An enumeration travels as its number, which need not have a name.
template <class Enum>
void ReadEnum(const WireReader& wire, std::string_view key, Enum& field) {
  int number = static_cast<int>(field);
  wire.Optional(key, number);
  field = static_cast<Enum>(number);
}

struct HitActionData {
  void ParseFromJSON(const Json& json);

  bool IsUse = false;  // armed
  define::HIT_OBJECT_TYPE HitObjectType{};
  define::HIT_ACTION_TYPE HitActionType{};
  int HitValue = 100;  // the new size in percent, or an ExplodeData
  define::MOVE_TYPE MoveType{};
};

// In decimal, the packed value is the digits of 10000 + |power| and then the four of 1000 + scale,
// under the power's sign.
struct ExplodeData {
  // One that is too short to hold a power pushes nothing and keeps its size.
  static ExplodeData Decode(int packed);

  int Power = 0;
  int Scale = 1;
};

struct ElasticCordData {
  void Keys(auto& wire) {
    wire.Optional("elastic_link_parant", LinkParant);
    wire.Optional("elastic_link_object", LinkObjectName);
    wire.Optional("elastic_shrink_value", ShrinkValue);
    wire.Optional("elastic_extend_value", ExtendValue);
    wire.Optional("elastic_line_thick", LineThick);
  }

  bool LinkParant = false;  // this end has the line and the spring
  std::string LinkObjectName;
  int ShrinkValue = 0;  // percent of the length
  int ExtendValue = 0;  // from 0, stiff, to 100
  int LineThick = 0;    // hundredths of a unit
};

struct PhysicsMaterialData : PhysicsMaterial {
  // Null changes nothing.
  void ParseFromJSON(const Json& json);
};

struct PointEffectorData {
  void ParseFromJSON(const Json& json);

  float Power = 1;
};

struct AreaEffectorData {
  void ParseFromJSON(const Json& json);

  float Power = 1;
  float Angle = 0;
};

}  // namespace jp::co::vesko::physics::craft
