#include "userstage/runtime/parts_storage_manager.h"

#include <fmt/chrono.h>

#include "engine/scene/world.h"
#include "userstage/runtime/define.h"

namespace jp::co::vesko::physics::craft {
namespace {

using namespace define::Tag;

float DepthOf(std::string_view tag) {
  if (tag == TAG_AREA_EFFECTER) return 9;
  if (tag == TAG_POINT_EFFECTER) return 7;
  if (tag == TAG_NOT_DRAW) return 5;
  if (tag == TAG_CLEAR_RANGE) return 3;
  return tag == TAG_TEXT_OBJECT ? -1 : 0;
}

// -1 if a turn about x or y shows a part's back.
float SideShown(float degrees) { return std::abs(DeltaAngle(0, degrees)) > 90 ? -1 : 1; }

}  // namespace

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

std::string DeployParts::CatalogueUuid() const {
  using namespace define::SpecalPartsUUID;
  if (!Uuid.empty()) return Uuid;
  if (PartsTag == TAG_CLEAR_RANGE) return PARTS_CLEAR_RANGE;
  if (PartsTag == TAG_NOT_DRAW) return PARTS_NOT_DRAW;
  return PartsTag == TAG_TEXT_OBJECT ? PARTS_TEXT_OBJECT : "";
}

void DeployParts::SetTransformParam(SceneObject& object) const {
  // The field is flat: a part that is turned out of it lies mirrored, or as it was.
  const Vec2 mirror{SideShown(Rotation().y), SideShown(Rotation().x)};
  object.SetLocalPosition({Position().XY(), DepthOf(PartsTag)});
  object.SetLocalAngle(Rotation().z * mirror.x * mirror.y);
  object.SetLocalScale({Scale().XY() * mirror, Scale().z});
}

std::string PartsStorageManager::SaveTimeNow() {
  return fmt::format("{:%Y/%m/%d %H:%M:%S}",
                     fmt::localtime(static_cast<std::time_t>(Time::UnixNow())));
}

}  // namespace jp::co::vesko::physics::craft
