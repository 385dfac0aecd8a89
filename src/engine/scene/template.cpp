/*
 * Makes object trees from JSON templates or from existing objects. A template expands its
 * definition once, when constructed, and each Instantiate builds from that result. Both kinds of
 * copy then go through Place, while the checks build a tree only to destroy it at once.
 */
#include "engine/scene/template.h"

#include "engine/base/error.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_file.h"

inline namespace engine {
namespace {

// The parent is linked first, so that a world position is set under the final parent.
// RefreshActive comes last, when name, parent and pose are settled.
Ref<SceneObject> Place(SceneObject& copy, const Placement& placement) {
  Scene& scene = Scene::Current();
  copy.SetName(copy.Name() + "(Clone)");
  if (placement.parent) scene.Link(copy, placement.parent.Get());
  if (placement.position) copy.SetPosition(*placement.position);
  if (placement.angle) copy.SetAngle(*placement.angle);
  scene.RefreshActive(copy);
  return copy;
}

}  // namespace

Asset<Template> Template::Load(const std::string& path) {
  return std::make_shared<Template>(ReadObjectFile(path), path);
}

Asset<Template> Template::FromJson(const Json& value, FieldReader& reader) {
  return std::make_shared<Template>(value, reader.Place());
}

Asset<Template> Template::Parse(std::string_view text, const std::string& origin) {
  return std::make_shared<Template>(Json::Parse(text, origin), origin);
}

// Members are initialised in the order the class declares them: m_Definition must read `origin`
// before m_Origin moves it away, and m_Name reads the finished m_Definition.
Template::Template(const Json& object, std::string origin)
    : m_Definition(ExpandDefinition(object, origin)),
      m_Origin(std::move(origin)),
      m_Name(m_Definition["name"].IsString() ? m_Definition["name"].AsString() : "Object") {}

void Template::Check() const {
  Scene::Current().DestroyNow(BuildDefinition(m_Definition, m_Origin));
}

Ref<SceneObject> Instantiate(const Asset<Template>& original, const Placement& placement) {
  if (!original) throw UsageError("instantiated an empty template");
  return Place(BuildDefinition(original->Definition(), original->Origin()), placement);
}

Ref<SceneObject> Instantiate(SceneObject& original, const Placement& placement) {
  return Place(Scene::Current().NewCopy(original), placement);
}

void CheckScene(const std::string& name) { Scene::Current().DestroyNow(SceneFile(name).Build()); }

}  // namespace engine
