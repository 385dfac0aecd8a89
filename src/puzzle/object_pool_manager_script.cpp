/*
 * Keeps ready-made scene objects, grouped by kind, and hands them out and takes them back instead
 * of creating and destroying them. OnCreate fills one pool per listed kind, GetInstance activates
 * a free object through FindFree, and ReleaseObject puts it back under the pool's parent. A queued
 * release is carried out by Update. Whether an object is taken is read from its active flag and
 * the queue, so the search position kept in each pool is a shortcut that must be reset whenever an
 * object may have become free.
 */
#include "puzzle/object_pool_manager_script.h"

#include <algorithm>

#include "engine/graphics/renderer.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "puzzle/vocabulary.h"

void ObjectPoolManagerScript::PoolInfo::Describe(Fields<PoolInfo>& fields) {
  fields("obj", &PoolInfo::obj);
  fields("max", &PoolInfo::max);
  fields("kind", &PoolInfo::kind);
}

void ObjectPoolManagerScript::Describe(Fields<ObjectPoolManagerScript>& fields) {
  fields("pools", &ObjectPoolManagerScript::m_PoolInfo);
}

Ref<SceneObject> ObjectPoolManagerScript::Pool::MakeObject() const {
  const Ref<SceneObject> object = Instantiate(original, {.parent = parent});
  object->SetActive(false);
  return object;
}

// Lift moves a finished stroke's dots to the solid layer, so the layer is put back along with the
// parent.
void ObjectPoolManagerScript::Pool::Shelve(SceneObject& object) const {
  object.SetActive(false);
  object.SetParent(parent, Keep::Local);
  object.SetLayer(DEFAULT_DRAW_LAYER);
}

void ObjectPoolManagerScript::OnCreate() {
  if (!ClaimInstance()) return;
  for (const PoolInfo& info : m_PoolInfo) {
    if (info.kind == ObjKind::UNKNOWN) continue;
    // Indexing by the enum's value works while NamesOf lists its pairs in enum order: CHECK_OBJ is
    // 1 and picks the second pair.
    const std::string name(NamesOf(info.kind)[static_cast<int>(info.kind)].first);
    Pool pool{.original = info.obj, .parent = SceneObject::Create(name, Object())};
    for (int i = 0; i < info.max; ++i) pool.objects.push_back(pool.MakeObject());
    if (!pool.objects.empty()) {
      const auto sprite = pool.objects.front()->GetComponent<SpriteRenderer>();
      if (sprite) pool.sorting_order = sprite->SortingOrder();
    }
    m_ObjectPool[info.kind] = std::move(pool);
  }
}

void ObjectPoolManagerScript::Update() {
  // An object can wait here while already inactive, and then releasing it need not change the
  // deactivation count. The searches are therefore restarted by hand.
  if (!m_ReleaseQueue.empty()) {
    for (auto& [kind, pool] : m_ObjectPool) pool.taken_below = 0;
  }
  while (!m_ReleaseQueue.empty()) {
    const ReleaseQueue waiting = m_ReleaseQueue.front();
    m_ReleaseQueue.pop_front();
    ReleaseObject(waiting.kind, waiting.obj);
  }
}

Ref<SceneObject> ObjectPoolManagerScript::FindFree(ObjKind kind) {
  const auto found = m_ObjectPool.find(kind);
  if (found == m_ObjectPool.end()) return {};
  Pool& pool = found->second;
  // Drawing takes one after another, so the search resumes where it ended unless one was freed.
  if (pool.taken_as_of != DeactivationCount()) pool.taken_below = 0;
  for (; pool.taken_below < pool.objects.size(); ++pool.taken_below) {
    Ref<SceneObject>& object = pool.objects[pool.taken_below];
    // Dots that were destroyed or hidden along with their stroke must not cost ink for ever.
    if (!object) object = pool.MakeObject();
    // The object handed out last is still at taken_below. After indexes 0 to 2 are taken it stands
    // at 2, and the next call steps over that active object to 3.
    if (object->IsActive()) continue;
    if (std::ranges::count(m_ReleaseQueue, ReleaseQueue{kind, object}) > 0) continue;
    // An inactive object that still hangs under a stroke never went through ReleaseObject, so it
    // is cleaned up before reuse.
    if (object->Parent() != pool.parent) ReleaseObject(kind, object);
    pool.taken_as_of = DeactivationCount();
    return object;
  }
  // With taken_below at the end, further calls for an empty pool return at once until something is
  // deactivated.
  pool.taken_as_of = DeactivationCount();
  return {};
}

Ref<SceneObject> ObjectPoolManagerScript::GetInstance(ObjKind kind, Vec3 position,
                                                      const PhysicsMaterial& material, Color color,
                                                      bool is_sprite_default) {
  const Ref<SceneObject> object = FindFree(kind);
  if (!object) return {};
  // For CHECK_OBJ the material, colour and sprite flag are ignored.
  if (kind == ObjKind::DRAW_OBJ) {
    const auto sprite = object->GetComponent<SpriteRenderer>();
    sprite->SetJoined(!is_sprite_default);
    sprite->SetColor(color);
    object->GetComponent<Collider>()->SetMaterial(material);
  }
  object->SetPosition(position);
  object->SetAngle(0);
  object->SetActive(true);
  return object;
}

void ObjectPoolManagerScript::ReleaseObject(ObjKind kind, Ref<SceneObject> object) {
  const auto found = m_ObjectPool.find(kind);
  if (found == m_ObjectPool.end() || !object) return;
  const auto sprite = object->GetComponent<SpriteRenderer>();
  if (!sprite) return;
  const Pool& pool = found->second;
  pool.Shelve(*object);

  // What a question did to a dot must not turn up in the next stroke.
  sprite->SetEnabled(true);
  sprite->SetMaterialColor(Color::White());
  sprite->SetSortingOrder(pool.sorting_order);
  if (const auto collider = object->GetComponent<Collider>(); collider) {
    collider->SetEnabled(true);
    Physics::ForgetIgnores(*collider);
  }
}

// Until the next update the object keeps its state and parent, and FindFree passes over it. A null
// object may be queued, since ReleaseObject drops it.
void ObjectPoolManagerScript::ReleaseObjectEnqueue(ObjKind kind, Ref<SceneObject> object) {
  m_ReleaseQueue.push_back({kind, object});
}

void ObjectPoolManagerScript::ClearCheckObject() {
  const auto found = m_ObjectPool.find(ObjKind::CHECK_OBJ);
  if (found == m_ObjectPool.end()) return;
  for (const Ref<SceneObject>& object : found->second.objects) {
    if (object) found->second.Shelve(*object);
  }
}

// Reads the configured size, not how many are free. A kind that is not listed gives 0.
int ObjectPoolManagerScript::GetObjectMax(ObjKind kind) const {
  const auto info = std::ranges::find(m_PoolInfo, kind, &PoolInfo::kind);
  return info == m_PoolInfo.end() ? 0 : info->max;
}
