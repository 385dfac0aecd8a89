/*
 * Start looks up the chosen wall by tag and switches it off; the kept reference lets OnDisable
 * switch it on again. Without a wall, both do nothing.
 */
#include "puzzle/field_controller.h"

#include "framework/extend_util.h"
#include "puzzle/vocabulary.h"

void FieldController::Start() {
  if (field == FieldType::Bottom) mFieldObject = FindWithTag(FIELD_BOTTOM_TAG);
  if (field == FieldType::Left) mFieldObject = FindWithTag(FIELD_LEFT_TAG);
  if (field == FieldType::Right) mFieldObject = FindWithTag(FIELD_RIGHT_TAG);
  if (mFieldObject) ExtendUtil::SetObjectActive(mFieldObject, false);
}

void FieldController::OnDisable() {
  if (mFieldObject) ExtendUtil::SetObjectActive(mFieldObject, true);
}
