/*
 * Turns the JSON of scenes and templates into objects in three passes. Templates and their
 * parameters are first merged into one definition, shorthand keys are then expanded into
 * components, and Builder makes the objects from the result. Builder itself goes round twice: Fill
 * creates objects and components, then ReadFields sets the components' fields. A place string is
 * carried down through all passes so that an error can name the object it concerns.
 */
#include "engine/scene/scene_file.h"

#include <fmt/format.h>

#include "engine/base/error.h"
#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"

inline namespace engine {
namespace {

constexpr int MAX_TEMPLATE_DEPTH = 16;

// "file: Cart/Wheel:", extended one object at a time. A child without a name goes by its position
// among its siblings, as in "Cart/#2:".
std::string PlaceOf(const Json& object, const std::string& outer, std::ptrdiff_t index) {
  std::string name;
  if (object["name"].IsString()) {
    name = object["name"].AsString();
  } else if (index >= 0) {
    name = fmt::format("#{}", index);
  } else {
    // A nameless object without a position, such as a scene's holder or the changes of an
    // override, is reported under the place of what surrounds it.
    return outer;
  }
  // Drops the final colon of the outer place and adds one step. "file:" holds no ": " yet, so Cart
  // gives "file: Cart:"; from there Wheel gives "file: Cart/Wheel:".
  const bool is_top = outer.find(": ") == outer.npos;
  return fmt::format("{}{}{}:", outer.substr(0, outer.size() - 1), is_top ? ": " : "/", name);
}

[[noreturn]] void Fail(const std::string& place, std::string_view problem) {
  FieldReader(place).Fail(problem);
}

// Adds an empty list where there is none. ExpandShorthands calls this for each object, which is
// why Builder::Fill can read "children" without testing for it.
Json::Array& ChildrenOf(Json& object, const std::string& place) {
  Json* children = object.Find("children");
  if (!children) children = &object.Set("children", Json::Array());
  if (!children->IsArray()) Fail(place, "\"children\" must be a list");
  return children->AsArray();
}

// Lets `changes` win, member by member: {"a": {"x": 1, "y": 2}} changed by {"a": {"y": 3}} becomes
// {"a": {"x": 1, "y": 3}}. Anything that is not an object on both sides is replaced whole, so a
// null in `changes` blots out what the base had, and a component set to null is later not built.
void Merge(Json& base, const Json& changes) {
  if (!base.IsObject() || !changes.IsObject()) {
    base = changes;
    return;
  }
  for (const auto& [key, value] : changes.AsObject()) {
    Json* member = base.Find(key);
    if (!member) {
      base.Set(key, value);
    } else if (key == "children" && member->IsArray() && value.IsArray()) {
      // Children are added to those of the base, not matched by name. Changing an existing child
      // takes an entry in "overrides".
      for (const Json& child : value.AsArray()) member->Append(child);
    } else {
      Merge(*member, value);
    }
  }
}

// Replaces a string only when all of it is a parameter's name after the '$'. With size = 3,
// "$size" becomes the number 3, while "a$size" stays as it is, and so does a name that is not in
// `params`. What is put in is not searched again.
void Substitute(Json& value, const Json& params) {
  if (value.IsString() && value.AsString().starts_with('$')) {
    if (const Json* param = params.Find(value.AsString().substr(1))) value = *param;
  } else if (value.IsArray()) {
    for (Json& element : value.AsArray()) Substitute(element, params);
  } else if (value.IsObject()) {
    for (auto& member : value.AsObject()) Substitute(member.second, params);
  }
}

// Fills in a template's parameters. One that builds on another template passes them on.
void ApplyParams(Json& object, const Json& arguments, const std::string& place) {
  // The object's own "params" are the defaults, and the arguments overwrite them.
  Json params = object.Has("params") ? object["params"] : Json::Object();
  if (!params.IsObject() || !(arguments.IsNull() || arguments.IsObject())) {
    Fail(place, "\"params\" must be an object");
  }
  for (std::size_t i = 0; i < arguments.Size(); ++i) {
    const auto& [name, value] = arguments.AsObject()[i];
    // An object that builds on another template may be handed a name meant for that one, so the
    // test is left to the last template in the chain.
    if (!params.Has(name) && !object.Has("template")) Fail(place, "unknown parameter " + name);
    params.Set(name, value);
  }
  object.Erase("params");
  Substitute(object, params);
  // The merged values become the arguments for the next template. With a default of size 1 and an
  // argument of 2, this object's "$size" turns into 2 and the template below receives 2 as well.
  if (object.Has("template")) object.Set("params", params);
}

// Takes the first child whose name fits at each step and does not go back: for "A/B" with two
// children called A, the second A is not tried.
Json* FindDescendant(Json& object, std::string_view path, const std::string& place) {
  const std::size_t slash = path.find('/');
  for (Json& child : ChildrenOf(object, place)) {
    if (child["name"] != path.substr(0, slash)) continue;
    return slash == path.npos ? &child : FindDescendant(child, path.substr(slash + 1), place);
  }
  return nullptr;
}

void ResolveTemplates(Json& object, const std::string& outer, int depth, std::ptrdiff_t index = -1);

Json ReadTemplate(const Json& user, const std::string& place, int depth) {
  if (!user["template"].IsString()) Fail(place, "\"template\" must be a path");
  const std::string& path = user["template"].AsString();
  // `depth` counts templates within templates, not children within objects, so a deep hierarchy
  // does not use it up. A template that contains itself would otherwise recurse without end.
  if (depth == MAX_TEMPLATE_DEPTH) Fail(place, path + " seems to contain itself");
  try {
    Json base = ReadObjectFile(path);
    ApplyParams(base, user["params"], path + ":");
    ResolveTemplates(base, path + ":", depth + 1);
    return base;
  } catch (const DataError& error) {
    // Errors from nested templates pass through unchanged. The outermost use alone puts its place
    // in front, so the message names both the object in the scene and the spot in the template.
    if (depth > 0) throw;
    Fail(place, error.what());
  }
}

void ResolveTemplates(Json& object, const std::string& outer, int depth, std::ptrdiff_t index) {
  if (!object.IsObject()) Fail(outer, "expected an object");
  const std::string place = PlaceOf(object, outer, index);
  Json::Array& children = ChildrenOf(object, place);
  // Children come before the object's own template. Resolved objects keep their "template" key, so
  // resolving the children after the merge would apply the templates of those that came from the
  // base a second time.
  for (std::size_t i = 0; i < children.size(); ++i) {
    ResolveTemplates(children[i], place, depth, static_cast<std::ptrdiff_t>(i));
  }
  if (!object.Has("template")) return;

  Json base = ReadTemplate(object, place, depth);
  if (Json* overrides = object.Find("overrides")) {
    if (!overrides->IsObject()) Fail(place, "\"overrides\" must be an object");
    for (auto& [path, changes] : overrides->AsObject()) {
      // The base is already resolved, so a path can reach objects that came from templates nested
      // in it. The user's own children are not merged in yet and cannot be found here.
      Json* target = FindDescendant(base, path, place);
      if (!target) Fail(place, "the template has no \"" + path + "\" to override");
      // An override may itself bring in templates, for instance in the children it adds.
      ResolveTemplates(changes, place, depth);
      Merge(*target, changes);
    }
  }
  // These two have done their work. Left in, they would reach Builder, which takes a key it does
  // not know for a component type and fails.
  object.Erase("overrides");
  object.Erase("params");
  // What the user spells out wins over the template. Its "template" key goes along, and
  // Builder::Fill quotes it in error places.
  Merge(base, object);
  object = std::move(base);
}

// A component that is also spelt out takes its fields from both; the spelt-out ones win. Where a
// list is spelt out, the shorthand's component comes before those.
void AddMember(Json& object, const std::string& key, const Json& value, bool is_spelt_out) {
  Json* earlier = object.Find(key);
  if (!earlier) {
    object.Set(key, value);
    return;
  }
  // When two shorthands give the same component, the earlier one counts as spelt out here, so its
  // fields win over the later one's.
  Json implied = is_spelt_out ? *earlier : value;
  Json spelt_out = is_spelt_out ? value : *earlier;
  if (spelt_out.IsArray() && implied.IsObject()) {
    // A spelt-out list of two components plus one from a shorthand makes three components; nothing
    // is merged into the existing two.
    spelt_out.AsArray().insert(spelt_out.AsArray().begin(), std::move(implied));
    *earlier = std::move(spelt_out);
  } else {
    // If the spelt-out value is null, the merge yields null and the shorthand's component is
    // dropped too.
    Merge(implied, spelt_out);
    *earlier = std::move(implied);
  }
}

void ExpandShorthands(Json& object, const std::string& outer, std::ptrdiff_t index = -1) {
  const std::string place = PlaceOf(object, outer, index);
  Json::Array& children = ChildrenOf(object, place);
  for (std::size_t i = 0; i < children.size(); ++i) {
    ExpandShorthands(children[i], place, static_cast<std::ptrdiff_t>(i));
  }
  // The members go into a new object, as adding to the old one would disturb the loop over it.
  Json expanded = Json::Object();
  for (const auto& [key, value] : object.AsObject()) {
    const Registry::Shorthand expand = World::Current().Types().FindShorthand(key);
    if (!expand) {
      AddMember(expanded, key, value, true);
    } else if (!value.IsNull()) {
      // A shorthand set to null is skipped, which lets the user of a template take away what the
      // template set with it.
      try {
        const Json members = expand(value);
        for (const auto& [name, member] : members.AsObject())
          AddMember(expanded, name, member, false);
      } catch (const DataError& error) {
        Fail(place + " " + key, error.what());
      }
    }
  }
  object = std::move(expanded);
}

// Objects and components come first and fields afterwards, so references can point forwards.
class Builder {
 public:
  void Fill(SceneObject& object, const Json& definition, const std::string& outer,
            std::ptrdiff_t index = -1) {
    const std::string own_place = PlaceOf(definition, outer, index);
    std::string place = own_place;
    // The template's path is added for this object's own errors only. Children extend `own_place`,
    // which keeps their places a plain path of names.
    if (definition["template"].IsString()) place += " (" + definition["template"].AsString() + "):";
    for (const auto& [key, value] : definition.AsObject()) {
      if (key == "children" || key == "template") continue;
      if (!ReadProperty(object, key, value, place)) AddComponents(object, key, value, place);
    }
    const Json::Array& children = definition["children"].AsArray();
    for (std::size_t i = 0; i < children.size(); ++i) {
      SceneObject& child = Scene::Current().NewObject("Object", &object);
      // The parent's keys have all been read by now, so the child starts on its final layer. A
      // "layer" of its own, read in Fill, replaces it.
      child.SetLayer(object.GetLayer());
      Fill(child, children[i], own_place, static_cast<std::ptrdiff_t>(i));
    }
  }

  void ReadFields() {
    for (const auto& [component, fields, place] : m_Unread) {
      FieldReader(place, &component->Object()).ReadSlots(Scene::SlotsOf(*component), *fields);
    }
  }

 private:
  struct Unread {
    Component* component;
    // Points into the definition given to Fill, which must stay unchanged until ReadFields has
    // run.
    const Json* fields;
    std::string place;
  };

  static bool ReadProperty(SceneObject& object, std::string_view key, const Json& value,
                           const std::string& place) {
    // The type of the argument decides what is read, and its value is what the reader starts from.
    const auto read = [&](auto field) {
      FieldReader(place).Read(key, value, field);
      return field;
    };
    if (key == "name") {
      object.SetName(read(std::string()));
    } else if (key == "tag") {
      object.SetTag(read(std::string()));
    } else if (key == "layer") {
      object.SetLayer(read(Layer()));
    } else if (key == "active") {
      object.SetActive(read(true));
    } else if (key == "position") {
      object.SetLocalPosition(read(Vec3()));
    } else if (key == "angle") {
      object.SetLocalAngle(read(0.0f));
    } else if (key == "scale") {
      // A single number scales x and y and leaves z at 1: 2 becomes (2, 2, 1).
      object.SetLocalScale(value.IsNumber() ? Vec3(Vec2(1, 1) * read(1.0f), 1)
                                            : read(Vec3(1, 1, 1)));
    } else {
      return false;
    }
    return true;
  }

  void AddComponents(SceneObject& object, const std::string& type_name, const Json& value,
                     const std::string& place) {
    const auto type = World::Current().Types().FindType(type_name);
    if (!type) Fail(place, "unknown component type or key \"" + type_name + "\"");
    // Comes after the look-up, so a misspelt type is reported even when its value is null.
    if (value.IsNull()) return;
    // A list makes one component per element; anything else is treated as a list of one.
    for (const Json& fields : value.IsArray() ? std::span(value.AsArray()) : std::span(&value, 1)) {
      m_Unread.push_back(
          {&Scene::Current().NewComponent(object, type), &fields, place + " " + type_name});
    }
  }

  std::vector<Unread> m_Unread;
};

}  // namespace

Json ReadObjectFile(const std::string& path) {
  Json document = Assets::ReadJson(path);
  const bool is_member = path.find('#') != path.npos;
  // In a path with a '#', the format number stands at the top of the file, so for "a.json#b" it is
  // read from "a.json".
  const Json format =
      is_member ? Assets::ReadJson(path.substr(0, path.find('#')))["format"] : document["format"];
  if (format != Template::FORMAT)
    Fail(path, fmt::format("\"format\" must be {}", Template::FORMAT));
  if (!document.IsObject()) Fail(path, "expected an object");
  document.Erase("format");
  return document;
}

Json ExpandDefinition(Json object, const std::string& origin) {
  const std::string place = origin + ":";
  if (!object.IsObject()) Fail(place, "expected an object");
  object.Erase("format");
  // Nobody passes arguments at the top, so the definition's own defaults apply.
  ApplyParams(object, {}, place);
  ResolveTemplates(object, place, 0);
  // Must follow the templates: a shorthand in the user then merges with the same shorthand in the
  // template while both still have the form they were written in.
  ExpandShorthands(object, place);
  return object;
}

SceneObject& BuildDefinition(const Json& definition, const std::string& origin) {
  Scene& scene = Scene::Current();
  SceneObject& root = scene.NewObject("Object", nullptr);
  try {
    Builder builder;
    builder.Fill(root, definition, origin + ":");
    builder.ReadFields();
  } catch (...) {
    // Takes down the half-built tree, so a bad definition leaves no objects behind.
    scene.DestroyNow(root);
    throw;
  }
  return root;
}

SceneFile::SceneFile(const std::string& name) : m_Name(name), m_Path("scenes/" + name + ".json") {
  const Json document = ReadObjectFile(m_Path);
  // "format" is gone by now, so "objects" has to be the one key left.
  if (!document["objects"].IsArray() || document.Size() != 1) {
    Fail(m_Path, "a scene holds \"format\" and a list of \"objects\"");
  }
  // The list becomes the children of a nameless object, so a nameless third root is reported as
  // "scenes/main.json: #2:". Expanding here means that Build can run repeatedly without reading
  // files again.
  m_Definition = ExpandDefinition(Json::Object{{"children", document["objects"]}}, m_Path);
}

}  // namespace engine
