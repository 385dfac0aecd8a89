/*
 * Owns the scene's objects and components and takes them from creation to destruction. NewObject
 * and NewComponent put them in m_Alive; RefreshActive settles which are active, updates the
 * look-up indexes and lets Refresh call OnCreate, OnEnable or OnDisable. Refresh also lists
 * running components in m_Calls, from which RunStarts and Run make their calls. DestroyDue carries
 * out queued destruction, which moves entities to m_Destroyed; their memory goes only with
 * FreeDestroyed, so plain pointers stay usable in between.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/base/log.h"

inline namespace engine {
namespace {

constexpr Hook REPEATED_HOOKS[] = {Hook::PhysicsUpdate, Hook::Update, Hook::Animate,
                                   Hook::LateUpdate};

// A member of an index bucket knows its own place there, so it leaves in constant time.
template <class T>
void AddToBucket(std::vector<T*>& bucket, T& item, int T::*place) {
  item.*place = static_cast<int>(bucket.size());
  bucket.push_back(&item);
}

template <class T>
void RemoveFromBucket(std::vector<T*>& bucket, T& item, int T::*place) {
  // The last item takes over the freed place: removing B from A B C D leaves A D C. If the item is
  // itself the last, it is written over itself, so the -1 must come at the end.
  bucket.back()->*place = item.*place;
  bucket[item.*place] = bucket.back();
  bucket.pop_back();
  item.*place = -1;
}

}  // namespace

SceneObject& Scene::NewObject(std::string name, SceneObject* parent) {
  std::unique_ptr<SceneObject> made(new SceneObject(std::move(name)));
  SceneObject& object = *made;
  m_Alive.emplace(&object, std::move(made));
  Link(object, parent);
  return object;
}

Component& Scene::NewComponent(SceneObject& object, std::shared_ptr<const ComponentType> type) {
  std::unique_ptr<Component> made(type->create());
  Component& component = *made;
  m_Alive.emplace(&component, std::move(made));
  component.m_Object = &object;
  component.m_Type = std::move(type);
  object.m_Components.push_back(&component);
  ++Component::s_AudienceVersion;
  // A component is in m_ByType exactly while its object is active; PropagateActive and DestroyNow
  // rely on this.
  if (object.m_Active) Index(component);
  return component;
}

// Copies in two passes. A field may refer to an object that comes later in the tree, so the map
// must be complete before remap reads it. The copy gets no parent, even if the original has one.
SceneObject& Scene::NewCopy(SceneObject& original) {
  CopyMap copies;
  SceneObject& copy = CopyStructure(original, nullptr, copies);
  CopyFields(original, copies);
  return copy;
}

SceneObject& Scene::CopyStructure(SceneObject& original, SceneObject* parent, CopyMap& copies) {
  SceneObject& copy = NewObject(original.m_Name, parent);
  copies[&original] = &copy;
  copy.m_Tag = original.m_Tag;
  copy.m_Layer = original.m_Layer;
  copy.m_ActiveSelf = original.m_ActiveSelf;
  copy.m_LocalPosition = original.m_LocalPosition;
  copy.m_LocalAngle = original.m_LocalAngle;
  copy.m_LocalScale = original.m_LocalScale;
  for (Component* component : original.m_Components) {
    copies[component] = &NewComponent(copy, component->m_Type);
  }
  for (SceneObject* child : original.m_Children) CopyStructure(*child, &copy, copies);
  return copy;
}

void Scene::CopyFields(SceneObject& original, const CopyMap& copies) {
  for (Component* component : original.m_Components) {
    const auto from = component->Slots();
    const auto to = static_cast<Component*>(copies.at(component))->Slots();
    for (std::size_t i = 0; i < to.size(); ++i) {
      to[i].type->assign(to[i].address, from[i].address);
      to[i].type->remap(to[i].address, copies);
    }
  }
  for (SceneObject* child : original.m_Children) CopyFields(*child, copies);
}

// An object is listed once, and a pool's objects leave from the front of a long list.
void Scene::Unlink(SceneObject& object) {
  std::vector<SceneObject*>& siblings = object.Siblings();
  const auto found = std::ranges::find(siblings, &object);
  if (found != siblings.end()) siblings.erase(found);
}

void Scene::Link(SceneObject& object, SceneObject* parent) {
  // Siblings() depends on the parent, so the object must leave its old list before m_Parent
  // changes.
  Unlink(object);
  object.m_Parent = parent;
  object.m_SiblingKey = ++m_LastSiblingKey;
  object.Siblings().push_back(&object);
  object.InvalidatePose();
}

// Works in three steps: flags and indexes for all subtrees, then the routines of what went
// inactive, then the callbacks. A callback thus finds the whole change made, not half of it.
void Scene::RefreshActive(std::span<SceneObject* const> subtrees) {
  std::vector<Component*> affected;
  for (SceneObject* subtree : subtrees) PropagateActive(*subtree, affected);
  for (Component* component : affected) {
    if (component->m_HasRoutines && !component->m_Object->m_Active) component->StopAllRoutines();
  }
  for (Component* component : affected) Refresh(*component);
}

void Scene::RefreshActive(SceneObject& subtree) { RefreshActive(std::array{&subtree}); }

void Scene::PropagateActive(SceneObject& object, std::vector<Component*>& affected) {
  const bool active =
      object.m_ActiveSelf && !object.m_Dying && (!object.m_Parent || object.m_Parent->m_Active);
  // Children depend on this m_Active and their own flags, so an unchanged object ends the descent.
  // A child whose own flag changed needs a RefreshActive of its own.
  if (active == object.m_Active) return;
  object.m_Active = active;
  if (!active) ++m_Deactivations;
  active ? Index(object) : Unindex(object);
  for (Component* component : object.m_Components) {
    active ? Index(*component) : Unindex(*component);
    affected.push_back(component);
  }
  for (SceneObject* child : object.m_Children) PropagateActive(*child, affected);
}

// Brings the callbacks in line with the component's state. OnCreate comes once, on the first
// activation, even for a disabled component. Each flag is set before its callback, so a callback
// that leads back here does not repeat it.
void Scene::Refresh(Component& component) {
  const SceneObject& object = *component.m_Object;
  if (object.m_Active && !component.m_Created && !component.m_Dying) {
    component.m_Created = true;
    Guard(&object, [&] { component.OnCreate(); });
  }
  const bool running = object.m_Active && component.m_Enabled && !component.m_Dying;
  if (running == component.m_Running) return;
  component.m_Running = running;
  if (!running) return Guard(&object, [&] { component.OnDisable(); });
  if (component.m_Started) {
    for (const Hook hook : REPEATED_HOOKS) List(component, hook);
  } else {
    List(component, Hook::Start);
  }
  Guard(&object, [&] { component.OnEnable(); });
}

void Scene::List(Component& component, Hook hook) {
  const std::uint32_t bit = Component::Bit(hook);
  // Prevents a second entry: a component disabled and enabled again between two runs of a hook is
  // still in its list.
  if ((component.m_ListedHooks | component.m_MutedHooks) & bit) return;
  component.m_ListedHooks |= bit;
  m_Calls[static_cast<int>(hook)][(component.m_LateHooks & bit) != 0].push_back(component);
}

void Scene::RunStarts() {
  auto& [early, late] = m_Calls[static_cast<int>(Hook::Start)];
  // Both queues are checked anew each turn, so components first enabled by a Start get theirs in
  // this same call, early ones first.
  while (!early.empty() || !late.empty()) {
    auto& queue = early.empty() ? late : early;
    Component* component = queue.front().Get();
    queue.pop_front();
    if (!component) continue;
    // Cleared even if the component is not running now, so that Refresh can list it again once it
    // is enabled.
    component->m_ListedHooks &= ~Component::Bit(Hook::Start);
    if (!component->m_Running) continue;
    component->m_Started = true;
    for (const Hook hook : REPEATED_HOOKS) List(*component, hook);
    Guard(component->m_Object, [&] { component->Start(); });
  }
}

void Scene::Run(Hook hook) {
  auto call = &Component::Update;
  if (hook == Hook::PhysicsUpdate) call = &Component::PhysicsUpdate;
  if (hook == Hook::Animate) call = &Component::Animate;
  if (hook == Hook::LateUpdate) call = &Component::LateUpdate;

  for (auto& list : m_Calls[static_cast<int>(hook)]) {
    // Callbacks may list more components; with the count fixed, those wait for the next Run.
    for (std::size_t i = 0, count = list.size(); i < count; ++i) {
      Component* component = list[i].Get();
      if (!component || !component->m_Running) continue;
      Guard(component->m_Object, [&] { (component->*call)(); });
    }
    // Stopped components leave only after the calls, so indexes hold during the loop above.
    // Clearing the bit lets List add them again.
    std::erase_if(list, [hook](Ref<Component> component) {
      if (!component) return true;
      if (component->m_Running && component->Listens(hook)) return false;
      component->m_ListedHooks &= ~Component::Bit(hook);
      return true;
    });
  }
}

// Covers components of active objects only, as m_ByType holds no others. Callers loop over this
// copy because callbacks may change the buckets.
std::vector<Component*> Scene::AllComponents() const {
  return ComponentsWhere([](Component&) { return true; });
}

void Scene::SendPause(bool paused) {
  for (Component* component : AllComponents()) {
    if (!component->m_Running) continue;
    Guard(component->m_Object, [&] { component->OnApplicationPause(paused); });
  }
}

void Scene::SendQuit() {
  for (Component* component : AllComponents()) {
    if (component->m_Running) Guard(component->m_Object, [&] { component->OnApplicationQuit(); });
  }
}

void Scene::DestroyAtFrame(Entity& entity, std::int64_t frame) {
  m_PendingDestroys.push_back({entity, frame});
}

void Scene::DestroyDue() {
  const int frame = Time::Frame();
  // Destroying may ask for more destruction, which joins this pass.
  for (std::size_t i = 0; i < m_PendingDestroys.size(); ++i) {
    // Copied, because DestroyNow may append to m_PendingDestroys and so move its entries.
    const auto [entity, due] = m_PendingDestroys[i];
    if (due > frame) continue;
    if (const auto object = entity.As<SceneObject>()) DestroyNow(*object);
    if (const auto component = entity.As<Component>()) DestroyNow(*component);
  }
  std::erase_if(m_PendingDestroys, [](const PendingDestroy& pending) { return !pending.entity; });
}

// m_Dying makes RefreshActive switch the whole subtree off, so OnDisable goes through all of it
// before the first OnDestroy. Unlinking and burying come last, so that OnDestroy still finds the
// object in the tree.
void Scene::DestroyNow(SceneObject& object) {
  object.m_Dying = true;
  ++m_Deactivations;
  RefreshActive(object);
  Finish(object);
  Unlink(object);
  Bury(object);
}

void Scene::DestroyNow(Component& component) {
  Finish(component);
  if (component.m_Object->m_Active) Unindex(component);
  std::erase(component.m_Object->m_Components, &component);
  ++Component::s_AudienceVersion;
  Bury(component);
}

void Scene::Finish(Component& component) {
  if (component.m_Dying) return;
  component.m_Dying = true;
  component.StopAllRoutines();
  Refresh(component);
  // A component that was never active had no OnCreate and so gets no OnDestroy.
  if (component.m_Created) Guard(component.m_Object, [&] { component.OnDestroy(); });
}

// A child that a callback moves elsewhere in time survives.
void Scene::Finish(SceneObject& object) {
  // The size is read each turn, so a component that a callback adds here is finished too.
  for (std::size_t i = 0; i < object.m_Components.size(); ++i) Finish(*object.m_Components[i]);
  for (SceneObject* child : std::vector(object.m_Children)) {
    if (child->m_Parent == &object) Finish(*child);
  }
}

void Scene::Bury(SceneObject& object) {
  for (SceneObject* child : object.m_Children) Bury(*child);
  for (Component* component : object.m_Components) Bury(*component);
  object.m_Children.clear();
  object.m_Components.clear();
  object.m_Parent = nullptr;
  object.m_Dying = true;
  Bury(static_cast<Entity&>(object));
}

void Scene::Bury(Entity& entity) {
  // Refs turn empty now, while the memory stays until FreeDestroyed. The entity must still be in
  // m_Alive, so each can be buried just once.
  entity.Retire();
  m_Destroyed.push_back(std::move(m_Alive.extract(&entity).mapped()));
}

void Scene::DestroyRootsNotKept() {
  for (const Ref<SceneObject> root : RootObjects()) {
    if (root && !root->m_Kept) DestroyNow(*root);
  }
}

void Scene::DestroyEverything() {
  m_Closing = true;
  while (!roots.empty()) DestroyNow(*roots.back());
  FreeDestroyed();
}

void Scene::FreeDestroyed() { m_Destroyed.clear(); }

void Scene::Index(SceneObject& object) {
  AddToBucket(m_ByName[object.m_Name], object, &SceneObject::m_NameSlot);
  AddToBucket(m_ByTag[object.m_Tag], object, &SceneObject::m_TagSlot);
}

// Finds the buckets by the current name and tag, so neither may change while the object is
// indexed.
void Scene::Unindex(SceneObject& object) {
  RemoveFromBucket(m_ByName[object.m_Name], object, &SceneObject::m_NameSlot);
  RemoveFromBucket(m_ByTag[object.m_Tag], object, &SceneObject::m_TagSlot);
}

void Scene::Index(Component& component) {
  AddToBucket(m_ByType[typeid(component)], component, &Component::m_TypeSlot);
}

void Scene::Unindex(Component& component) {
  RemoveFromBucket(m_ByType[typeid(component)], component, &Component::m_TypeSlot);
}

// Gives active objects in no fixed order. The span is valid only until an object joins or leaves
// that bucket.
std::span<SceneObject* const> Scene::Named(std::string_view name) const {
  const auto bucket = m_ByName.find(name);
  return bucket == m_ByName.end() ? std::span<SceneObject* const>() : bucket->second;
}

std::span<SceneObject* const> Scene::Tagged(std::string_view tag) const {
  const auto bucket = m_ByTag.find(tag);
  return bucket == m_ByTag.end() ? std::span<SceneObject* const>() : bucket->second;
}

std::vector<Component*> Scene::ComponentsWhere(bool (*is_of_type)(Component&)) const {
  std::vector<Component*> found;
  for (const auto& [type, bucket] : m_ByType) {
    // A bucket holds one exact class, so its first item answers for all. Unindex leaves empty
    // buckets behind, on which front() would be undefined.
    if (bucket.empty() || !is_of_type(*bucket.front())) continue;
    found.insert(found.end(), bucket.begin(), bucket.end());
  }
  // Buckets lose their order through removals. Sorting goes by object, then by id: components 12
  // and 15 of one object end up in that order even when they come from different buckets.
  std::sort(found.begin(), found.end(), [](const Component* a, const Component* b) {
    if (a->m_Object == b->m_Object) return a->InstanceId() < b->InstanceId();
    return a->m_Object->ComesBefore(*b->m_Object);
  });
  return found;
}

void Scene::Report(const SceneObject* context, const std::exception& error) {
  // While the world closes, objects may miss others that went before them.
  if (m_Closing) return;
  ++m_ErrorCount;
  WriteLog(LogLevel::Error, (context ? context->Path() + ": " : "") + error.what());
}

}  // namespace engine
