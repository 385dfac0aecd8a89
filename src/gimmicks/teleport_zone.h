#pragma once

#include <set>
#include <string>
#include <vector>

#include "puzzle/question_gimmick_behaviour.h"

// A trigger that sends bodies to one of its `targets`, where they arrive at rest. A stroke arrives
// with the dot that entered on the target's position. What has arrived in a zone is not sent on
// before it has left that zone.
class TeleportZone : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<TeleportZone>& fields);

  // The names and tags of the bodies that every zone sends, beside its own `accepts`.
  static const std::vector<std::string>& TeleportObjects();
  static void RegisterTeleportObjectTagOrName(std::string tag_or_name);
  static void RegisterTeleportObjectTagOrName(const std::vector<std::string>& tags_or_names);
  static void CreateRelation(TeleportZone& from, TeleportZone& to, bool is_interactive = false);

  // Forgets the arrivals.
  void Reset() { receiveId.clear(); }

 private:
  // Dots go back to their pool without an exit, and would stay arrivals in their next stroke.
  void OnReset() override { Reset(); }
  void PhysicsUpdate() override { m_JustSent.clear(); }
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  bool Accepts(const SceneObject& object) const;
  bool HasArrivedChild(const SceneObject& object) const;

  std::vector<Ref<TeleportZone>> targets;
  std::vector<std::string> accepts;
  std::set<int> receiveId;  // of a stroke, its dots
  // The bodies sent in this step. Their other colliders still report that they have entered.
  std::set<int> m_JustSent;
};
