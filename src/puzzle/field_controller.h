#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

// Takes one wall of the field away, from its first frame until it is disabled.
class FieldController : public Component {
 public:
  enum class FieldType { Bottom, Left, Right };
  friend EnumNames NamesOf(FieldType) { return {{"Bottom", 0}, {"Left", 1}, {"Right", 2}}; }

  static void Describe(Fields<FieldController>& fields) {
    fields("field", &FieldController::field);
  }

  FieldType field = FieldType::Bottom;

 private:
  void Start() override;
  void OnDisable() override;

  Ref<SceneObject> mFieldObject;
};
