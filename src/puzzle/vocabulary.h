// The tags, layers and object names that question scenes and question code share.
#pragma once

#include "engine/base/math.h"
#include "progress/game_constants.h"

// The root of a question's scene; it carries the script and the judge.
using GameData::QUEST_MAIN_TAG;
// A body that a retry puts back where it started.
using GameData::QUEST_ROOT_TAG;
// A stroke. Its children are its dots, which are untagged.
inline constexpr char DRAW_ROOT_TAG[] = "draw_root";
// The goal, and the hero that must reach, touch or leave it.
using GameData::CHECK_TARGET_TAG;
using GameData::CLEAR_TARGET_TAG;
inline constexpr char LEFT_CLEAR_TARGET_TAG[] = "left_clear_target";
inline constexpr char RIGHT_CLEAR_TARGET_TAG[] = "right_clear_target";
inline constexpr char LEFT_CHECK_TARGET_TAG[] = "left_check_target";
inline constexpr char RIGHT_CHECK_TARGET_TAG[] = "right_check_target";
using GameData::CHECK_AREA_TAG;
inline constexpr auto& QUEST_ITEM_TAG = GameData::QUEST_ITEM;
inline constexpr char FIELD_LEFT_TAG[] = "field_left";
inline constexpr char FIELD_RIGHT_TAG[] = "field_right";
inline constexpr char FIELD_BOTTOM_TAG[] = "field_bottom";
// The count-down's animator.
inline constexpr char FINISH_TAG[] = "Finish";
inline constexpr char QUESTION_TEXT_TAG[] = "question_text";
inline constexpr char SCALABLE_ROOT_TAG[] = "scalable_root";
inline constexpr char PHYSICS_FINGER_TAG[] = "physics_finger";
// The game screen, which carries the PlayField.
inline constexpr char GAME_TAG[] = "game";
inline constexpr char UNTAGGED_TAG[] = "Untagged";

// Solid things and finished strokes: one cannot draw on or beside them.
inline constexpr char QUESTION_LAYER[] = "QuestionLayer";
// The stroke being drawn, and whatever may be drawn over.
inline constexpr char DEFAULT_DRAW_LAYER[] = "Default";
// The same two in a scalable question.
inline constexpr char SCALABLE_QUESTION_LAYER[] = "ScalableQuestionLayer";
inline constexpr char SCALABLE_DEFAULT_LAYER[] = "ScalableDefault";
// These three are there for the finger alone, and collide with nothing.
inline constexpr char DRAW_LAYER[] = "DrawAreaLayer";
inline constexpr char CUSTOM_INPUT_LAYER[] = "CustomInputLayer";
inline constexpr char FINGER_TOGGLE_LAYER[] = "FingerToggle";

// The header, and the mark in front of its text.
inline constexpr char TEXT_AREA_NAME[] = "TextArea";
inline constexpr char HEADER_MARK_NAME[] = "ZindoText";
// The clear mark, a child of the game screen.
inline constexpr char RESULT_NAME[] = "Result";

// A goal that has been met.
inline constexpr Color CLEAR_MAGENTA = {1, 0, 1, 1};
// A body that stays still until it is touched.
inline constexpr Color HELD_YELLOW = Color::FromBytes(255, 235, 4);
