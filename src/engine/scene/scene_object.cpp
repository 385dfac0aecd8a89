/*
 * Implements the objects of the scene: their place in the hierarchy, their pose, and how changes
 * and messages reach their components. Scene owns the objects and decides what is active; the
 * methods here change an object's own state and then have Scene bring the rest in line. World
 * poses are cached: a setter changes the local values, marks the subtree stale and then notifies
 * the components, and the next read computes the pose from the parent's. Searches take active
 * objects from Scene's index, which has no order, and sort them with ComesBefore.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"

inline namespace engine {
namespace {

bool InSceneOrder(const SceneObject* a, const SceneObject* b) { return a->ComesBefore(*b); }

// The result is a copy made of Refs, so the caller does not depend on the index's own list staying
// as it is.
std::vector<Ref<SceneObject>> Sorted(std::span<SceneObject* const> objects) {
  std::vector<SceneObject*> sorted(objects.begin(), objects.end());
  std::sort(sorted.begin(), sorted.end(), InSceneOrder);
  return {sorted.begin(), sorted.end()};
}

Ref<SceneObject> First(std::span<SceneObject* const> objects) {
  if (objects.empty()) return {};
  return *std::min_element(objects.begin(), objects.end(), InSceneOrder);
}

// Under a mirrored parent, a child turns the other way.
float TurnSign(Vec2 parent_scale) { return parent_scale.x * parent_scale.y < 0 ? -1 : 1; }

}  // namespace

std::shared_ptr<const ComponentType> ComponentType::Make(std::function<Component*()> create,
                                                         void (*describe)(Component&,
                                                                          FieldQuery&)) {
  return std::make_shared<ComponentType>(std::move(create), describe);
}

SceneObject::SceneObject(std::string name) : m_Name(std::move(name)) {}

SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent) {
  Scene& scene = Scene::Current();
  SceneObject& object = scene.NewObject(std::move(name), parent.Get());
  // NewObject leaves the object inactive; this call switches it on if its parent is active.
  scene.RefreshActive(object);
  return object;
}

void SceneObject::SetName(std::string_view name) {
  // The index is keyed by name, so the object has to leave it before the name changes. Inactive
  // objects are not in the index and need neither step.
  if (m_Active) Scene::Current().Unindex(*this);
  m_Name = name;
  if (m_Active) Scene::Current().Index(*this);
}

void SceneObject::SetTag(std::string_view tag) {
  if (m_Active) Scene::Current().Unindex(*this);
  m_Tag = tag;
  if (m_Active) Scene::Current().Index(*this);
}

void SceneObject::SetLayer(Layer layer) {
  if (layer == m_Layer) return;
  m_Layer = layer;
  Notify(Hook::LayerChanged);
}

std::string SceneObject::Path() const {
  return m_Parent ? m_Parent->Path() + "/" + m_Name : m_Name;
}

void SceneObject::SetActive(bool active) {
  if (active == m_ActiveSelf) return;
  m_ActiveSelf = active;
  Scene::Current().RefreshActive(*this);
}

void SceneObject::Destroy() {
  // Keeps a second call from queueing the object again.
  if (m_DestroyPending) return;
  m_DestroyPending = true;
  Scene::Current().DestroyAtFrame(*this, 0);
}

void SceneObject::DestroyAfter(float seconds) {
  // Written as a negation so that NaN is treated like zero and negative times and destroys without
  // delay.
  if (!(seconds > 0)) return Destroy();
  Scene::Current().DestroyAtFrame(*this, Time::Frame() + FramesIn(seconds));
}

void SceneObject::KeepAcrossScenes() { Root().m_Kept = true; }

void SceneObject::SetParent(Ref<SceneObject> parent, Keep keep) {
  if (parent.Get() == m_Parent || m_Dying) return;
  // IsWithin is true for the object itself, so this also refuses to make it its own parent.
  if (parent && parent->IsWithin(*this)) throw UsageError(Path() + " cannot be its own ancestor");

  Scene& scene = Scene::Current();
  // The world pose has to be read before Link, since afterwards it would be worked out from the
  // new parent.
  const Vec3 position = Position();
  const float angle = Angle();
  const Vec2 scale = WorldScale();
  scene.Link(*this, parent.Get());
  if (keep == Keep::World) {
    PlaceAt(position);
    TurnTo(angle);
    // Divides the new parent's scale out: a world scale of 6 under a parent of 2 becomes a local
    // 3. On an axis where the parent's scale is 0 no local value can give the old one back, so the
    // local scale stays.
    const Vec2 outer = parent ? parent->WorldScale() : Vec2(1, 1);
    if (outer.x != 0) m_LocalScale.x = scale.x / outer.x;
    if (outer.y != 0) m_LocalScale.y = scale.y / outer.y;
  }
  // Under an inactive parent the object is about to be switched off below, so its components are
  // not told. NotifySubtree still sees the old active state here, as RefreshActive comes last.
  if (!parent || parent->m_Active) {
    NotifySubtree(Hook::ParentChanged);
    // Keep::World is meant to leave the world pose as it was, so components hear of a new pose
    // only for Keep::Local.
    if (keep == Keep::Local) NotifySubtree(Hook::PoseChanged);
  }
  scene.RefreshActive(*this);
}

SceneObject& SceneObject::Root() { return m_Parent ? m_Parent->Root() : *this; }

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
  return this == &ancestor || (m_Parent && m_Parent->IsWithin(ancestor));
}

Ref<SceneObject> SceneObject::Child(int index) const {
  return index >= 0 && index < ChildCount() ? m_Children[index] : nullptr;
}

std::vector<Ref<SceneObject>> SceneObject::Children() const {
  return {m_Children.begin(), m_Children.end()};
}

Ref<SceneObject> SceneObject::FindChild(std::string_view path) const {
  const std::size_t slash = path.find('/');
  for (SceneObject* child : m_Children) {
    if (child->m_Name != path.substr(0, slash)) continue;
    if (slash == path.npos) return child;
    // Goes on to the next child of the same name if this one lacks the rest of the path. With two
    // children called "Dialog", "Dialog/Ok" finds the button even if only the second has it.
    if (const auto found = child->FindChild(path.substr(slash + 1))) return found;
  }
  return {};
}

std::vector<SceneObject*>& SceneObject::Siblings() const {
  // Roots have no parent to list them, so they are siblings of one another in the Scene's list.
  return m_Parent ? m_Parent->m_Children : Scene::Current().roots;
}

int SceneObject::SiblingIndex() const {
  const auto& siblings = Siblings();
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  if (m_Dying) return;
  auto& siblings = Siblings();
  std::erase(siblings, this);
  // The clamp counts the siblings without this one. Of three, two are left, so an index of 9
  // becomes 2 and puts it last.
  siblings.insert(siblings.begin() + std::clamp<int>(index, 0, siblings.size()), this);
  // ComesBefore compares these keys and not positions in the list, so they must rise along it
  // again after the move.
  for (std::size_t i = 0; i < siblings.size(); ++i) siblings[i]->m_SiblingKey = i;
}

// Lifts the deeper object to the depth of the other, then lifts both until they are siblings,
// whose keys decide. It is a strict order, false for an object and itself, as std::sort requires.
bool SceneObject::ComesBefore(const SceneObject& other) const {
  const auto depth_of = [](const SceneObject* object) {
    int depth = 0;
    while ((object = object->m_Parent)) ++depth;
    return depth;
  };
  const SceneObject* a = this;
  const SceneObject* b = &other;
  // Siblings are the common case in a sort and need no walk to the root. Otherwise, with this at
  // depth 1 and the other at depth 3, the value is -2 and `b` climbs two steps.
  const int deeper_by = a->m_Parent == b->m_Parent ? 0 : depth_of(a) - depth_of(b);
  for (int i = deeper_by; i > 0; --i) a = a->m_Parent;
  for (int i = deeper_by; i < 0; ++i) b = b->m_Parent;
  // The two met, so one is an ancestor of the other or they are the same object. The ancestor
  // comes first, which is this one if it was the shallower.
  if (a == b) return deeper_by < 0;
  // Ends at the roots at the latest, as they share the null parent.
  while (a->m_Parent != b->m_Parent) {
    a = a->m_Parent;
    b = b->m_Parent;
  }
  return a->m_SiblingKey < b->m_SiblingKey;
}

void SceneObject::SetLocalPosition(Vec3 position) {
  if (position == m_LocalPosition) return;
  m_LocalPosition = position;
  PoseChanged();
}

void SceneObject::SetLocalAngle(float degrees) {
  // Wrapped before comparing, so that turning from 10 to 370 degrees counts as no change and
  // notifies nobody.
  if (WrapAngle(degrees) == m_LocalAngle) return;
  m_LocalAngle = WrapAngle(degrees);
  PoseChanged();
}

void SceneObject::SetLocalScale(Vec3 scale) {
  if (scale == m_LocalScale) return;
  m_LocalScale = scale;
  PoseChanged();
}

Vec3 SceneObject::Position() const { return {Pose().map.origin, Pose().z}; }

void SceneObject::SetPosition(Vec3 position) {
  if (position == Position()) return;
  PlaceAt(position);
  PoseChanged();
}

float SceneObject::Angle() const { return Pose().angle; }

void SceneObject::SetAngle(float degrees) {
  if (WrapAngle(degrees) == Angle()) return;
  TurnTo(degrees);
  PoseChanged();
}

Vec2 SceneObject::WorldScale() const { return Pose().scale; }

const Affine& SceneObject::ToWorld() const { return Pose().map; }

void SceneObject::SetSimulatedPose(Vec2 position, float degrees) {
  // The physics step is flat and has no depth to give, so the local z is put back after PlaceAt
  // has overwritten it.
  const float z = m_LocalPosition.z;
  PlaceAt(position);
  m_LocalPosition.z = z;
  TurnTo(degrees);
  // Marks the poses stale without PoseChanged, whose hook would tell the components.
  InvalidatePose();
}

// Recomputes a stale pose from the parent's, which first refreshes itself in the same way up to
// the nearest fresh ancestor. Under a parent at 30 degrees that is mirrored by a scale of (-1, 1),
// a local angle of 10 gives 30 - 10 = 20.
const SceneObject::WorldPose& SceneObject::Pose() const {
  if (!m_PoseStale) return m_Pose;
  const WorldPose outer = m_Parent ? m_Parent->Pose() : WorldPose();
  m_Pose = {
      .map = outer.map * Affine::FromPose(m_LocalPosition.XY(), m_LocalAngle, m_LocalScale.XY()),
      .scale = outer.scale * m_LocalScale.XY(),
      .angle = WrapAngle(outer.angle + TurnSign(outer.scale) * m_LocalAngle),
      .z = outer.z + m_LocalPosition.z};
  m_PoseStale = false;
  // One child is fresh again. If the parent's flag stayed set, its next InvalidatePose would stop
  // early and leave this pose out of date.
  if (m_Parent) m_Parent->m_ChildrenStale = false;
  return m_Pose;
}

// Sets the local position that puts the object at a world position. It marks nothing stale and
// tells nobody. A parent squashed to zero on an axis has no inverse map, and the local position is
// then left alone.
void SceneObject::PlaceAt(Vec3 position) {
  if (!m_Parent) {
    m_LocalPosition = position;
  } else if (const WorldPose& outer = m_Parent->Pose(); outer.map.Determinant() != 0) {
    m_LocalPosition = {outer.map.Inverse().Point(position.XY()), position.z - outer.z};
  }
}

void SceneObject::TurnTo(float degrees) {
  // Undoes the sum in Pose: under the mirrored parent at 30 degrees, a world angle of 20 gives
  // -(20 - 30) = 10.
  if (m_Parent) degrees = TurnSign(m_Parent->WorldScale()) * (degrees - m_Parent->Angle());
  m_LocalAngle = WrapAngle(degrees);
}

// Below a stale object everything is stale already.
void SceneObject::InvalidatePose() {
  if (m_PoseStale) return;
  m_PoseStale = true;
  // No child has been read since the last walk, so there is nothing to mark. An object moved again
  // and again with only its own pose read in between does not visit its children.
  if (m_ChildrenStale) return;
  for (SceneObject* child : m_Children) child->InvalidatePose();
  m_ChildrenStale = true;
}

void SceneObject::PoseChanged() {
  // Comes before the hooks, so a component that reads the pose in OnPoseChanged gets the new one.
  InvalidatePose();
  NotifySubtree(Hook::PoseChanged);
}

void SceneObject::Notify(Hook hook) {
  for (Component* component : m_Components) {
    if (!component->m_Running || !component->Listens(hook)) continue;
    if (hook == Hook::PoseChanged) component->OnPoseChanged();
    if (hook == Hook::ParentChanged) component->OnParentChanged();
    if (hook == Hook::LayerChanged) component->OnLayerChanged();
  }
}

void SceneObject::NotifySubtree(Hook hook) {
  // Below an inactive object everything is inactive too, so the walk can stop here.
  if (!m_Active) return;
  Notify(hook);
  for (SceneObject* child : m_Children) child->NotifySubtree(hook);
}

Component& SceneObject::AddComponentOfType(std::shared_ptr<const ComponentType> type) {
  Scene& scene = Scene::Current();
  Component& component = scene.NewComponent(*this, std::move(type));
  // NewComponent runs nothing; on an active object, OnCreate and OnEnable happen here, before the
  // caller gets the component.
  scene.Refresh(component);
  return component;
}

Ref<Component> SceneObject::AddComponent(std::string_view type_name) {
  auto type = World::Current().Types().FindType(type_name);
  if (!type) throw UsageError("no component type is registered as " + std::string(type_name));
  return AddComponentOfType(std::move(type));
}

bool SceneObject::SendMessage(std::string_view name, const MessageValue& value) {
  bool taken = false;
  // The count is taken once, so a component added by a handler does not get this message.
  // `m_Active` is tested each time, so a handler that switches the object off ends the delivery.
  for (std::size_t i = 0, count = m_Components.size(); i < count && m_Active; ++i) {
    Component& component = *m_Components[i];
    FieldQuery query{.message = name, .value = &value};
    // A handler that throws a standard exception is reported, and the components after it still
    // get the message.
    Scene::Current().Guard(this, [&] { component.m_Type->describe(component, query); });
    taken |= query.taken;
  }
  return taken;
}

bool SceneObject::TakesMessage(std::string_view name) const {
  // The same query as in SendMessage but without a value. It is put to the components whether or
  // not the object is active.
  FieldQuery query{.message = name};
  for (Component* component : m_Components) component->m_Type->describe(*component, query);
  return query.taken;
}

bool SceneObject::Listens(Hook hook) const {
  return std::any_of(m_Components.begin(), m_Components.end(),
                     [hook](const Component* component) { return component->Listens(hook); });
}

Ref<SceneObject> FindByName(std::string_view path) {
  const std::size_t slash = path.find('/');
  const auto candidates = Scene::Current().Named(path.substr(0, slash));
  // A bare name needs the earliest match only, so one pass replaces the sort.
  if (slash == path.npos) return First(candidates);
  for (const Ref<SceneObject> candidate : Sorted(candidates)) {
    const Ref<SceneObject> found = candidate->FindChild(path.substr(slash + 1));
    // The index holds active objects, but FindChild also finds inactive ones. A path that ends at
    // one of those is passed over and the next candidate tried.
    if (found && found->IsActive()) return found;
  }
  return {};
}

Ref<SceneObject> FindWithTag(std::string_view tag) { return First(Scene::Current().Tagged(tag)); }

std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag) {
  return Sorted(Scene::Current().Tagged(tag));
}

std::vector<Component*> FindComponentsWhere(bool (*is_of_type)(Component&)) {
  return Scene::Current().ComponentsWhere(is_of_type);
}

std::uint64_t DeactivationCount() { return Scene::Current().DeactivationCount(); }

std::vector<Ref<SceneObject>> RootObjects() {
  const auto& roots = Scene::Current().roots;
  // Returns a copy, so roots may be added or destroyed while the caller walks it.
  return {roots.begin(), roots.end()};
}

}  // namespace engine
