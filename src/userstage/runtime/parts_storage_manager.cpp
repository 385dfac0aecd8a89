#include "userstage/runtime/parts_storage_manager.h"

namespace jp::co::vesko::physics::craft {

void DeployParts::ParseFromJSON(const Json& json) {
  const WireReader reader(json);
  Keys(reader);

  // A material that is written as null points to the older keys of the part itself.
  if (json.Has("parts_physics_material") && PhysicsMaterialInfo.IsNull()) {
    if (const Json* value = json.Find("parts_bounsiness"))
      PhysicsMaterialInfo.Set("parts_bounciness", *value);
    if (const Json* value = json.Find("parts_friction"))
      PhysicsMaterialInfo.Set("parts_friction", *value);
  }

  for (const DeployParts& member : GroupList)
    m_GroupDepth = std::max(m_GroupDepth, member.m_GroupDepth + 1);
  if (m_GroupDepth > MAX_GROUP_DEPTH) throw DataError("the groups are nested too deeply");
}

}  // namespace jp::co::vesko::physics::craft
