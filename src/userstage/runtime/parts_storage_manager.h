// A user stage as it is stored and sent: a tree of placed parts, with its goal, floors and music.
// It is a stranger's input. Real values travel as whole thousandths; the settings objects stay raw
// until the stage is built.
#pragma once

#include "engine/scene/scene_object.h"
#include "userstage/wire.h"

namespace jp::co::vesko::physics::craft {

// One placed part, or a group of them.
struct DeployParts {
  static constexpr int MAX_GROUP_DEPTH = 32;
  static constexpr int CURRENT_VERSION = 1;

  static float ConvertIntToFloat(int thousandths) { return thousandths / 1000.0f; }

  void Keys(auto& wire) {
    wire.Stamp("parts_data_version", DataVersion, [] { return CURRENT_VERSION; });
    wire.Optional("parts_object_tag", PartsTag);
    wire.Optional("parts_object_name", ObjectName);
    wire.Optional("parts_base_name", Uuid);
    wire.Optional("parts_pos_x", m_Position[0]);
    wire.Optional("parts_pos_y", m_Position[1]);
    wire.Optional("parts_rot_x", m_Rotation[0]);
    wire.Optional("parts_rot_y", m_Rotation[1]);
    wire.Optional("parts_rot_z", m_Rotation[2]);
    wire.Optional("parts_scale_x", m_Scale[0]);
    wire.Optional("parts_scale_y", m_Scale[1]);
    wire.Optional("parts_scale_z", m_Scale[2]);
    wire.Optional("parts_kinematic", IsKinematic);
    wire.Optional("parts_weight", m_Weight);
    wire.Optional("parts_gravityscale", m_GravityScale);
    wire.Optional("parts_reversal_x", IsReversalX);
    wire.Optional("parts_reversal_y", IsReversalY);
    wire.Optional("parts_hinge_flag", IsHinge);
    wire.Optional("parts_hinge_anchor_x", m_CenterPoint[0]);
    wire.Optional("parts_hinge_anchor_y", m_CenterPoint[1]);
    wire.Optional("parts_group_list", GroupList);
    wire.Optional("parts_text", TextMessage);
    wire.IfPresent("parts_hit_action", HitAction);
    wire.IfPresent("parts_elastic_cord", ElasticCord);
    wire.IfPresent("parts_physics_material", PhysicsMaterialInfo);
    wire.IfPresent("parts_point_effector", PointEffectorData);
    wire.IfPresent("parts_area_effector", AreaEffectorData);
  }
  // Also takes the older form of the material. Groups beyond MAX_GROUP_DEPTH are a DataError.
  void ParseFromJSON(const Json& json);

  // Uuid, which the tag stands in for where a goal area, a no-draw area or a text has none.
  std::string CatalogueUuid() const;
  // Gives the object the record's local pose, and the depth that goes with its tag.
  void SetTransformParam(SceneObject& object) const;

  // Local to the group, if it is in one.
  Vec3 Position() const { return InUnits(m_Position); }
  Vec3 Rotation() const { return InUnits(m_Rotation); }  // degrees about x, y and z
  Vec3 Scale() const { return InUnits(m_Scale); }
  Vec3 CenterPoint() const { return InUnits(m_CenterPoint); }  // of the hinge
  float Weight() const { return ConvertIntToFloat(m_Weight); }
  float GravityScale() const { return ConvertIntToFloat(m_GravityScale); }

  int DataVersion = 0;
  std::string PartsTag;
  std::string ObjectName;
  std::string Uuid;  // in the catalogue; empty for a group
  bool IsKinematic = false;
  bool IsReversalX = false;
  bool IsReversalY = false;
  bool IsHinge = false;
  std::vector<DeployParts> GroupList;
  std::string TextMessage;
  Json HitAction;
  Json ElasticCord;
  Json PhysicsMaterialInfo;
  Json PointEffectorData;
  Json AreaEffectorData;

 private:
  static Vec3 InUnits(const int (&v)[3]) {
    return {ConvertIntToFloat(v[0]), ConvertIntToFloat(v[1]), ConvertIntToFloat(v[2])};
  }

  int m_Position[3] = {};
  int m_Rotation[3] = {};
  int m_Scale[3] = {1000, 1000, 1000};
  int m_CenterPoint[3] = {};
  int m_Weight = 1000;
  int m_GravityScale = 1000;
  int m_GroupDepth = 0;  // of the groups below this one
};

// The whole document. Read it with FromWire<PartsStorageManager>, which throws DataError.
struct PartsStorageManager {
  static constexpr int CURRENT_SAVE_VERSION = 1;

  // The local date and time, as "2024/03/05 14:07:09". A reader never looks into it.
  static std::string SaveTimeNow();

  // Whatever was read, a document is written in the current version and at the time of writing.
  void Keys(auto& wire) {
    wire.Stamp("craft_data_version", DataVersion, [] { return CURRENT_SAVE_VERSION; });
    wire.Stamp("save_time", SaveTime, &SaveTimeNow);
    wire.Optional("parts_num", PartsNum);
    wire.Optional("parts_list", PartsList);
    wire.Optional("goal_condition", GoalConditon);
    wire.Optional("floor_condition", FloorConditon);
    wire.Optional("cleared_flag", IsCleared);
    wire.Optional("thumbnail", ThumbnailSmall);
    wire.Optional("thumbnail_large", ThumbnailLearge);
    wire.Optional("title", TitleText);
    wire.Optional("category_tag_id", CategoryTag);
    wire.Optional("description", CommentText);
    wire.Optional("bgm_info", BgmInfo);
  }

  int DataVersion = 0;
  std::string SaveTime;
  int PartsNum = 0;  // the author's own count; nothing relies on it
  std::vector<DeployParts> PartsList;
  Json GoalConditon;
  Json FloorConditon;
  bool IsCleared = false;
  Json ThumbnailSmall;
  Json ThumbnailLearge;
  std::string TitleText;
  int CategoryTag = 0;
  std::string CommentText;
  Json BgmInfo;
};

}  // namespace jp::co::vesko::physics::craft
