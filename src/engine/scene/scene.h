// Internal to the engine: owns every object and component, runs their life cycle and keeps the
// search index. What is destroyed stays in memory until the frame's end, so plain pointers that a
// callback's callers hold remain safe to test.
#pragma once

#include <array>
#include <deque>
#include <exception>
#include <map>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/routine_run.h"

inline namespace engine {

class Scene {
 public:
  static Scene& Current();

  // Building. Nothing made here is active, or runs, until RefreshActive.

  SceneObject& NewObject(std::string name, SceneObject* parent);
  Component& NewComponent(SceneObject& object, std::shared_ptr<const ComponentType> type);
  SceneObject& NewCopy(SceneObject& original);
  void Link(SceneObject& object, SceneObject* parent);
  static std::vector<FieldSlot> SlotsOf(Component& component) { return component.Slots(); }

  // Life

  // Brings the subtrees in line with their switches, and only then tells their components.
  void RefreshActive(std::span<SceneObject* const> subtrees);
  void RefreshActive(SceneObject& subtree);
  // Calls whichever of OnCreate, OnEnable and OnDisable is due.
  void Refresh(Component& component);

  void DestroyAtFrame(Entity& entity, std::int64_t frame);
  void DestroyDue();
  void DestroyNow(SceneObject& object);
  void DestroyRootsNotKept();
  void DestroyEverything();
  void FreeDestroyed();

  // The frame

  void RunStarts();
  void Run(Hook hook);
  void SendPause(bool paused);
  void SendQuit();

  template <class Call>
  void Guard(const SceneObject* context, const Call& call) {
    try {
      call();
    } catch (const std::exception& error) {
      Report(context, error);
    }
  }
  int ErrorCount() const { return m_ErrorCount; }
  std::uint64_t DeactivationCount() const { return m_Deactivations; }

  // Searching. Objects come in no particular order, components depth-first.

  void Index(SceneObject& object);
  void Unindex(SceneObject& object);
  std::span<SceneObject* const> Named(std::string_view name) const;
  std::span<SceneObject* const> Tagged(std::string_view tag) const;
  std::vector<Component*> ComponentsWhere(bool (*is_of_type)(Component&)) const;

  std::vector<SceneObject*> roots;
  Routines routines;

 private:
  using ObjectIndex = std::map<std::string, std::vector<SceneObject*>, std::less<>>;

  // The components to call for one hook; those that asked to run late are in the second list.
  using CallLists = std::array<std::deque<Ref<Component>>, 2>;

  struct PendingDestroy {
    Ref<Entity> entity;
    std::int64_t frame;
  };

  SceneObject& CopyStructure(SceneObject& original, SceneObject* parent, CopyMap& copies);
  void CopyFields(SceneObject& original, const CopyMap& copies);
  void PropagateActive(SceneObject& object, std::vector<Component*>& affected);
  void Unlink(SceneObject& object);
  void List(Component& component, Hook hook);
  void Index(Component& component);
  void Unindex(Component& component);
  void Finish(Component& component);
  void Finish(SceneObject& object);
  void DestroyNow(Component& component);
  void Bury(SceneObject& object);
  void Bury(Entity& entity);
  std::vector<Component*> AllComponents() const;
  void Report(const SceneObject* context, const std::exception& error);

  std::unordered_map<const Entity*, std::unique_ptr<Entity>> m_Alive;
  std::vector<std::unique_ptr<Entity>> m_Destroyed;
  std::vector<PendingDestroy> m_PendingDestroys;
  std::array<CallLists, static_cast<int>(Hook::LateUpdate) + 1> m_Calls;
  ObjectIndex m_ByName;
  ObjectIndex m_ByTag;
  std::unordered_map<std::type_index, std::vector<Component*>> m_ByType;
  std::int64_t m_LastSiblingKey = 0;
  int m_ErrorCount = 0;
  std::uint64_t m_Deactivations = 0;
  bool m_Closing = false;
};

}  // namespace engine
