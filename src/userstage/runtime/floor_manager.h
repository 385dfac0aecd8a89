#pragma once

#include "userstage/runtime/field_singleton.h"

namespace jp::co::vesko::physics::craft {

// The four sides of the field: its children "BlockTop", "BlockBottom", "BlockLeft" and
// "BlockRight".
class FloorManager : public FieldSingleton<FloorManager> {
 public:
  // Takes a document's "floor_condition". A side that it leaves out stays as it is. Throws
  // DataError.
  static void ParseFromJSON(const Json& json);
};

}  // namespace jp::co::vesko::physics::craft
