// The scene is a forest of SceneObjects. An object has a name, a tag, a layer, a pose relative to
// its parent, and components, which give it a look, a body and behaviour.
//
// An object is active when it and all its ancestors are switched on. Only active objects run, are
// drawn, collide and turn up in searches.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/describe.h"
#include "engine/scene/layer.h"
#include "engine/scene/message.h"
#include "engine/scene/ref.h"

inline namespace engine {

class Component;
class Scene;
enum class Hook;

// How to make and describe components of one class. Shared by a component and its copies.
struct ComponentType {
  std::function<Component*()> create;  // the caller takes ownership
  void (*describe)(Component&, FieldQuery&);

  template <class T, class... Args>
  static std::shared_ptr<const ComponentType> Of(Args... args) {
    return Make([args...]() -> Component* { return new T(args...); },
                [](Component& c, FieldQuery& query) { RunDescribe(static_cast<T&>(c), query); });
  }

  static std::shared_ptr<const ComponentType> Make(std::function<Component*()> create,
                                                   void (*describe)(Component&, FieldQuery&));
};

// Which pose survives a change of parent.
enum class Keep { World, Local };

// Whether a search of a subtree enters inactive objects.
enum class Include { Active, Inactive };

class SceneObject final : public Entity {
 public:
  static constexpr std::string_view UNTAGGED = "Untagged";

  // A new active object on layer "Default", at its parent's origin.
  static Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = {});

  ~SceneObject() override;

  const std::string& Name() const { return m_Name; }
  void SetName(std::string_view name);
  const std::string& Tag() const { return m_Tag; }
  bool HasTag(std::string_view tag) const { return m_Tag == tag; }
  void SetTag(std::string_view tag);
  Layer GetLayer() const { return m_Layer; }
  void SetLayer(Layer layer);  // this object only
  // "Game/Field/Left", for messages.
  std::string Path() const;

  // Life

  bool IsActive() const { return m_Active; }
  bool IsActiveSelf() const { return m_ActiveSelf; }
  void SetActive(bool active);

  // Destroys the object and its subtree after this frame's routines; until then nothing changes.
  void Destroy();
  void DestroyAfter(float seconds);
  bool IsDestroyPending() const { return m_DestroyPending; }

  // Lets the tree that this object is in outlive scene loads.
  void KeepAcrossScenes();

  // Hierarchy

  Ref<SceneObject> Parent() const { return m_Parent; }
  // Makes this the last child of `parent`, or a root. Throws if that would make a cycle.
  void SetParent(Ref<SceneObject> parent, Keep keep = Keep::World);
  SceneObject& Root();
  // True for the object itself too.
  bool IsWithin(const SceneObject& ancestor) const;
  int ChildCount() const { return static_cast<int>(m_Children.size()); }
  Ref<SceneObject> Child(int index) const;  // empty when out of range
  // A copy, so the hierarchy may change while it is walked.
  std::vector<Ref<SceneObject>> Children() const;
  // By name or by a path such as "Dialog/Ok". Finds inactive children too.
  Ref<SceneObject> FindChild(std::string_view path) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  // The order of a depth-first walk, parents first.
  bool ComesBefore(const SceneObject& other) const;

  // Pose. Writing it teleports the bodies in the subtree. Depths add up, unscaled.

  Vec3 LocalPosition() const { return m_LocalPosition; }
  void SetLocalPosition(Vec3 position);
  float LocalAngle() const { return m_LocalAngle; }  // degrees in [0, 360)
  void SetLocalAngle(float degrees);
  Vec3 LocalScale() const { return m_LocalScale; }
  void SetLocalScale(Vec3 scale);

  Vec3 Position() const;
  void SetPosition(Vec3 position);
  float Angle() const;  // degrees in [0, 360)
  void SetAngle(float degrees);
  // The product of the local scales up to the root.
  Vec2 WorldScale() const;

  const Affine& ToWorld() const;
  Vec2 PointToWorld(Vec2 local) const { return ToWorld().Point(local); }
  Vec2 PointToLocal(Vec2 world) const { return ToWorld().Inverse().Point(world); }
  Vec2 Right() const { return Vec2::FromAngle(Angle()); }
  Vec2 Up() const { return Vec2::FromAngle(Angle() + 90); }

  // For the physics step: moves the object without telling any component.
  void SetSimulatedPose(Vec2 position, float degrees);

  // Components. Look-ups match subclasses, and give them in the order added.

  // On an active object the component's OnCreate and OnEnable run inside this call. The arguments
  // go to its constructor and are kept for its copies, so they are values (Ref<T>, not T&).
  template <class T, class... Args>
  Ref<T> AddComponent(Args... args) {
    return static_cast<T&>(AddComponentOfType(ComponentType::Of<T>(std::move(args)...)));
  }
  // By the name it has in the registry. Throws UsageError for an unknown one.
  Ref<Component> AddComponent(std::string_view type_name);

  template <class T>
  Ref<T> GetComponent() const {
    for (Component* component : m_Components) {
      if (T* match = dynamic_cast<T*>(component)) return match;
    }
    return {};
  }
  template <class T>
  Ref<T> GetOrAddComponent() {
    const Ref<T> existing = GetComponent<T>();
    return existing ? existing : AddComponent<T>();
  }
  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    std::vector<Ref<T>> found;
    Collect(found);
    return found;
  }
  // On this object or the nearest ancestor that has one.
  template <class T>
  Ref<T> GetComponentInParent() const {
    const Ref<T> own = GetComponent<T>();
    return own || !m_Parent ? own : m_Parent->GetComponentInParent<T>();
  }
  // On this object and below it, depth-first.
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(Include include = Include::Active) const {
    std::vector<Ref<T>> found;
    CollectBelow(found, include);
    return found;
  }
  template <class T>
  Ref<T> GetComponentInChildren(Include include = Include::Active) const {
    const auto found = GetComponentsInChildren<T>(include);
    return found.empty() ? Ref<T>() : found.front();
  }

  // Calls the message on every component of this active object that takes it; says whether any did.
  bool SendMessage(std::string_view name, const MessageValue& value = {});
  bool TakesMessage(std::string_view name) const;

  // For the engine's own systems. The views last until the hierarchy or the components change.

  std::span<SceneObject* const> ChildView() const { return m_Children; }
  std::span<Component* const> ComponentView() const { return m_Components; }
  // False once no component here is known to override the hook.
  bool Listens(Hook hook) const;

 private:
  friend class Component;
  friend class Scene;

  explicit SceneObject(std::string name);

  Component& AddComponentOfType(std::shared_ptr<const ComponentType> type);

  template <class T>
  void Collect(std::vector<Ref<T>>& found) const {
    for (Component* component : m_Components) {
      if (T* match = dynamic_cast<T*>(component)) found.push_back(match);
    }
  }
  template <class T>
  void CollectBelow(std::vector<Ref<T>>& found, Include include) const {
    Collect(found);
    for (const SceneObject* child : m_Children) {
      if (include == Include::Inactive || child->m_ActiveSelf) child->CollectBelow(found, include);
    }
  }

  struct WorldPose {
    Affine map;
    Vec2 scale{1, 1};
    float angle = 0;
    float z = 0;
  };

  const WorldPose& Pose() const;
  void PlaceAt(Vec3 position);
  void TurnTo(float degrees);
  void InvalidatePose();
  void PoseChanged();
  void Notify(Hook hook);
  void NotifySubtree(Hook hook);
  std::vector<SceneObject*>& Siblings() const;

  std::string m_Name;
  std::string m_Tag{UNTAGGED};
  Layer m_Layer;
  bool m_ActiveSelf = true;
  bool m_Active = false;
  bool m_DestroyPending = false;
  bool m_Dying = false;
  bool m_Kept = false;

  // The Scene owns every object and component; these only arrange them.
  SceneObject* m_Parent = nullptr;
  std::vector<SceneObject*> m_Children;
  std::vector<Component*> m_Components;
  std::int64_t m_SiblingKey = 0;  // rises along the siblings
  int m_NameSlot = -1;            // places in the search index
  int m_TagSlot = -1;

  Vec3 m_LocalPosition;
  float m_LocalAngle = 0;
  Vec3 m_LocalScale{1, 1, 1};
  mutable WorldPose m_Pose;
  mutable bool m_PoseStale = true;  // and so are those of all below it
  // Every child's pose is stale: what a body moves each step and nothing reads, such as a
  // stroke's dots without drawing, costs nothing to mark again.
  mutable bool m_ChildrenStale = false;
};

// Searches see active objects only, in depth-first order. They are indexed: use them every frame.

// By name, or by a path whose first step may be anywhere in the scene.
Ref<SceneObject> FindByName(std::string_view path);
Ref<SceneObject> FindWithTag(std::string_view tag);
std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag);
std::vector<Component*> FindComponentsWhere(bool (*is_of_type)(Component&));
// Rises whenever an object stops being active or is destroyed, so that what was found active can
// be taken to be so until it changes.
std::uint64_t DeactivationCount();

// Disabled components of active objects count.
template <class T>
std::vector<Ref<T>> FindComponents() {
  std::vector<Ref<T>> found;
  const auto is_of_type = [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; };
  for (Component* match : FindComponentsWhere(is_of_type)) found.push_back(static_cast<T*>(match));
  return found;
}

template <class T>
Ref<T> FindComponent() {
  const auto found = FindComponents<T>();
  return found.empty() ? Ref<T>() : found.front();
}

// Active or not, in order.
std::vector<Ref<SceneObject>> RootObjects();

}  // namespace engine
