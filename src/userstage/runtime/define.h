// The tags, layers, special parts and enumerations of user stages. Documents store these values.
#pragma once

#include <string_view>

namespace jp::co::vesko::physics::craft::define {

namespace Tag {
inline constexpr char TAG_PARTS[] = "Zindo_Craft_Parts";
inline constexpr char TAG_CLEAR_TARGET[] = "Zindo_Craft_ClearTarget";
inline constexpr char TAG_CLEAR_RANGE[] = "Zindo_Craft_ClearRange";
inline constexpr char TAG_NOT_DRAW[] = "Zindo_Craft_NotDraw";
inline constexpr char TAG_GROUP_TEMP[] = "Zindo_Craft_GroupTemp";  // a selection while authoring
inline constexpr char TAG_GROUP[] = "Zindo_Craft_Group";
inline constexpr char TAG_TEXT_OBJECT[] = "Zindo_Craft_TextObject";
inline constexpr char TAG_ELASTIC_CODE[] = "Zindo_Craft_ElasticCord";
inline constexpr char TAG_POINT_EFFECTER[] = "Zindo_Craft_PointEffector";
inline constexpr char TAG_AREA_EFFECTER[] = "Zindo_Craft_AreaEffector";
// A stroke and its dots.
inline constexpr char TAG_DRAW_ROOT[] = "Zindo_Craft_draw_root";
inline constexpr char TAG_DRAW_SPHERE[] = "Zindo_Craft_DrawSphere";

// The only ones that a document may give a part. With any other it could pose as a stroke, or as
// an object of the main game.
inline constexpr std::string_view PART_TAGS[] = {
    TAG_PARTS,       TAG_CLEAR_TARGET, TAG_CLEAR_RANGE,    TAG_NOT_DRAW,     TAG_GROUP,
    TAG_TEXT_OBJECT, TAG_ELASTIC_CODE, TAG_POINT_EFFECTER, TAG_AREA_EFFECTER};
}  // namespace Tag

// What the authoring side calls the objects of special parts; play goes by tags.
namespace NameTag {
inline constexpr char NAME_CLEAR_RANGE[] = "_clearRange";
inline constexpr char NAME_NOT_DRAW[] = "_NotDrawArea";
inline constexpr char NAME_GROUP[] = "_group";
inline constexpr char NAME_TEXT[] = "_text";
inline constexpr char NAME_ELASTIC[] = "_elastic";
}  // namespace NameTag

namespace Layer {
inline constexpr char GAME_LAYER[] = "GameLayer";          // the authoring side's
inline constexpr char QUESTION_LAYER[] = "QuestionLayer";  // one cannot draw on or beside it
inline constexpr char DRAW_AREA_LAYER[] = "DrawAreaLayer";
inline constexpr char OTHER_LAYER[] = "OtherLayer";      // may be drawn over
inline constexpr char LINE_FRAME_LAYER[] = "LineFrame";  // the authoring side's
}  // namespace Layer

namespace SpecalPartsUUID {
inline constexpr char PARTS_CLEAR_RANGE[] = "239";
inline constexpr char PARTS_NOT_DRAW[] = "240";
inline constexpr char PARTS_TEXT_OBJECT[] = "241";
inline constexpr char PARTS_ELASTIC_CORD[] = "375";
inline constexpr char PARTS_AREA_EFFECTPOR[] = "433";
inline constexpr char PARTS_POINT_EFFECTPOR_A[] = "434";  // pulls
inline constexpr char PARTS_POINT_EFFECTPOR_B[] = "435";  // pushes
}  // namespace SpecalPartsUUID

// The mode's own templates.
namespace CraftPrefabPath {
inline constexpr char HINGE_AXIS[] = "templates/craft/hinge_axis.json";
}  // namespace CraftPrefabPath

namespace ResorcesPath {
inline constexpr char MATERIAL_ELASTIC_CORD[] = "templates/craft/cord_line.json";  // the line
}  // namespace ResorcesPath

namespace DialogPrefabPath {
inline constexpr char DIALOG_COMMON[] = "templates/craft/dialogs/common.json";
inline constexpr char UI_CONNECTING[] = "templates/craft/dialogs/connecting.json";
inline constexpr char DIALOG_CRAFT_DATA_DETAIL[] = "templates/craft/dialogs/detail.json";
inline constexpr char DIALOG_DIFFICULTY_VOTE[] = "templates/craft/dialogs/difficulty_vote.json";
inline constexpr char DIALOG_SEND_REPORT[] = "templates/craft/dialogs/send_report.json";
inline constexpr char DIALOG_DELETE_CHECK[] = "templates/craft/dialogs/delete_check.json";
inline constexpr char DIALOG_SORT[] = "templates/craft/dialogs/sort.json";
inline constexpr char DOALOG_NO_CRAFT_DATA[] = "templates/craft/dialogs/no_craft_data.json";
}  // namespace DialogPrefabPath

enum class TARGET_TYPE { PARTS_OBJ, DRAW_OBJ, PARAM_MAX };
enum class GOAL_TYPE { TOP, BOTTOM, LEFT, RIGHT, RANGE, PARAM_MAX };
enum class CONDITION { TOUCH, TOUCH_CONTINUE, LEAVE, LEAVE_CONTINUE, PARAM_MAX };
enum class COMPARE_SIGN { MORE, EQUAL };
enum class CLEAR_STATE { CHECK, CLEAR };

enum class HIT_OBJECT_TYPE { ALL, DRAW, PARTS, AREA };
enum class HIT_ACTION_TYPE { KINEMATIC, SCALE, EXPLOSION };
enum class MOVE_TYPE { MOVE, NOT_MOVE, AFTER_MOVE };

// The authoring side's history of changes.
enum class ACTION_TYPE {
  NONE = -1,
  ADD,
  UPDATE,
  DELETE,
  ALL_DELETE,
  GROUP,
  SETTING,
  CONNECT_CORD,
  DISCONNECT_CORD
};
enum class HISTORY_ACTION { PREV, NEXT };

}  // namespace jp::co::vesko::physics::craft::define
