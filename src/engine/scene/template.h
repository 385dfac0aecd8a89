// Templates and scenes: objects described in JSON.
//
//   {"format": 1, "name": "Cart", "tag": "question_root", "layer": "QuestionLayer",
//    "position": [0, -3], "angle": 15, "scale": [1, 1] (or one number), "active": true,
//    "shape": {"box": [3, 0.4]},
//    "Body": {"mass": 4},
//    "HingeJoint": [{"connected": "Front", "anchor": [1, -0.4]},
//                   {"connected": "Back", "anchor": [-1, -0.4]}],
//    "children": [
//      {"template": "templates/wheel.json", "name": "Front", "position": [1, -0.4]},
//      {"template": "templates/wheel.json", "name": "Back", "position": [-1, -0.4],
//       "Body": {"mass": 2}, "overrides": {"Hub": {"active": false}}, "params": {"tint": "goal"}}]}
//
// Every key may be left out; "layer" is then the parent's in the file. Any key besides those of the
// first two lines, "children", "template", "overrides" and "params" is a shorthand or a component
// type from the registry. A component's value holds its fields (fields.h) and perhaps "enabled"; a
// list makes several. Components are added in the order written.
//
// With "template", the object starts as that file's and its own keys are merged in: objects member
// by member, "children" appended, null removing a component. "overrides" does the same to the
// template's descendants, by path. A template's own "params" gives defaults for the values it
// writes as "$name"; its user's "params" replaces them.
//
// A scene file is {"format": 1, "objects": [...]}.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/assets.h"
#include "engine/scene/scene_object.h"

inline namespace engine {

class Template {
 public:
  static constexpr int FORMAT = 1;

  // Both throw DataError. The path may name one member of a file: "questions/0007.json#scene".
  static Asset<Template> Load(const std::string& path);
  static Asset<Template> FromJson(const Json& value, FieldReader& reader);
  // From an object's JSON text, which needs no "format".
  static Asset<Template> Parse(std::string_view text, const std::string& origin = "template");

  Template(const Json& object, std::string origin);

  // Builds the objects without bringing them to life, and throws the DataError that Instantiate
  // would.
  void Check() const;

  const std::string& Name() const { return m_Name; }
  const std::string& Origin() const { return m_Origin; }
  // With templates, parameters and shorthands expanded.
  const Json& Definition() const { return m_Definition; }

 private:
  Json m_Definition;
  std::string m_Origin;
  std::string m_Name;
};

// Where a new copy goes. It keeps its original's local pose but for what is given here.
struct Placement {
  Ref<SceneObject> parent;
  std::optional<Vec3> position;  // in the world
  std::optional<float> angle;
};

// Both name the copy after its original plus "(Clone)".

// Throws DataError, leaving nothing behind, when the data is wrong; UsageError for no template.
Ref<SceneObject> Instantiate(const Asset<Template>& original, const Placement& placement = {});

// Copies the subtree with its components' declared fields. References into the subtree follow the
// copy; others are kept.
Ref<SceneObject> Instantiate(SceneObject& original, const Placement& placement = {});

// As Template::Check, for "scenes/<name>.json".
void CheckScene(const std::string& name);

}  // namespace engine
