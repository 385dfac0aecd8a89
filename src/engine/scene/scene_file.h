// Internal to the engine: from the JSON of scenes and templates (template.h) to objects.
#pragma once

#include <string>

#include "engine/base/json.h"
#include "engine/scene/scene_object.h"

inline namespace engine {

// Reads a scene or template file and checks its format number, which it leaves out.
Json ReadObjectFile(const std::string& path);

// Replaces templates, parameters and shorthands by what they stand for.
Json ExpandDefinition(Json object, const std::string& origin);

// Makes the objects of an expanded definition, as a root that is not yet active.
SceneObject& BuildDefinition(const Json& definition, const std::string& origin);

class SceneFile {
 public:
  explicit SceneFile(const std::string& name);

  const std::string& Name() const { return m_Name; }
  // A nameless holder, not yet active, whose children are the scene's roots.
  SceneObject& Build() const { return BuildDefinition(m_Definition, m_Path); }

 private:
  std::string m_Name;
  std::string m_Path;
  Json m_Definition;
};

}  // namespace engine
