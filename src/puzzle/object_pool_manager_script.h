// The dots of strokes come from a pool that is filled once. Its size is the player's ink.
// An object is taken while it is active, and free while it is inactive and not waiting in the
// queue.
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/template.h"
#include "framework/singleton_script.h"

class ObjectPoolManagerScript : public SingletonScript<ObjectPoolManagerScript> {
 public:
  enum class ObjKind { DRAW_OBJ, CHECK_OBJ, UNKNOWN };
  friend EnumNames NamesOf(ObjKind) { return {{"DRAW_OBJ", 0}, {"CHECK_OBJ", 1}, {"UNKNOWN", 2}}; }

  struct PoolInfo {
    static void Describe(Fields<PoolInfo>& fields);

    Asset<Template> obj;
    int max = 0;
    ObjKind kind = ObjKind::DRAW_OBJ;
  };

  static void Describe(Fields<ObjectPoolManagerScript>& fields);

  // The first free object, active and upright at `position`; empty when there is none. Its parent,
  // scale and layer are the taker's to set.
  Ref<SceneObject> GetInstance(ObjKind kind, Vec3 position, const PhysicsMaterial& material,
                               Color color, bool is_sprite_default);
  // Does nothing for an object without a sprite.
  void ReleaseObject(ObjKind kind, Ref<SceneObject> object);
  // Returns the object at the pool's next update.
  void ReleaseObjectEnqueue(ObjKind kind, Ref<SceneObject> object);
  void ClearCheckObject();
  int GetObjectMax(ObjKind kind) const;

 private:
  struct ReleaseQueue {
    bool operator==(const ReleaseQueue&) const = default;

    ObjKind kind;
    Ref<SceneObject> obj;
  };

  struct Pool {
    Asset<Template> original;
    Ref<SceneObject> parent;  // of the idle objects
    std::vector<Ref<SceneObject>> objects;
    int sorting_order = 0;  // as in the template
    // Those before it were taken, or waiting to be released, as of that count of deactivations.
    std::size_t taken_below = 0;
    std::uint64_t taken_as_of = 0;

    Ref<SceneObject> MakeObject() const;
    void Shelve(SceneObject& object) const;
  };

  void OnCreate() override;
  void Update() override;
  Ref<SceneObject> FindFree(ObjKind kind);

  std::vector<PoolInfo> m_PoolInfo;
  std::map<ObjKind, Pool> m_ObjectPool;
  std::deque<ReleaseQueue> m_ReleaseQueue;
};
